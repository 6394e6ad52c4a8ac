/*
 * Turns a JSON tree into text and back, and pulls typed fields out of a parsed tree. Parse yields
 * a tree with an object on top; a SaveJsonReader then points into that tree, which must outlive
 * it. The text, flag and number reads go through Find, which returns a value only while no fault
 * is recorded. Nested readers share their parent's context, so one fault deep in the tree silences
 * the outer reads too.
 */
#include "engine/assets/save_json.h"

#include <cmath>
#include <string_view>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The three number kinds share one name, so a message says "a number" whether the value was 5, -5
// or 5.0.
const char* TypeName(Json::value_t type) {
  switch (type) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::null:
      return "null";
    default:
      return "a value";
  }
}

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the reader of a log
// line only needs what follows.
std::string WithoutExceptionTag(const char* what) {
  std::string_view text(what);
  if (!text.empty() && text.front() == '[') {
    // Cuts at the first "] ", so brackets later in the message survive.
    auto close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  return std::string(text);
}

}  // namespace

std::string SaveJson::Serialize(const Json& tree) {
  return tree.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<Json> SaveJson::Parse(std::string_view text) {
  bool tooDeep = false;
  // Returning false only drops the value while the parser goes on, so the flag is what carries the
  // failure past the call.
  Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // The JSON library reports bad text by throwing: this is where its exceptions end.
  Json tree;
  try {
    tree = Json::parse(text.begin(), text.end(), limitDepth);
  } catch (const Json::exception& e) {
    return Fail("invalid JSON: " + WithoutExceptionTag(e.what()));
  }
  // Tested before the type, because a dropped top level would otherwise be reported as a wrong
  // type.
  if (tooDeep) return Fail("JSON nests deeper than " + std::to_string(kMaxDepth) + " levels");
  if (!tree.is_object())
    return Fail(std::string("expected a JSON object at the top level, found ") +
                TypeName(tree.type()));
  return tree;
}

// context_ points at the reader's own member, so a copied reader would report into the original.
SaveJsonReader::SaveJsonReader(const Json& node, std::string path)
    : node_(&node), path_(std::move(path)), context_(&ownContext_) {}

SaveJsonReader::SaveJsonReader(const Json& node, std::string path, SaveJsonReader& parent)
    : node_(&node), path_(std::move(path)), context_(parent.context_) {}

void SaveJsonReader::Fail(std::string message) {
  // An empty message would leave Ok() true.
  if (context_->error.empty()) context_->error = std::move(message);
}

std::string SaveJsonReader::FieldPath(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  std::string path = path_;
  path += '.';
  path += key;
  return path;
}

const Json* SaveJsonReader::Find(std::string_view key, Json::value_t type) {
  if (!Ok()) return nullptr;
  if (!node_->is_object()) {
    Fail((path_.empty() ? std::string("top level") : path_) + ": expected an object");
    return nullptr;
  }
  auto it = node_->find(key);
  if (it == node_->end()) {
    Fail(FieldPath(key) + ": missing");
    return nullptr;
  }
  // The library stores 5 as unsigned, -5 as integer and 5.0 as float, so an integer request
  // accepts each number kind and leaves the value to ReadInt.
  bool numberWanted = type == Json::value_t::number_integer;
  bool matches = numberWanted ? it->is_number() : it->type() == type;
  if (!matches) {
    Fail(FieldPath(key) + ": expected " + TypeName(type) + ", found " + TypeName(it->type()));
    return nullptr;
  }
  return &*it;
}

void SaveJsonReader::Read(std::string_view key, std::string& out) {
  // On a fault the caller's value stays as it was.
  if (const Json* value = Find(key, Json::value_t::string)) out = value->get<std::string>();
}

void SaveJsonReader::Read(std::string_view key, bool& out) {
  if (const Json* value = Find(key, Json::value_t::boolean)) out = value->get<bool>();
}

bool SaveJsonReader::Has(std::string_view key) const {
  // Looks at the node alone, so it still answers after a fault.
  return node_->is_object() && node_->find(key) != node_->end();
}

void SaveJsonReader::Read(std::string_view key, std::int32_t& out) {
  ReadInt(key, out, std::numeric_limits<std::int32_t>::min(),
          std::numeric_limits<std::int32_t>::max());
}

bool SaveJsonReader::ReadInt(std::string_view key, std::int32_t& out, std::int64_t min,
                             std::int64_t max) {
  const Json* value = Find(key, Json::value_t::number_integer);
  if (!value) return false;
  std::int64_t number = 0;
  bool inRange = false;
  if (value->is_number_unsigned()) {
    auto u = value->get<std::uint64_t>();
    inRange = u <= static_cast<std::uint64_t>(max);
    number = inRange ? static_cast<std::int64_t>(u) : 0;
  } else if (value->is_number_integer()) {
    number = value->get<std::int64_t>();
    inRange = number >= min && number <= max;
  } else {
    // A writer of ours never writes a fraction here; 3.0 from a hand-edited file is still 3.
    double d = value->get<double>();
    // The finite, whole and range tests come before the cast, since converting a NaN or 1e300 to
    // an integer is undefined: 7.0 gives 7, 2.5 is refused.
    inRange = std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(min) &&
              d <= static_cast<double>(max);
    number = inRange ? static_cast<std::int64_t>(d) : 0;
  }
  if (!inRange) {
    Fail(FieldPath(key) + ": " + value->dump() + " is not a whole number in [" +
         std::to_string(min) + ", " + std::to_string(max) + "]");
    return false;
  }
  // Narrowing loses nothing for bounds inside the int32 range, such as those Read passes.
  out = static_cast<std::int32_t>(number);
  return true;
}

}  // namespace engine
