#include "tools/tables/json_duplicate_keys.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace tools {
namespace {

struct Scope {
  bool isObject = false;
  bool expectKey = false;
  std::set<std::string> names;
};

// The end of the string token starting at `begin` (the opening quote), past its closing quote.
std::size_t StringEnd(std::string_view json, std::size_t begin) {
  std::size_t i = begin + 1;
  while (i < json.size() && json[i] != '"') i += json[i] == '\\' ? 2 : 1;
  return i + 1;
}

// A string token's value, as the parser reads it (so "\u0041" and "A" are the same name).
std::string Decode(std::string_view token) {
  try {
    return nlohmann::json::parse(token).get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return std::string(token);
  }
}

}  // namespace

std::optional<DuplicateKey> FindDuplicateKey(std::string_view json) {
  std::vector<Scope> scopes;
  std::size_t line = 1;
  for (std::size_t i = 0; i < json.size();) {
    const char c = json[i];
    if (c == '"') {
      const std::size_t end = StringEnd(json, i);
      if (!scopes.empty() && scopes.back().isObject && scopes.back().expectKey) {
        std::string name = Decode(json.substr(i, end - i));
        if (!scopes.back().names.insert(name).second) return DuplicateKey{std::move(name), line};
        scopes.back().expectKey = false;
      }
      // Raw line breaks cannot occur inside a valid string, so lines need no counting here.
      i = end;
      continue;
    }
    if (c == '\n') ++line;
    if (c == '{') scopes.push_back({true, true, {}});
    if (c == '[') scopes.push_back({false, false, {}});
    if ((c == '}' || c == ']') && !scopes.empty()) scopes.pop_back();
    if (c == ',' && !scopes.empty() && scopes.back().isObject) scopes.back().expectKey = true;
    ++i;
  }
  return std::nullopt;
}

}  // namespace tools
