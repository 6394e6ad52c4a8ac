#pragma once
// Composite formatting as the studio's messages are written: "{0}", "{1,5}", "{0:D2}",
// "{0:F2}", "{0:X}", with "{{" and "}}" for literal braces. Patterns are turned into fmt's
// positional syntax, so arguments print as fmt prints them (booleans as "True"/"False").
#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace BV {

// `value` with at least `digits` digits after the sign, as "D2" writes it ("-05", not "-5").
std::string FormatDigits(std::int64_t value, int digits);

// The fmt pattern for a composite pattern, or nothing when the pattern is malformed. O(length).
std::optional<std::string> ToFmtPattern(std::string_view pattern);

namespace detail {
template <class T>
decltype(auto) CompositeArg(const T& value) {
  if constexpr (std::is_same_v<T, bool>)
    return std::string_view(value ? "True" : "False");
  else
    return (value);
}
}  // namespace detail

// `pattern` with its items replaced by the arguments. A malformed pattern, or one that names a
// missing argument, gives the pattern unchanged: a bad log format must not stop the game.
template <class... Args>
std::string CompositeFormat(std::string_view pattern, const Args&... args) {
  std::optional<std::string> converted = ToFmtPattern(pattern);
  if (!converted) return std::string(pattern);
  // An outer edge: fmt reports a pattern that names a missing argument by throwing.
  try {
    return fmt::vformat(*converted, fmt::make_format_args(detail::CompositeArg(args)...));
  } catch (const fmt::format_error&) {
    return std::string(pattern);
  }
}

}  // namespace BV
