/*
 * Checks how text becomes glyph quads, using fonts read from fixed system paths. Most tests lay
 * out a string through the fixture's atlas, then judge line breaks from the block's size and
 * placement from individual quads. Positions are in ems with y growing upwards, and a quad's index
 * counts visible glyphs only, since spaces and newlines add none.
 */
#include "engine/render/font_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::render {
namespace {

constexpr const char* kMain = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kChinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const Color kWhite = Color::White();

class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<FontAtlas>> loaded = FontAtlas::Load(kMain, kChinese);
    // A fatal failure here skips the test body, so tests can use atlas_ without checking it.
    ASSERT_TRUE(loaded) << loaded.error();
    atlas_ = std::move(loaded).value();
  }
  // A maxWidth of zero sets no limit, so only newlines break the text.
  TextBlock Lay(const std::string& text, float maxWidth = 0.0f, float hAlign = 0.0f) {
    return atlas_->Layout({{text, kWhite}}, hAlign, maxWidth);
  }
  // Lines of the block (each line is one em high).
  static int LineCount(const TextBlock& b) { return static_cast<int>(b.size.y + 0.5f); }
  std::unique_ptr<FontAtlas> atlas_;
};

TEST_F(FontAtlasTest, LinesSplitAtNewlinesAndWrapAtSpaces) {
  TextBlock one = Lay("Hello world");
  EXPECT_EQ(LineCount(one), 1);
  EXPECT_EQ(one.quads.size(), 10u);  // the space has no image
  float full = one.size.x;

  // At 70% of the full width either word fits alone but not both; "Hello" takes quads 0 to 4, so
  // quad 5 is the "w".
  TextBlock wrapped = Lay("Hello world", full * 0.7f);
  EXPECT_EQ(LineCount(wrapped), 2);
  EXPECT_LE(wrapped.size.x, full * 0.7f);
  // "world" starts the lower line at the left edge.
  const GlyphQuad& w = wrapped.quads[5];
  EXPECT_LT(w.p0.x, 0.15f);
  EXPECT_LT(w.p1.y, wrapped.quads[0].p0.y + 0.3f);
  EXPECT_LT(w.p0.y, wrapped.quads[0].p0.y - 0.5f);

  // The empty line between the two newlines counts too: a, b, nothing, c.
  EXPECT_EQ(LineCount(Lay("a\nb\n\nc")), 4);
}

TEST_F(FontAtlasTest, ChineseWrapsBetweenCharactersAndLongWordsAreCut) {
  // Two glyphs of about one em fit in 2.2, so six make three lines without any space to break at.
  TextBlock cjk = Lay("金币金币金币", 2.2f);
  EXPECT_EQ(cjk.quads.size(), 6u);  // every glyph found through the fallback font
  EXPECT_EQ(LineCount(cjk), 3);
  EXPECT_LE(cjk.size.x, 2.2f);

  TextBlock word = Lay("Incomprehensibilities", 3.0f);
  EXPECT_GE(LineCount(word), 3);
  for (const GlyphQuad& q : word.quads) EXPECT_LE(q.p1.x, 3.0f + 0.1f);
}

TEST_F(FontAtlasTest, CentredLinesShareTheirMiddle) {
  TextBlock b = Lay("WWWWWW\nii", 0.0f, 0.5f);
  // The six W's are quads 0 to 5 and the two i's are 6 and 7.
  float wideMid = (b.quads.front().p0.x + b.quads[5].p1.x) * 0.5f;
  float narrowMid = (b.quads[6].p0.x + b.quads[7].p1.x) * 0.5f;
  EXPECT_NEAR(wideMid, narrowMid, 0.05f);
  EXPECT_NEAR(wideMid, b.size.x * 0.5f, 0.05f);
}

TEST_F(FontAtlasTest, ColoursFollowTheRunsAndGlyphsAreCached) {
  TextBlock b = atlas_->Layout({{"ab", {1, 0, 0, 1}}, {"c", {0, 0, 1, 1}}}, 0.0f);
  ASSERT_EQ(b.quads.size(), 3u);
  EXPECT_EQ(b.quads[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b.quads[2].color, glm::vec4(0, 0, 1, 1));
  std::size_t count = atlas_->glyphCount();
  // The same letters in another colour add no glyphs, because colour belongs to the quad.
  Lay("abcabc");
  EXPECT_EQ(atlas_->glyphCount(), count);
}

TEST(FontAtlasLoadTest, AMissingMainFontIsNamedAndAMissingFallbackIsNot) {
  const auto missing = FontAtlas::Load("/no/such/font.ttf", kChinese);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), "/no/such/font.ttf: cannot read the font");
  auto latinOnly = FontAtlas::Load(kMain, "/no/such/fallback.ttc");
  ASSERT_TRUE(latinOnly) << latinOnly.error();
  // Without a fallback, a character the main font lacks is dropped, not drawn as a box.
  EXPECT_TRUE((*latinOnly)->Layout({{"金", kWhite}}, 0.0f).quads.empty());
}

}  // namespace
}  // namespace engine::render
