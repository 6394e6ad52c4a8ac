#include "game/framework/image_helper.h"

#include <gtest/gtest.h>

#include "game/framework/debugger.h"
#include "logging_test_base.h"

namespace {

class ImageHelperTest : public testing_support::LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    engine::SpriteAtlas::ClearCache();
    BV::Debugger::SetLogSwitch(true);
  }
  void TearDown() override {
    engine::SpriteAtlas::ClearCache();
    LoggingTest::TearDown();
  }
};

TEST_F(ImageHelperTest, GetSpriteFindsTheItemIconsAndSaysWhatItLooksUp) {
  const engine::Sprite* coin = BV::ImageHelper::GetSprite("ItemIcons", "icon_coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "icon_coin");
  EXPECT_NE(BV::ImageHelper::GetSprite("ItemIcons", "icon_diamond"), nullptr);
  EXPECT_TRUE(log.Contains("[Brenvo] GetSprite atlas = ItemIcons, sprite = icon_coin"));
  EXPECT_EQ(BV::ImageHelper::GetSprite("ItemIcons", "icon_gold_bar"), nullptr);
  EXPECT_EQ(BV::ImageHelper::GetSprite("NoIcons", "icon_coin"), nullptr);
  EXPECT_TRUE(log.Contains("Sprites/NoIcons.json"));
}

}  // namespace
