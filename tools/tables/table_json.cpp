/*
 * Converts design tables to an ordered JSON tree and back. The record fields are not listed here:
 * game::VisitFields walks a record and calls the visitor method for each field's type, with
 * ToJsonVisitor writing members and FromJsonVisitor looking them up. When reading, one JsonReader
 * is passed through every level and holds the first error, which stops the loops and becomes the
 * failed result of FromJson.
 */
#include "tools/tables/table_json.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/data/table_fields.h"

namespace tools {
namespace {

using game::TableText;
using nlohmann::ordered_json;

// Floats are printed in their shortest form ("0.1", not "0.10000000149011612") so that the
// JSON stays readable and reads back to the same float.
ordered_json FloatToJson(float v) {
  // JSON has no number for NaN or infinity, so they go out as null, which JsonReader::Float
  // refuses when reading.
  if (!std::isfinite(v)) return nullptr;
  return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}

// An absent text becomes null while an empty one stays a string, so the two remain distinct when
// JsonReader::Text reads them back.
ordered_json TextToJson(const TableText& v) {
  return v ? ordered_json(std::string(*v)) : ordered_json();
}

struct ToJsonVisitor {
  ordered_json& out;
  void Int32(int, const char* n, std::int32_t v) { out[n] = v; }
  void Float(int, const char* n, float v) { out[n] = FloatToJson(v); }
  void Text(int, const char* n, const TableText& v) { out[n] = TextToJson(v); }
  void Int32Array(int, const char* n, const std::vector<std::int32_t>& v) {
    // Assigning an array first makes an empty vector come out as []. Without it the loop would add
    // nothing and the member would stay null, which JsonReader::Array refuses.
    out[n] = ordered_json::array();
    for (auto x : v) out[n].push_back(x);
  }
  void FloatArray(int, const char* n, const std::vector<float>& v) {
    out[n] = ordered_json::array();
    for (auto x : v) out[n].push_back(FloatToJson(x));
  }
  void TextArray(int, const char* n, const std::vector<TableText>& v) {
    out[n] = ordered_json::array();
    for (const auto& x : v) out[n].push_back(TextToJson(x));
  }
};

// Reads one value, recording the first error with its place.
class JsonReader {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(const std::string& place, const std::string& what) {
    if (error_.empty()) error_ = place + ": " + what;
  }

  void Int32(const ordered_json& j, const std::string& place, std::int32_t& out) {
    // This is true for signed and unsigned storage but false for a number written with a fraction
    // or exponent, so 5.0 is refused.
    if (!j.is_number_integer()) return Fail(place, "expected an integer");
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is compared in its own type. 18446744073709551615 read as int64 would turn into -1 and
    // pass the range check; compared as unsigned it is refused.
    if (j.is_number_unsigned()
            ? j.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
            : (j.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
               j.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
      return Fail(place, "integer out of the 32-bit range");
    out = static_cast<std::int32_t>(j.get<std::int64_t>());
  }
  void Float(const ordered_json& j, const std::string& place, float& out) {
    if (!j.is_number()) return Fail(place, "expected a number");
    const double v = j.get<double>();
    // The range is checked on the double because casting a value beyond float's range is
    // undefined. 1e39 is refused here, while 0.1 passes and is rounded to a float.
    if (std::fabs(v) > std::numeric_limits<float>::max())
      return Fail(place, "number out of float range");
    out = static_cast<float>(v);
  }
  void Text(const ordered_json& j, const std::string& place, TableText& out) {
    if (j.is_null()) {
      out.reset();
    } else if (j.is_string()) {
      out = j.get<std::string>();
    } else {
      Fail(place, "expected a text or null");
    }
  }
  // Hands each element to `one` together with its place, such as "Para[2].value.NAME[0]", and a
  // new slot at the end of `out`. The slot's reference may dangle once the vector grows, so `one`
  // must not keep it. After an error `out` is left partly filled.
  template <class T, class ReadOne>
  void Array(const ordered_json& j, const std::string& place, std::vector<T>& out, ReadOne one) {
    if (!j.is_array()) return Fail(place, "expected an array");
    out.clear();
    for (std::size_t i = 0; i < j.size() && !failed(); ++i)
      one(j[i], place + "[" + std::to_string(i) + "]", out.emplace_back());
  }

 private:
  std::string error_;
};

// Fills the record's fields found in the JSON object; marks which names were known.
struct FromJsonVisitor {
  const ordered_json& in;
  const std::string& place;
  JsonReader& reader;
  // Counts the record fields found in `in`. Member names in the parsed object are unique, so a
  // count equal to in.size() proves that no unknown member is left over.
  std::size_t known = 0;

  // A null pointer means the member is absent, and the callers then leave the record's default
  // alone. A member written as null is found and counted, and goes on to the reader, where only
  // Text accepts it.
  const ordered_json* Get(const char* n) {
    auto it = in.find(n);
    if (it == in.end()) return nullptr;
    ++known;
    return &*it;
  }
  std::string At(const char* n) const { return place + "." + n; }

  void Int32(int, const char* n, std::int32_t& v) {
    if (auto* j = Get(n)) reader.Int32(*j, At(n), v);
  }
  void Float(int, const char* n, float& v) {
    if (auto* j = Get(n)) reader.Float(*j, At(n), v);
  }
  void Text(int, const char* n, TableText& v) {
    if (auto* j = Get(n)) reader.Text(*j, At(n), v);
  }
  void Int32Array(int, const char* n, std::vector<std::int32_t>& v) {
    if (auto* j = Get(n))
      reader.Array(*j, At(n), v, [this](auto& e, auto p, auto& o) { reader.Int32(e, p, o); });
  }
  void FloatArray(int, const char* n, std::vector<float>& v) {
    if (auto* j = Get(n))
      reader.Array(*j, At(n), v, [this](auto& e, auto p, auto& o) { reader.Float(e, p, o); });
  }
  void TextArray(int, const char* n, std::vector<TableText>& v) {
    if (auto* j = Get(n))
      reader.Array(*j, At(n), v, [this](auto& e, auto p, auto& o) { reader.Text(e, p, o); });
  }
};

// Names the first member of the object that the record does not have.
template <class Record>
void CheckUnknownFields(const ordered_json& in, const std::string& place, JsonReader& reader) {
  // A visitor that ignores the values and gathers the names, so the list of allowed members comes
  // from the same VisitFields walk that reads them.
  struct Names {
    std::vector<std::string> names;
    void Add(const char* n) { names.emplace_back(n); }
    void Int32(int, const char* n, const std::int32_t&) { Add(n); }
    void Float(int, const char* n, const float&) { Add(n); }
    void Text(int, const char* n, const TableText&) { Add(n); }
    void Int32Array(int, const char* n, const std::vector<std::int32_t>&) { Add(n); }
    void FloatArray(int, const char* n, const std::vector<float>&) { Add(n); }
    void TextArray(int, const char* n, const std::vector<TableText>&) { Add(n); }
  } names;
  const Record record;
  game::VisitFields(record, names);
  for (const auto& [name, value] : in.items()) {
    if (std::find(names.names.begin(), names.names.end(), name) == names.names.end())
      return reader.Fail(place + "." + name, "unknown field");
  }
}

// Starts from a default Record, which is how missing fields keep their defaults. Errors go to
// `reader` and a half-filled record may still be returned, so the caller has to test
// reader.failed() before using it.
template <class Record>
std::optional<Record> RecordFromJson(const ordered_json& in, const std::string& place,
                                     JsonReader& reader) {
  if (!in.is_object()) {
    reader.Fail(place, "expected an object or null");
    return std::nullopt;
  }
  Record record;
  FromJsonVisitor visitor{in, place, reader};
  game::VisitFields(record, visitor);
  // The name comparison runs only when the counts differ: three members with two known fields
  // means that one is foreign, and the check then finds its name.
  if (visitor.known != in.size()) CheckUnknownFields<Record>(in, place, reader);
  return record;
}

}  // namespace

template <class Table>
ordered_json TableJson::ToJson(const Table& table) {
  ordered_json para = ordered_json::array();
  for (const auto& [key, value] : table.Para) {
    ordered_json entry;
    entry["key"] = key;
    // Set before the record is looked at, so an entry without one still has both members, as
    // FromJson demands.
    entry["value"] = nullptr;
    if (value) {
      ordered_json record = ordered_json::object();
      ToJsonVisitor visitor{record};
      game::VisitFields(*value, visitor);
      entry["value"] = std::move(record);
    }
    para.push_back(std::move(entry));
  }
  ordered_json root;
  root["Para"] = std::move(para);
  return root;
}

template <class Table>
engine::Result<Table> TableJson::FromJson(const ordered_json& json) {
  using Record = typename Table::Record;
  JsonReader reader;
  if (!json.is_object() || !json.contains("Para") || json.size() != 1)
    return engine::Fail("expected an object with the one member \"Para\"");
  const auto& para = json["Para"];
  if (!para.is_array()) return engine::Fail("Para: expected an array");
  Table table;
  for (std::size_t i = 0; i < para.size() && !reader.failed(); ++i) {
    const std::string place = "Para[" + std::to_string(i) + "]";
    const auto& entry = para[i];
    if (!entry.is_object() || !entry.contains("key") || !entry.contains("value") ||
        entry.size() != 2) {
      reader.Fail(place, "expected an object with the members \"key\" and \"value\"");
      break;
    }
    std::int32_t key = 0;
    reader.Int32(entry["key"], place + ".key", key);
    std::optional<Record> value;
    if (!entry["value"].is_null())
      value = RecordFromJson<Record>(entry["value"], place + ".value", reader);
    // Leaves before the checks below, since after an error the key may still be 0 and the record
    // incomplete.
    if (reader.failed()) break;
    // A null value has no ID to compare, so only the uniqueness check applies to it. Key 7 with ID
    // 8 in the second entry gives "Para[1]: key 7 differs from value.ID 8".
    if (value && value->ID != key)
      reader.Fail(place, fmt::format("key {} differs from value.ID {}", key, value->ID));
    else if (!table.Para.Add(key, std::move(value)))
      reader.Fail(place + ".key", fmt::format("duplicate key {}", key));
  }
  if (reader.failed()) return engine::Fail(reader.error());
  return table;
}

// The header only declares the templates, so each table type needs both instantiations here; a
// caller using a type without them fails to link.
template ordered_json TableJson::ToJson(const game::GAME_CONSTANT&);
template ordered_json TableJson::ToJson(const game::ITEMS&);
template ordered_json TableJson::ToJson(const game::ITEMS_TYPE&);
template ordered_json TableJson::ToJson(const game::LEVEL&);
template engine::Result<game::GAME_CONSTANT> TableJson::FromJson(const ordered_json&);
template engine::Result<game::ITEMS> TableJson::FromJson(const ordered_json&);
template engine::Result<game::ITEMS_TYPE> TableJson::FromJson(const ordered_json&);
template engine::Result<game::LEVEL> TableJson::FromJson(const ordered_json&);

}  // namespace tools
