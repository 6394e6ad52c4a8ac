#pragma once
// Finds a member name used twice in one JSON object. The JSON library keeps the last of two
// equal names silently, so a table source written `"NAME": "a", "NAME": "b"` would build "b"
// without a word; the table tool refuses such a source instead.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

struct DuplicateKey {
  std::string name;  // the member name (escapes decoded)
  std::size_t line;  // 1-based line of its second use
};

// The first repeated member name of any object in `json`, or nothing. Expects text the JSON
// parser has accepted (on other text it may answer nothing). One pass, O(length).
std::optional<DuplicateKey> FindDuplicateKey(std::string_view json);

}  // namespace tools
