#pragma once
// The save package's JSON serializer. A record tree is written as an ordered JSON object (keys in
// the order the record declares its fields) and read back through SaveJsonReader, which checks
// every field strictly: a missing key, a wrong type or a number outside the field's range is a
// fault of the copy, reported with the field's path ("levels.levels[2].levelState"), never an
// exception. Keys the reader does not ask for are ignored, so newer files stay readable.
//
// A record type T takes part by providing, next to it (found by argument-dependent lookup):
//   void WriteSaveFields(nlohmann::ordered_json& out, const T& value);
//   void ReadSaveFields(engine::SaveJsonReader& in, T& value);
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class SaveJsonReader;

// Writes a record through its WriteSaveFields into a fresh JSON object.
template <class T>
nlohmann::ordered_json ToSaveJson(const T& value) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  WriteSaveFields(out, value);
  return out;
}

class SaveJson {
 public:
  // Renders a tree as compact JSON text (UTF-8). Invalid UTF-8 in strings is replaced rather than
  // thrown. O(size of the tree).
  static std::string Serialize(const nlohmann::ordered_json& tree);
  // Parses JSON text; fails with a message holding the byte offset when it is not valid JSON,
  // when the top level is not an object, or when it nests deeper than kMaxDepth. Never throws.
  static Result<nlohmann::ordered_json> Parse(std::string_view text);

  // Saves are shallow; a hostile file must not run the parser into deep recursion.
  static constexpr int kMaxDepth = 64;
};

// Reads the fields of one JSON object into a record. Faults are collected in a context shared
// by the reader and the readers it makes for nested objects; after the first fault the rest of
// the reads do nothing, so ReadSaveFields functions need no error checks of their own.
class SaveJsonReader {
 public:
  // Reads from `node` (normally an object); `path` prefixes field names in fault messages.
  explicit SaveJsonReader(const nlohmann::ordered_json& node, std::string path = {});
  SaveJsonReader(const SaveJsonReader&) = delete;
  SaveJsonReader& operator=(const SaveJsonReader&) = delete;

  // Reads a text field.
  void Read(std::string_view key, std::string& out);
  // Reads a 32-bit signed integer field; a fraction or an out-of-range value is a fault.
  void Read(std::string_view key, std::int32_t& out);
  // Reads a true / false field.
  void Read(std::string_view key, bool& out);
  // True when the object has `key` (of any type): lets a record read a field that older files
  // do not have. No fault either way. O(log keys).
  bool Has(std::string_view key) const;
  // Reads an enumeration stored as its number; values outside [first, last] are a fault.
  template <class E>
  requires std::is_enum_v<E>
  void ReadEnum(std::string_view key, E& out, E first, E last) {
    std::int32_t raw = 0;
    if (!ReadInt(key, raw, static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)))
      return;
    out = static_cast<E>(raw);
  }
  // Reads a nested record object through its ReadSaveFields.
  template <class T>
  void ReadObject(std::string_view key, T& out) {
    const nlohmann::ordered_json* node = Find(key, nlohmann::ordered_json::value_t::object);
    if (!node) return;
    SaveJsonReader nested(*node, FieldPath(key), *this);
    ReadSaveFields(nested, out);
  }
  // Reads an array of records into a sequence container (vector, deque); each element must be an
  // object read through ReadSaveFields. On a fault `out` keeps its old content.
  template <class List>
  void ReadList(std::string_view key, List& out) {
    const nlohmann::ordered_json* node = Find(key, nlohmann::ordered_json::value_t::array);
    if (!node) return;
    List items;
    if constexpr (requires { items.reserve(std::size_t{}); }) items.reserve(node->size());
    for (std::size_t i = 0; i < node->size() && Ok(); ++i) {
      std::string itemPath = FieldPath(key) + "[" + std::to_string(i) + "]";
      const auto& element = (*node)[i];
      if (!element.is_object()) {
        Fail(itemPath + ": expected an object");
        return;
      }
      SaveJsonReader nested(element, itemPath, *this);
      ReadSaveFields(nested, items.emplace_back());
    }
    if (Ok()) out = std::move(items);
  }

  // Records a fault unless one is recorded already.
  void Fail(std::string message);
  // True while no fault has been recorded.
  bool Ok() const { return context_->error.empty(); }
  // The first fault, or "" when there is none.
  const std::string& Error() const { return context_->error; }

 private:
  struct Context {
    std::string error;
  };

  SaveJsonReader(const nlohmann::ordered_json& node, std::string path, SaveJsonReader& parent);
  const nlohmann::ordered_json* Find(std::string_view key, nlohmann::ordered_json::value_t type);
  bool ReadInt(std::string_view key, std::int32_t& out, std::int64_t min, std::int64_t max);
  std::string FieldPath(std::string_view key) const;

  const nlohmann::ordered_json* node_;
  std::string path_;
  Context ownContext_;
  Context* context_;
};

// Reads a whole record from a parsed tree; fails with the fault when a field is wrong.
template <class T>
Result<T> FromSaveJson(const nlohmann::ordered_json& tree) {
  T value{};
  SaveJsonReader reader(tree);
  if (!tree.is_object()) reader.Fail("expected an object at the top level");
  if (reader.Ok()) ReadSaveFields(reader, value);
  if (!reader.Ok()) return engine::Fail(reader.Error());
  return value;
}

}  // namespace engine
