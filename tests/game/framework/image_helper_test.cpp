/*
 * Checks sprite lookup by atlas and name, first on known icons and then on the shipped data
 * itself. NamedSprites collects the references found in the item table and the scene files, and
 * the last test looks up each of them, so a renamed or missing icon fails here rather than in the
 * game.
 */
#include "game/framework/image_helper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/debugger.h"
#include "logging_test_base.h"

namespace {

class ImageHelperTest : public testing_support::LoggingTest {
 protected:
  void SetUp() override {
    LoggingTest::SetUp();
    // Atlases are cached across calls, so the cache is emptied before and after each test to make
    // lookups read their files anew.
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
  // An unknown sprite and an unknown atlas both give null; for the atlas the log also names the
  // file that was looked for.
  EXPECT_EQ(BV::ImageHelper::GetSprite("ItemIcons", "icon_gold_bar"), nullptr);
  EXPECT_EQ(BV::ImageHelper::GetSprite("NoIcons", "icon_coin"), nullptr);
  EXPECT_TRUE(log.Contains("Sprites/NoIcons.json"));
}

// Every sprite a shipped scene's image or the item table names, as (atlas, sprite, where).
std::vector<std::pair<std::string, std::string>> NamedSprites(std::vector<std::string>& where) {
  std::vector<std::pair<std::string, std::string>> out;
  // A std::function, because the lambda has to call itself by name to descend.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object()) {
          if (j.value("type", "") == "Image" && j.contains("fields") &&
              j["fields"].value("sprite", "") != "") {
            out.emplace_back(j["fields"].value("spriteAtlas", ""), j["fields"]["sprite"]);
            where.push_back(file);
          }
          if (j.contains("ATLAS") && j.contains("ICON") && j["ICON"].is_string()) {
            out.emplace_back(j["ATLAS"], j["ICON"]);
            where.push_back(file);
          }
        }
        // Goes into objects and arrays alike, including an object that has just matched, so nested
        // entries are found at any depth.
        if (j.is_structured())
          for (const auto& item : j) walk(item, file);
      };
  std::vector<std::filesystem::path> files{IF_SOURCE_DIR "/assets/tables/ITEMS.json"};
  for (const auto& e : std::filesystem::directory_iterator(IF_SOURCE_DIR "/assets/scenes"))
    files.push_back(e.path());
  for (const auto& f : files) {
    std::ifstream in(f);
    // With exceptions turned off, malformed JSON gives a discarded value, which the walk passes
    // over without collecting anything.
    walk(nlohmann::json::parse(in, nullptr, false), f.filename().string());
  }
  return out;
}

TEST_F(ImageHelperTest, EverySpriteTheGameNamesIsInItsAtlas) {
  std::vector<std::string> where;
  auto named = NamedSprites(where);
  // Keeps the test from passing on nothing, as it would if the files yielded no names. `where`
  // grows in step with the result, so index i fits both.
  ASSERT_GT(named.size(), 4u);
  for (std::size_t i = 0; i < named.size(); ++i)
    EXPECT_NE(BV::ImageHelper::GetSprite(named[i].first, named[i].second), nullptr)
        << where[i] << " names " << named[i].first << "/" << named[i].second;
}

}  // namespace
