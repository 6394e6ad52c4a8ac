#pragma once
// The four design tables. Each one maps a record ID to its record; the file keeps the key and
// the record's ID equal. A map entry of the file may come without a record, so a value is an
// optional record.
#include <cstdint>
#include <optional>

#include "game/data/ordered_dict.h"
#include "game/data/table_records.h"
#include "game/data/text_store.h"

namespace game {

// Holds the store of a table's read texts. TableDict lists it as its first base, so the store
// is made before the records and goes after them.
struct TableTextStore {
  TextStore texts;
};

// A table's dictionary: record ID -> record (absent when the file's entry carried none), and
// the store the texts read into its records point into. Moving the dictionary moves the store
// with it (the texts stay where they are); a copy's texts own their characters.
template <class Record>
class TableDict : private TableTextStore, public OrderedDict<std::int32_t, std::optional<Record>> {
 public:
  // Where texts read into this dictionary's records are kept. O(1).
  TextStore& Texts() { return texts; }
};

// One map entry of a table file: the key and, when present, the record.
template <class Record>
struct TableEntry {
  static constexpr const char* kName = Record::kEntryName;
  std::int32_t key = 0;
  std::optional<Record> value;

  friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

struct GAME_CONSTANT {
  using Record = GAME_CONSTANT_DATA;
  static constexpr const char* kName = "GAME_CONSTANT";
  TableDict<Record> Para;
  friend bool operator==(const GAME_CONSTANT&, const GAME_CONSTANT&) = default;
};

struct ITEMS {
  using Record = ITEMS_DATA;
  static constexpr const char* kName = "ITEMS";
  TableDict<Record> Para;
  friend bool operator==(const ITEMS&, const ITEMS&) = default;
};

struct ITEMS_TYPE {
  using Record = ITEMS_TYPE_DATA;
  static constexpr const char* kName = "ITEMS_TYPE";
  TableDict<Record> Para;
  friend bool operator==(const ITEMS_TYPE&, const ITEMS_TYPE&) = default;
};

struct LEVEL {
  using Record = LEVEL_DATA;
  static constexpr const char* kName = "LEVEL";
  TableDict<Record> Para;
  friend bool operator==(const LEVEL&, const LEVEL&) = default;
};

using GAME_CONSTANT_ENTRY = TableEntry<GAME_CONSTANT_DATA>;
using ITEMS_ENTRY = TableEntry<ITEMS_DATA>;
using ITEMS_TYPE_ENTRY = TableEntry<ITEMS_TYPE_DATA>;
using LEVEL_ENTRY = TableEntry<LEVEL_DATA>;

}  // namespace game
