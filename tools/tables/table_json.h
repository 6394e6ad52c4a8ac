#pragma once
// The editable JSON form of a design table, shared by the sources under assets/tables/ and by
// `tables dump`:
//   {"Para": [{"key": K, "value": {"FIELD": value, ...} or null}, ...]}
// Entries keep file order; every field appears by its name; an absent text is null.
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/brenvo_data_serializer.h"
#include "game/data/tables.h"

namespace tools {

class TableJson {
 public:
  // The JSON form of a table, entries in dictionary order. Linear in the table's size.
  template <class Table>
  static nlohmann::ordered_json ToJson(const Table& table);

  // Reads a table from its JSON form. Every field is checked (type, int32 range, unknown
  // names), the key must equal the record's ID and keys must be unique; a missing field
  // keeps its default. The error names the place, e.g. "Para[1].value.NAME: ...".
  template <class Table>
  static engine::Result<Table> FromJson(const nlohmann::ordered_json& json);
};

}  // namespace tools
