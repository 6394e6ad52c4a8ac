/*
 * Checks sprite atlases at two levels: lookup by name, which reads the shipped descriptions and
 * caches the outcome, and parsing of description text handed in directly. Lookup problems show up
 * as a null result plus a logged error, while parse problems come back as an error string. The
 * fixture empties the shared cache around each test, so that lookups start cold.
 */
#include "engine/graphics/sprite_atlas.h"

#include <gtest/gtest.h>

#include <string>

#include "support/runtime_fixture.h"

namespace engine {
namespace {

class SpriteAtlasTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The cache is static and outlives a fixture object. A failed lookup remembered from another
    // test would suppress the error that MissingAtlasIsReportedOnce counts.
    SpriteAtlas::ClearCache();
  }
  void TearDown() override {
    SpriteAtlas::ClearCache();
    RuntimeTest::TearDown();
  }
};

TEST_F(SpriteAtlasTest, ShippedAtlasesHoldTheSpritesTheGameNames) {
  struct Want {
    const char* atlas;
    const char* sprite;
  } wants[] = {{"UI", "coin"},
               {"UI", "diamond"},
               {"UI", "panel"},
               {"UI", "button"},
               {"UI", "ring"},
               {"UI", "knob"},
               {"ItemIcons", "icon_coin"},
               {"ItemIcons", "icon_diamond"}};
  for (const Want& w : wants) {
    const SpriteAtlas* atlas = SpriteAtlas::Get(w.atlas);
    ASSERT_NE(atlas, nullptr) << w.atlas;
    const Sprite* s = atlas->Find(w.sprite);
    ASSERT_NE(s, nullptr) << w.atlas << "/" << w.sprite;
    EXPECT_EQ(s->atlas, w.atlas);
    EXPECT_GE(s->uv0.x, 0.0f);
    EXPECT_LE(s->uv1.x, 1.0f);
    EXPECT_LE(s->uv1.y, 1.0f);
    // The texture span must be exactly the pixel width over the atlas width, with no inset: 16
    // pixels of a 64 wide atlas span 0.25.
    EXPECT_FLOAT_EQ(s->uv1.x - s->uv0.x, s->rect.width / static_cast<float>(atlas->size().x));
  }
  EXPECT_EQ(SpriteAtlas::Get("UI")->imagePath(), "Sprites/UI.png");
  EXPECT_GT(SpriteAtlas::Get("UI")->Find("panel")->border.x, 0.0f);
  EXPECT_EQ(SpriteAtlas::Get("UI")->Find("nothing"), nullptr);
  // The lookup of "nothing" just above also counts here: an unknown sprite gives null without
  // logging an error.
  EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(SpriteAtlasTest, BadDescriptionsAreRefusedNamingFileAndField) {
  // Two cases turn on arithmetic: a rect starting at x 6 and 4 wide ends at 10 in an 8 wide
  // picture, and borders of 3 + 3 = 6 do not fit a sprite 4 wide.
  struct Case {
    const char* json;
    const char* fault;
  } cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"size": [8, 8], "sprites": {}})", "field \"image\""},
      {R"({"image": "../x.png", "size": [8, 8], "sprites": {}})", "field \"image\""},
      {R"({"image": "a.png", "size": [8], "sprites": {}})", "field \"size\""},
      {R"({"image": "a.png", "size": [8, -8], "sprites": {}})", "field \"size\""},
      {R"({"image": "a.png", "size": [8, 8]})", "field \"sprites\""},
      {R"({"image": "a.png", "size": [8, 8], "sprites": {"s": {"rect": [0, 0, 4]}}})",
       "sprite \"s\": field \"rect\""},
      {R"({"image": "a.png", "size": [8, 8], "sprites": {"s": {"rect": [6, 0, 4, 4]}}})",
       "outside the 8x8 picture"},
      {R"({"image": "a.png", "size": [8, 8], "sprites": {"s": {"rect": [0, 0, 4, 4],
          "border": [3, 0, 3, 0]}}})",
       "sprite \"s\": field \"border\""},
  };
  for (const Case& c : cases) {
    const auto parsed = SpriteAtlas::Parse("T", "dir/T.json", c.json);
    EXPECT_FALSE(parsed) << c.json;
    const std::string& error = parsed.error();
    // rfind with start position 0 can match only at the very beginning, so this demands the path
    // as a prefix.
    EXPECT_EQ(error.rfind("dir/T.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

TEST_F(SpriteAtlasTest, MissingAtlasIsReportedOnce) {
  EXPECT_EQ(SpriteAtlas::Get("NoSuchAtlas"), nullptr);
  EXPECT_EQ(SpriteAtlas::Get("NoSuchAtlas"), nullptr);
  EXPECT_EQ(SpriteAtlas::Get("../Data/ITEMS"), nullptr);  // never outside the sprites folder
  auto errors = log.Messages(LogType::Error);
  // One error covers both NoSuchAtlas lookups and the other belongs to the path with "..".
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Sprites/NoSuchAtlas.json"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
