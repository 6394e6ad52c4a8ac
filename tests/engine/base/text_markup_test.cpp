/*
 * Checks two functions: ParseColorMarkup, which cuts text into coloured runs, and DecodeUtf8,
 * which turns bytes into code points. The markup cases form a table of text and expected runs;
 * each is parsed with kBase as the colour outside tags and compared by SameRuns, so a failing row
 * reports its own text and the later rows still run.
 */
#include "engine/base/text_markup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Color kBase{0.1f, 0.2f, 0.3f, 1.0f};
const Color kRed{1, 0, 0, 1};

struct MarkupCase {
  const char* text;
  std::vector<TextRun> runs;
};

bool SameRuns(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].text != b[i].text) return false;
    const Color &x = a[i].color, &y = b[i].color;
    // Channels match within 0.001, because hex bytes become fractions (0x80 is 128/255, about
    // 0.502) and the expected orange is a rounded 0.647.
    if (std::abs(x.r - y.r) > 1e-3f || std::abs(x.g - y.g) > 1e-3f || std::abs(x.b - y.b) > 1e-3f ||
        std::abs(x.a - y.a) > 1e-3f)
      return false;
  }
  return true;
}

TEST(TextMarkupTest, SplitsColourTagsIntoRuns) {
  const Color orange{1, 0.647f, 0, 1};
  const MarkupCase cases[] = {
      {"plain", {{"plain", kBase}}},
      {"<color=#FF0000>红色</color> rest", {{"红色", kRed}, {" rest", kBase}}},
      {"a<color=#00FF0080>b</color>", {{"a", kBase}, {"b", {0, 1, 0, 128 / 255.0f}}}},
      {"<color=orange>x<color=#FF0000>y</color>z</color>",
       {{"x", orange}, {"y", kRed}, {"z", orange}}},
      {"<color=\"red\">q</color>", {{"q", kRed}}},
      {"<color=#ff0000>open", {{"open", kRed}}},  // an unclosed tag runs to the end
      // Not colour tags: shown as written.
      {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
      {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"<color=#XYZXYZ>bad</color>", {{"<color=#XYZXYZ>bad</color>", kBase}}},
      {"stray</color>", {{"stray</color>", kBase}}},
      {"<color=#FF0000></color>", {}},
      {"tail <", {{"tail <", kBase}}},
  };
  for (const MarkupCase& c : cases) {
    std::vector<TextRun> runs = ParseColorMarkup(c.text, kBase);
    EXPECT_TRUE(SameRuns(runs, c.runs)) << c.text << " gave " << runs.size() << " runs";
  }
}

TEST(TextMarkupTest, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("a金$"), U"a金$");
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
  EXPECT_EQ(DecodeUtf8("x\xE9"), U"x\uFFFD");          // cut short at the end
  // The letters A and B are written as hex escapes because an escape takes in every hex digit
  // after it: a plain AB here would become part of the first number.
  EXPECT_EQ(DecodeUtf8("\xE9\x41\x42"), U"\uFFFDAB");  // continuation bytes missing
  EXPECT_EQ(DecodeUtf8("\x80z"), U"\uFFFDz");
}

}  // namespace
}  // namespace engine
