/*
 * Splits label text into coloured runs and decodes UTF-8, keeping malformed input visible instead
 * of failing. The markup scan holds a stack of colours: an opening tag pushes, a closing tag pops,
 * and the text before either is emitted in the colour on top. Stripping reuses the same scan, so
 * both agree on what counts as a tag.
 */
#include "engine/base/text_markup.h"

#include <array>
#include <optional>
#include <utility>

namespace engine {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<Color> ParseHex(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::array<float, 4> c{1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    auto hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (!hi || !lo) return std::nullopt;
    // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. With six digits c[3] keeps its 1,
    // so the colour is opaque.
    c[i / 2] = static_cast<float>(*hi * 16 + *lo) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Color> ParseColorValue(std::string_view v) {
  // The length check stops a lone quote from matching itself as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') return ParseHex(v.substr(1));
  static constexpr std::pair<std::string_view, Color> kNames[] = {
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.647f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
  };
  for (const auto& [name, color] : kNames)
    if (v == name) return color;
  return std::nullopt;
}

void Append(std::vector<TextRun>& runs, std::string_view piece, Color color) {
  if (piece.empty()) return;
  // Joins neighbours of equal colour: "a<color=red></color>b" yields the single run "ab".
  if (!runs.empty() && runs.back().color == color)
    runs.back().text.append(piece);
  else
    runs.push_back({std::string(piece), color});
}

}  // namespace

std::vector<TextRun> ParseColorMarkup(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  // plainStart marks the first byte not yet emitted, while i is the scan position.
  std::size_t plainStart = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i);
    // With no '>' left there can be no further tag; the final Append emits the rest.
    if (close == std::string_view::npos) break;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (tag.starts_with("color=")) {
      if (auto c = ParseColorValue(tag.substr(6))) {
        Append(runs, text.substr(plainStart, i - plainStart), stack.back());
        stack.push_back(*c);
        handled = true;
      }
    } else if (tag == "/color" && stack.size() > 1) {
      Append(runs, text.substr(plainStart, i - plainStart), stack.back());
      stack.pop_back();
      handled = true;
    }
    if (handled) {
      i = close + 1;
      plainStart = i;
    } else {
      // Steps over the '<' alone, not to the '>', so in "<<color=red>" the second '<' still opens
      // a tag.
      ++i;
    }
  }
  Append(runs, text.substr(plainStart), stack.back());
  return runs;
}

std::string StripColorMarkup(std::string_view text) {
  if (text.find('<') == std::string_view::npos) return std::string(text);
  std::string plain;
  for (const TextRun& run : ParseColorMarkup(text, Color{})) plain += run.text;
  return plain;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // is rejected before it is read.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F leaves 2; the
    // loop then makes 0x82 and 0x20AC.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips only the lead byte, so a valid character right after it is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace engine
