#include "game/data/table_reader.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/base/start_up_path.h"

namespace game {
namespace {

namespace wire = engine::wire;
using WireType = wire::WireType;

// Where the field numbers of a record type lead, as offsets into the record: the first record
// of a read lists its fields through the type's field description (one walk for all of them),
// the records after it reuse the list (every record of a type has the same layout).
class FieldOffsets {
 public:
  IF_START_UP_PATH FieldSlot Find(void* record, int number, const RecordModel& model) {
    if (number <= 0 || number >= kKept) return model.field(record, number);
    char* base = static_cast<char*>(record);
    if (model_ != &model) List(base, model);
    const Kept& kept = kept_[static_cast<std::size_t>(number)];
    return {kept.kind, kept.kind == FieldKind::None ? nullptr : base + kept.offset};
  }

 private:
  static constexpr int kKept = kListedFields;

  IF_START_UP_PATH void List(char* base, const RecordModel& model) {
    std::array<FieldSlot, kKept> slots{};
    model.fields(base, slots.data());
    for (std::size_t i = 0; i < slots.size(); ++i)
      kept_[i] = {slots[i].kind, slots[i].member ? static_cast<char*>(slots[i].member) - base : 0};
    model_ = &model;
  }

  struct Kept {
    FieldKind kind = FieldKind::None;
    std::ptrdiff_t offset = 0;
  };
  const RecordModel* model_ = nullptr;  // the type kept_ describes
  std::array<Kept, kKept> kept_{};
};

// Wraps the input with the first error met; every error names the byte where it happened.
class CheckedReader {
 public:
  explicit CheckedReader(engine::WireReader& in) : in_(in) {}

  engine::WireReader& in() { return in_; }
  std::string& error() { return error_; }
  FieldOffsets& offsets() { return offsets_; }
  // Texts read from here on point into `copy`, a copy of the input's bytes from position
  // `from` on (when null, each text owns its characters).
  void TextsFrom(const char* copy, int from) {
    copy_ = copy;
    copyFrom_ = from;
  }

  // Keeps the first error, naming the byte where it happened; always false. Out of line, as
  // every failure path is, so the code a read runs stays small.
  [[gnu::noinline, gnu::cold]] bool Fail(std::string_view what) {
    if (error_.empty())
      error_ = std::string(what) + " at byte " + std::to_string(in_.CurrentPosition());
    return false;
  }

  // The next field header, or 0 at the end of the current message.
  bool NextTag(std::uint32_t& tag) {
    tag = in_.ReadTag();
    if (tag != 0) {
      if (wire::GetTagFieldNumber(tag) == 0) return Fail("field header with field number 0");
      return true;
    }
    return in_.ConsumedEntireMessage() || Fail("malformed field header");
  }

  bool Skip(std::uint32_t tag) { return in_.SkipField(tag) || CannotSkip(tag); }

  bool ExpectWireType(WireType actual, WireType expected, int field, const char* type) {
    return actual == expected || WrongWireType(actual, expected, field, type);
  }

  bool ReadInt32(std::int32_t& out) {
    std::uint64_t v = 0;
    if (!in_.ReadVarint64(v)) return Fail("truncated or overlong varint");
    out = static_cast<std::int32_t>(v);  // int32 keeps the low 32 bits, as the format says
    return true;
  }

  bool ReadFloat(float& out) {
    std::uint32_t bits = 0;
    if (!in_.ReadLittleEndian32(bits)) return Fail("truncated fixed32");
    std::memcpy(&out, &bits, sizeof out);
    return true;
  }

  IF_START_UP_PATH bool ReadText(TableText& out) {
    std::uint32_t length = 0;
    if (!in_.ReadVarint32(length)) return Fail("truncated length");
    if (length > static_cast<std::uint32_t>(INT_MAX)) return Fail("text length too large");
    std::span<const std::uint8_t> bytes;
    if (!in_.ReadBytes(static_cast<int>(length), bytes)) return Fail("truncated text");
    // A later occurrence of the field wins.
    if (copy_) {
      out.Borrow(copy_ + (in_.CurrentPosition() - copyFrom_) - length, length);
    } else {
      OwnText(out, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    return true;
  }

  // Reads the length of a block and ends reading there; false when it runs past the message.
  IF_START_UP_PATH bool OpenBlock(engine::WireReader::Limit& outer) {
    std::uint32_t length = 0;
    if (!in_.ReadVarint32(length)) return Fail("truncated length");
    // The reader silently clamps a nested limit to the enclosing one, so a block claiming
    // more bytes than its message holds has to be caught here.
    const int available = in_.BytesUntilLimit();
    const auto room =
        static_cast<std::uint32_t>(available >= 0 ? available : INT_MAX - in_.CurrentPosition());
    if (length > room) return Fail("length runs past the end of the input");
    outer = in_.PushLimit(static_cast<int>(length));
    return true;
  }
  // Ends a block opened by OpenBlock, whose body read `ok`; the body must stop at its end.
  bool CloseBlock(engine::WireReader::Limit outer, bool ok) {
    if (ok && in_.BytesUntilLimit() != 0) ok = Fail("length runs past the end of the input");
    in_.PopLimit(outer);
    return ok;
  }

 private:
  // A text of a record or entry read alone, away from any table's store.
  [[gnu::noinline]] static void OwnText(TableText& out, std::string_view text) {
    out = TableText(text);
  }
  [[gnu::noinline, gnu::cold]] bool CannotSkip(std::uint32_t tag) {
    return Fail("cannot skip field " + std::to_string(wire::GetTagFieldNumber(tag)) +
                " with wire type " + std::to_string(wire::GetTagWireType(tag)));
  }
  [[gnu::noinline, gnu::cold]] bool WrongWireType(WireType actual, WireType expected, int field,
                                       const char* type) {
    return Fail("field " + std::to_string(field) + " of " + type + " has wire type " +
                std::to_string(actual) + ", expected " + std::to_string(expected));
  }

  engine::WireReader& in_;
  const char* copy_ = nullptr;
  int copyFrom_ = 0;
  std::string error_;
  FieldOffsets offsets_;
};

bool ReadRecord(CheckedReader& r, void* record, const RecordModel& model);

// A length-delimited block read by `body`, which must stop exactly at its end.
template <class Body>
IF_START_UP_PATH bool ReadBlock(CheckedReader& r, Body&& body) {
  engine::WireReader::Limit outer = 0;
  if (!r.OpenBlock(outer)) return false;
  return r.CloseBlock(outer, body());
}

// One element of a numeric array.
template <class T>
bool ReadElement(CheckedReader& r, std::vector<T>& array) {
  if constexpr (std::is_same_v<T, float>) {
    return r.ReadFloat(array.emplace_back());
  } else {
    return r.ReadInt32(array.emplace_back());
  }
}

// Numeric arrays come packed (one block) or unpacked (one field per element); both append.
// Out of line, as the text arrays are: few records have arrays, and the records read at
// start-up none, so the code of the common fields stays together without them.
template <class T>
[[gnu::noinline]] bool ReadNumbers(CheckedReader& r, WireType actual, WireType element, int field,
                 std::vector<T>& array, const char* type) {
  if (actual == element) return ReadElement(r, array);
  if (actual != wire::WIRETYPE_LENGTH_DELIMITED)
    return r.ExpectWireType(actual, element, field, type);
  return ReadBlock(r, [&] {
    while (r.in().BytesUntilLimit() > 0)
      if (!ReadElement(r, array)) return false;
    return true;
  });
}

// One element of a text array.
[[gnu::noinline]] bool ReadTextElement(CheckedReader& r, std::vector<TableText>& array) {
  return r.ReadText(array.emplace_back());
}

// The field's value into its member, by the member's kind.
IF_START_UP_PATH bool ReadField(CheckedReader& r, FieldSlot slot, WireType actual, int field, const char* type) {
  switch (slot.kind) {
    case FieldKind::Int32:
      return r.ExpectWireType(actual, wire::WIRETYPE_VARINT, field, type) &&
             r.ReadInt32(*static_cast<std::int32_t*>(slot.member));
    case FieldKind::Float:
      return r.ExpectWireType(actual, wire::WIRETYPE_FIXED32, field, type) &&
             r.ReadFloat(*static_cast<float*>(slot.member));
    case FieldKind::Text:  // replaces the text
      return r.ExpectWireType(actual, wire::WIRETYPE_LENGTH_DELIMITED, field, type) &&
             r.ReadText(*static_cast<TableText*>(slot.member));
    case FieldKind::Int32Array:
      return ReadNumbers(r, actual, wire::WIRETYPE_VARINT, field,
                         *static_cast<std::vector<std::int32_t>*>(slot.member), type);
    case FieldKind::FloatArray:
      return ReadNumbers(r, actual, wire::WIRETYPE_FIXED32, field,
                         *static_cast<std::vector<float>*>(slot.member), type);
    case FieldKind::TextArray:
      return r.ExpectWireType(actual, wire::WIRETYPE_LENGTH_DELIMITED, field, type) &&
             ReadTextElement(r, *static_cast<std::vector<TableText>*>(slot.member));
    case FieldKind::None:
      break;
  }
  return r.Skip(wire::MakeTag(field, actual));
}

IF_START_UP_PATH bool ReadRecord(CheckedReader& r, void* record, const RecordModel& model) {
  for (;;) {
    std::uint32_t tag = 0;
    if (!r.NextTag(tag)) return false;
    if (tag == 0) return true;
    const int field = wire::GetTagFieldNumber(tag);
    const FieldSlot slot = r.offsets().Find(record, field, model);
    if (!ReadField(r, slot, wire::GetTagWireType(tag), field, model.name)) return false;
  }
}

IF_START_UP_PATH bool ReadEntry(CheckedReader& r, std::int32_t& key, void* value,
                                const EntryModel& model) {
  for (;;) {
    std::uint32_t tag = 0;
    if (!r.NextTag(tag)) return false;
    if (tag == 0) return true;
    const int field = wire::GetTagFieldNumber(tag);
    const WireType actual = wire::GetTagWireType(tag);
    if (field == 1) {
      if (!r.ExpectWireType(actual, wire::WIRETYPE_VARINT, field, model.name) || !r.ReadInt32(key))
        return false;
    } else if (field == 2) {
      if (!r.ExpectWireType(actual, wire::WIRETYPE_LENGTH_DELIMITED, field, model.name))
        return false;
      void* record = model.holdRecord(value);  // a second field 2 merges into the first
      if (!ReadBlock(r, [&] { return ReadRecord(r, record, model.record); })) return false;
    } else if (!r.Skip(tag)) {
      return false;
    }
  }
}

[[gnu::noinline, gnu::cold]] bool DuplicateKey(CheckedReader& r, std::int32_t key, const char* table) {
  return r.Fail("duplicate key " + std::to_string(key) + " in " + table);
}

// Each entry is read in place at the dictionary's end, then indexed. The table's store keeps a
// copy of the bytes read, and the texts point into it.
IF_START_UP_PATH bool ReadTable(CheckedReader& r, void* table, const TableModel& model) {
  const std::span<const std::uint8_t> bytes = r.in().BytesLeft();
  const char* copy =
      model.texts(table).Keep({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  r.TextsFrom(copy, r.in().CurrentPosition());
  for (;;) {
    std::uint32_t tag = 0;
    if (!r.NextTag(tag)) return false;
    if (tag == 0) return true;
    if (wire::GetTagFieldNumber(tag) != 1) {
      if (!r.Skip(tag)) return false;
      continue;
    }
    if (!r.ExpectWireType(wire::GetTagWireType(tag), wire::WIRETYPE_LENGTH_DELIMITED, 1,
                          model.name))
      return false;
    const std::pair<std::int32_t*, void*> pair = model.append(table);
    std::int32_t* key = pair.first;
    void* value = pair.second;
    if (!ReadBlock(r, [&] { return ReadEntry(r, *key, value, model.entry); })) {
      model.dropLast(table);
      return false;
    }
    const std::int32_t read = *key;
    if (!model.indexLast(table)) return DuplicateKey(r, read, model.name);
  }
}

// The number of entries (field 1) at the root of a table file: one pass over the root's
// headers, stepping over each entry. At damaged bytes it stops with what it counted; the read
// proper then meets the fault and reports it. The count is at most half the bytes, so the room
// made for it stays in proportion to the file.
IF_START_UP_PATH std::size_t CountEntries(std::span<const std::uint8_t> bytes) {
  engine::WireReader in(bytes);
  std::size_t entries = 0;
  for (std::uint32_t tag = in.ReadTag(); tag != 0; tag = in.ReadTag()) {
    if (tag != wire::MakeTag(1, wire::WIRETYPE_LENGTH_DELIMITED)) {
      if (!in.SkipField(tag)) break;
      continue;
    }
    std::uint32_t length = 0;  // an entry: stepped over here, the commonest field by far
    if (!in.ReadVarint32(length) || length > static_cast<std::uint32_t>(INT_MAX) ||
        !in.Skip(static_cast<int>(length)))
      break;
    ++entries;
  }
  return entries;
}

// Runs one of the routines above with a checked reader over `in`, handing on its error.
template <class Read>
IF_START_UP_PATH engine::Status Checked(engine::WireReader& in, Read&& read) {
  CheckedReader r(in);
  if (read(r)) return engine::Ok();
  return engine::Fail(std::move(r.error()));
}

}  // namespace

engine::Status ReadRecordMessage(engine::WireReader& in, void* record, const RecordModel& model) {
  return Checked(in, [&](CheckedReader& r) { return ReadRecord(r, record, model); });
}

engine::Status ReadEntryMessage(engine::WireReader& in, std::int32_t& key, void* value,
                                const EntryModel& model) {
  return Checked(in, [&](CheckedReader& r) { return ReadEntry(r, key, value, model); });
}

IF_START_UP_PATH engine::Status ReadTableMessage(engine::WireReader& in, void* table,
                                                 const TableModel& model) {
  return Checked(in, [&](CheckedReader& r) { return ReadTable(r, table, model); });
}

IF_START_UP_PATH engine::Status ReadTableFile(std::span<const std::uint8_t> bytes, void* table,
                                              const TableModel& model) {
  model.reserve(table, CountEntries(bytes));  // no growth, no moved records while reading
  engine::WireReader in(bytes);
  return ReadTableMessage(in, table, model);
}

}  // namespace game
