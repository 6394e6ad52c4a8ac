#pragma once
// Colour markup in labels: "<color=#RRGGBB>..</color>" (also #RRGGBBAA and a few colour names:
// red, green, blue, yellow, orange, grey/gray, white, black). Tags nest; a closing tag returns to
// the colour outside it. Anything that is not a well-formed colour tag is shown as written, so a
// stray "<" in a label never hides text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace engine {

// A stretch of text drawn in one colour.
struct TextRun {
  std::string text;  // UTF-8
  Color color;
};

// Splits `text` into coloured runs; `base` is the colour outside any tag. Empty runs are left
// out. O(length).
std::vector<TextRun> ParseColorMarkup(std::string_view text, Color base);

// The text without its well-formed colour tags (what a plain console shows). O(length).
std::string StripColorMarkup(std::string_view text);

// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD. O(length).
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
