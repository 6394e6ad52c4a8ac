#pragma once
// Reads the messages of the table file format (a table, a map entry, a record) off the wire.
// One set of routines serves every table type; each type is known to them by a small model:
// its name and where each field number leads. A read therefore runs the same few kilobytes of
// code whatever the table. That is what reading costs at start-up, where each table is read
// once and none of the code is in the caches yet: a routine per type would touch every type's
// copy for the first time.
//
// Every failure leaves one error text naming what was wrong and the byte where it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/result.h"
#include "engine/base/start_up_path.h"
#include "engine/data/wire_reader.h"
#include "game/data/table_fields.h"
#include "game/data/tables.h"

namespace game {

// The field numbers a record type's fields are listed for at once: all the types use.
inline constexpr int kListedFields = 16;

// How a record field is kept, so the reading routine knows what to read into.
enum class FieldKind : std::uint8_t { None, Int32, Float, Text, Int32Array, FloatArray, TextArray };

// A record's field found by its number: its kind and the member (nothing for None).
struct FieldSlot {
  FieldKind kind = FieldKind::None;
  void* member = nullptr;
};

// The reading routines' view of a record type.
struct RecordModel {
  const char* name;                              // for errors: "LEVEL_DATA"
  FieldSlot (*field)(void* record, int number);  // the member a field number leads to
  // The member of every field number below kListedFields, into slots[number] (None where no
  // field).
  void (*fields)(void* record, FieldSlot* slots);
};

// Their view of a table's map entry type: the key, then the record as an optional value.
struct EntryModel {
  const char* name;  // for errors: "LEVEL entry"
  RecordModel record;
  void* (*holdRecord)(void* value);  // the record in the optional value, made first if absent
};

// Their view of a table type: its dictionary, filled in place.
struct TableModel {
  const char* name;  // for errors: "LEVEL"
  EntryModel entry;
  void (*reserve)(void* table, std::size_t entries);
  // A pair appended unindexed (OrderedDict::AppendUnindexed): its key and its optional value.
  std::pair<std::int32_t*, void*> (*append)(void* table);
  bool (*indexLast)(void* table);    // OrderedDict::IndexLast
  void (*dropLast)(void* table);     // OrderedDict::DropLast
  TextStore& (*texts)(void* table);  // where the texts read into its records are kept
};

namespace table_models {

// Finds the member of one field number through the record's one field description.
struct FieldFinder {
  int number;
  FieldSlot slot;
  void Int32(int f, const char*, std::int32_t& v) { Found(f, FieldKind::Int32, &v); }
  void Float(int f, const char*, float& v) { Found(f, FieldKind::Float, &v); }
  void Text(int f, const char*, TableText& v) { Found(f, FieldKind::Text, &v); }
  void Int32Array(int f, const char*, std::vector<std::int32_t>& v) {
    Found(f, FieldKind::Int32Array, &v);
  }
  void FloatArray(int f, const char*, std::vector<float>& v) {
    Found(f, FieldKind::FloatArray, &v);
  }
  void TextArray(int f, const char*, std::vector<TableText>& v) {
    Found(f, FieldKind::TextArray, &v);
  }
  void Found(int f, FieldKind kind, void* member) {
    if (f == number) slot = {kind, member};
  }
};

// Lists the members of every field number below kListedFields, in one walk of the description.
// The bound is a constant, so each field is two stores.
struct FieldLister {
  FieldSlot* slots;
  void Int32(int f, const char*, std::int32_t& v) { Put(f, FieldKind::Int32, &v); }
  void Float(int f, const char*, float& v) { Put(f, FieldKind::Float, &v); }
  void Text(int f, const char*, TableText& v) { Put(f, FieldKind::Text, &v); }
  void Int32Array(int f, const char*, std::vector<std::int32_t>& v) {
    Put(f, FieldKind::Int32Array, &v);
  }
  void FloatArray(int f, const char*, std::vector<float>& v) { Put(f, FieldKind::FloatArray, &v); }
  void TextArray(int f, const char*, std::vector<TableText>& v) {
    Put(f, FieldKind::TextArray, &v);
  }
  void Put(int f, FieldKind kind, void* member) {
    if (f < kListedFields) slots[f] = {kind, member};
  }
};

template <class Record>
FieldSlot FindField(void* record, int number) {
  FieldFinder finder{number, {}};
  VisitFields(*static_cast<Record*>(record), finder);
  return finder.slot;
}

template <class Record>
IF_START_UP_PATH void ListFields(void* record, FieldSlot* slots) {
  FieldLister lister{slots};
  VisitFields(*static_cast<Record*>(record), lister);
}

template <class Record>
IF_START_UP_PATH void* HoldRecord(void* value) {
  auto& held = *static_cast<std::optional<Record>*>(value);
  if (!held) held.emplace();
  return &*held;
}

template <class Table>
IF_START_UP_PATH void Reserve(void* table, std::size_t entries) {
  auto& dict = static_cast<Table*>(table)->Para;
  dict.Reserve(dict.size() + entries);
}

template <class Table>
IF_START_UP_PATH std::pair<std::int32_t*, void*> Append(void* table) {
  auto& pair = static_cast<Table*>(table)->Para.AppendUnindexed();
  return {&pair.first, &pair.second};
}

template <class Table>
IF_START_UP_PATH bool IndexLast(void* table) {
  return static_cast<Table*>(table)->Para.IndexLast();
}

template <class Table>
void DropLast(void* table) {
  static_cast<Table*>(table)->Para.DropLast();
}

template <class Table>
IF_START_UP_PATH TextStore& Texts(void* table) {
  return static_cast<Table*>(table)->Para.Texts();
}

}  // namespace table_models

template <class Record>
inline constexpr RecordModel kRecordModel{Record::kName, &table_models::FindField<Record>,
                                          &table_models::ListFields<Record>};

template <class Record>
inline constexpr EntryModel kEntryModel{Record::kEntryName, kRecordModel<Record>,
                                        &table_models::HoldRecord<Record>};

template <class Table>
inline constexpr TableModel kTableModel{Table::kName,
                                        kEntryModel<typename Table::Record>,
                                        &table_models::Reserve<Table>,
                                        &table_models::Append<Table>,
                                        &table_models::IndexLast<Table>,
                                        &table_models::DropLast<Table>,
                                        &table_models::Texts<Table>};

// Reads a record's fields up to the reader's limit (or the input's end), merging into what the
// record holds: numbers and texts are replaced, arrays appended to. Fails with the fault and the
// byte it is at. Cost: linear in the bytes read.
engine::Status ReadRecordMessage(engine::WireReader& in, void* record, const RecordModel& model);
// Reads a map entry up to the reader's limit: field 1 into `key`, field 2 into the optional
// record `value` (a second field 2 merges into the first). As ReadRecordMessage otherwise.
engine::Status ReadEntryMessage(engine::WireReader& in, std::int32_t& key, void* value,
                                const EntryModel& model);
// Reads a table up to the reader's limit, appending its entries to the table's dictionary in
// file order; a key already there fails the read. The texts read are kept in the table's
// TextStore (one block for the read); those of a record or an entry read alone own their
// characters. As ReadRecordMessage otherwise.
engine::Status ReadTableMessage(engine::WireReader& in, void* table, const TableModel& model);
// Reads a whole table file into `table`, having first made room for all its entries (one
// pass over the file's headers), so reading never grows the dictionary. As ReadRecordMessage
// otherwise. Cost: linear in the bytes.
engine::Status ReadTableFile(std::span<const std::uint8_t> bytes, void* table,
                             const TableModel& model);

}  // namespace game
