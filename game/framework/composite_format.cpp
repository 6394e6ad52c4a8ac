/*
 * Translates composite items into fmt replacement fields in one pass. ToFmtPattern copies plain
 * text, keeps doubled braces and splits each item into index, alignment and format; ConvertSpec
 * turns the last two into an fmt spec. An item that either of them does not understand makes the
 * whole result empty, so no half-converted pattern gets out. FormatDigits stands apart and formats
 * a number directly.
 */
#include "game/framework/composite_format.h"

#include <cctype>

namespace BV {
namespace {

// Empty text is no number, which rejects "{}" and "{0,-}".
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The fmt spec for a composite alignment ("-5" left, "5" right) and format string ("D2").
std::optional<std::string> ConvertSpec(std::string_view align, std::string_view format) {
  std::string spec;
  if (!align.empty()) {
    const bool left = align.front() == '-';
    std::string_view width = left ? align.substr(1) : align;
    if (!AllDigits(width)) return std::nullopt;
    spec += left ? "<" : ">";
    spec += width;
  }
  if (format.empty()) return spec;
  const char kind = format.front();
  std::string_view digits = format.substr(1);
  if (!digits.empty() && !AllDigits(digits)) return std::nullopt;
  switch (kind) {
    case 'D':
    case 'd':
      // fmt has a single width, so an alignment takes it and the digit count is left out: "D2"
      // alone gives "02d", with alignment "5" it gives ">5d".
      if (!digits.empty() && align.empty()) spec += "0" + std::string(digits);
      spec += "d";
      return spec;
    case 'X':
    case 'x':
      if (!digits.empty() && align.empty()) spec += "0" + std::string(digits);
      spec += kind;
      return spec;
    case 'F':
    case 'f':
      // Precision is separate from width, so both fit: alignment "-8" with "F1" gives "<8.1f".
      // Without digits two decimals are used.
      spec += "." + std::string(digits.empty() ? "2" : digits) + "f";
      return spec;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string FormatDigits(std::int64_t value, int digits) {
  // Through the unsigned magnitude so the most negative value has one too.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The sign is printed as its own item, so the zero padding counts only the magnitude's digits.
  return fmt::format("{}{:0{}}", value < 0 ? "-" : "", magnitude, digits);
}

std::optional<std::string> ToFmtPattern(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // The loop jumps over the closing brace of an item, so one met here is either doubled or
    // stray.
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += "}}";
        ++i;
        continue;
      }
      return std::nullopt;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += "{{";
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view format;
    // The colon is split off before the comma, so a comma inside the format is not taken for an
    // alignment. "{0,5:D2}" yields index "0", alignment "5" and format "D2", and comes out as
    // "{0:>5d}".
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    std::string_view align;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      align = item.substr(comma + 1);
      item = item.substr(0, comma);
    }
    if (!AllDigits(item)) return std::nullopt;
    std::optional<std::string> spec = ConvertSpec(align, format);
    if (!spec) return std::nullopt;
    out += "{" + std::string(item);
    if (!spec->empty()) out += ":" + *spec;
    out += "}";
    // Moves to the closing brace; the loop's own increment steps past it.
    i = close;
  }
  return out;
}

}  // namespace BV
