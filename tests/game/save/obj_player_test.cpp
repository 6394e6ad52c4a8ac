/*
 * Checks the whole player record, which joins the name, time stamp, bag, levels, level progress
 * and settings into one save tree. The tests cover its starting values, the order in which Init
 * fills it, the exact JSON text, and reading it back. Reading accepts a tree that lacks the
 * settings or level progress section and uses defaults, but refuses a wrong or missing field
 * deeper down with an error that gives its path. The last test reads stored sealed files instead
 * of ones made during the run.
 */
#include "game/save/obj_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/save_package.h"
#include "game/save/game_saver_constant.h"
#include "save_test_support.h"

namespace {

class ObjPlayerTest : public save_test::SaveTest {};

TEST_F(ObjPlayerTest, ANewRecordHasTheNewSaveValues) {
  game::ObjPlayer player;
  EXPECT_EQ(player.name, "Player");
  EXPECT_EQ(player.saveTimeStamp, "0");
  EXPECT_TRUE(player.bag.items.empty());
  EXPECT_TRUE(player.levels.levels.empty());
  EXPECT_EQ(player.levels.currentLevelID, 0);
}

TEST_F(ObjPlayerTest, InitStampsTheTimeThenFillsLevelsThenTheBag) {
  save_test::LogRecorder log;
  game::ObjPlayer player;
  player.Init();
  EXPECT_NE(player.saveTimeStamp, "0");
  // The stamp is kept as text, and npos here means that no character other than a digit was found.
  EXPECT_EQ(player.saveTimeStamp.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(player.levels.levels.size(), 3u);
  EXPECT_EQ(player.bag.items.size(), 2u);
  auto tagged = save_test::Tagged(log);
  auto levelsAt = std::find(tagged.begin(), tagged.end(), "[Brenvo] 根据levels数据表创建关卡数据");
  auto bagAt =
      std::find(tagged.begin(), tagged.end(), "[Brenvo] 初始化背包，将items表的数据放到背包");
  // Both lines must be present before their positions are compared: a missing bag line would give
  // end(), which lies after the levels line and would pass the order check.
  ASSERT_NE(levelsAt, tagged.end());
  ASSERT_NE(bagAt, tagged.end());
  EXPECT_LT(levelsAt, bagAt);
}

TEST_F(ObjPlayerTest, TheSaveTreeKeepsTheFieldNamesAndOrder) {
  game::ObjPlayer player;
  player.saveTimeStamp = "1700000000000";
  player.bag.CreateItem(2010101, 3);
  player.levels.CreateLevel(3010101);
  player.levels.currentLevelID = 3010101;
  // The text is compared whole, so renaming, adding or moving a saved field fails here. Sections
  // the test never touched, such as levelProgress and settings, are still written with their
  // defaults.
  EXPECT_EQ(engine::SaveJson::Serialize(engine::ToSaveJson(player)),
            R"({"name":"Player","saveTimeStamp":"1700000000000",)"
            R"("bag":{"items":[{"itemID":2010101,"count":3}]},)"
            R"("levels":{"levels":[{"levelID":3010101,"score":0,"bestScore":0,"levelState":0}],)"
            R"("currentLevelID":3010101},)"
            R"("levelProgress":{"levelID":0,"unlockAreas":[],"machines":[],"tracks":[],)"
            R"("workerGold":0,"workerMillis":0,"savedAt":"0","awaySeconds":0,"awayGold":0},)"
            R"("settings":{"soundOn":true,"musicOn":true}})");
}

// The sound switches come back as written; a save of a build without them has both on, and a
// switch that is not a boolean is refused with its path.
TEST_F(ObjPlayerTest, TheSoundSwitchesComeBackAndOlderSavesHaveThemOn) {
  game::ObjPlayer player;
  // The two switches differ so that swapping them on the way out or in would show, and soundOn is
  // set against its default of true.
  player.settings = {false, true};
  auto back = engine::FromSaveJson<game::ObjPlayer>(engine::ToSaveJson(player));
  ASSERT_TRUE(back) << back.error();
  EXPECT_FALSE(back->settings.soundOn);
  EXPECT_TRUE(back->settings.musicOn);

  auto tree = engine::ToSaveJson(player);
  // Removing the whole section stands for an older save, and the reader then fills in the
  // defaults.
  tree.erase("settings");
  auto old = engine::FromSaveJson<game::ObjPlayer>(tree);
  ASSERT_TRUE(old) << old.error();
  EXPECT_TRUE(old->settings.soundOn);
  EXPECT_TRUE(old->settings.musicOn);

  // The JSON library turns a list of pairs that each begin with a text into an object, so this is
  // a settings section with two fields. Only soundOn has the wrong type, so the error can name no
  // other.
  tree["settings"] = {{"soundOn", "off"}, {"musicOn", true}};
  EXPECT_EQ(engine::FromSaveJson<game::ObjPlayer>(tree).error(), "settings.soundOn: expected a boolean, found a text");
}

TEST_F(ObjPlayerTest, TheLevelsPurchasesComeBackAsTheyWereWritten) {
  game::ObjPlayer player;
  game::ObjLevelProgress& progress = player.levelProgress;
  progress.levelID = 3010102;
  // The values are path, rest and done, in that order. One area is finished with nothing left to
  // pay in and one is open with 120 left, so both forms make the trip.
  progress.unlockAreas = {{"Unlock/A", 0, true}, {"Unlock/B", 120, false}};
  progress.machines = {{"Truck", 2, 35}, {"Press", 0, -1}};
  progress.tracks = {{"HR", "hire", 3}, {"Director", "speed", 1}};
  progress.workerGold = 450;
  progress.workerMillis = 90000;
  progress.savedAt = "1700000000000";
  progress.awaySeconds = 3600;
  progress.awayGold = 18000;
  auto back = engine::FromSaveJson<game::ObjPlayer>(engine::ToSaveJson(player));
  ASSERT_TRUE(back) << back.error();
  // Comparing the two trees covers every saved field at once; the lines after it check that the
  // lookups work on the record that was read.
  EXPECT_EQ(engine::ToSaveJson(*back), engine::ToSaveJson(player));
  EXPECT_EQ(back->levelProgress.FindUnlockArea("Unlock/B")->rest, 120);
  EXPECT_EQ(back->levelProgress.FindMachine("Truck")->level, 2);
  EXPECT_EQ(back->levelProgress.FindTrack("HR", "hire")->level, 3);
  // A track is found by both of its texts together. "HR" exists with "hire" and "speed" exists
  // with "Director", but the mixed pair matches nothing and gives null.
  EXPECT_EQ(back->levelProgress.FindTrack("HR", "speed"), nullptr);
}

// Saves written before purchases were kept have no levelProgress: they read as a level to start
// fresh. A levelProgress that is there is read as strictly as the rest of the tree.
TEST_F(ObjPlayerTest, ASaveWithoutPurchasesReadsAndOneWithABadPurchaseIsRefused) {
  auto tree = engine::ToSaveJson(game::ObjPlayer{});
  tree.erase("levelProgress");
  auto old = engine::FromSaveJson<game::ObjPlayer>(tree);
  ASSERT_TRUE(old) << old.error();
  EXPECT_EQ(old->levelProgress.levelID, 0);
  // Starting from a valid default section leaves the bad area as the only fault. Its done value is
  // the number 1, which is not accepted in place of true.
  tree["levelProgress"] = engine::ToSaveJson(game::ObjLevelProgress{});
  tree["levelProgress"]["unlockAreas"] =
      nlohmann::ordered_json::array({{{"path", "A"}, {"rest", 5}, {"done", 1}}});
  EXPECT_EQ(engine::FromSaveJson<game::ObjPlayer>(tree).error(), "levelProgress.unlockAreas[0].done: expected a boolean, found a number");
}

TEST_F(ObjPlayerTest, ReadingRefusesATreeWithAWrongFieldAndNamesIt) {
  auto tree = engine::ToSaveJson(game::ObjPlayer{});
  // The entry has a levelID and nothing else. Three fields are missing, and the error names score,
  // the first of them in saved order, with the entry's index in the path.
  tree["levels"]["levels"] = nlohmann::ordered_json::array({{{"levelID", 1}}});
  EXPECT_EQ(engine::FromSaveJson<game::ObjPlayer>(tree).error(), "levels.levels[0].score: missing");
}

// The sealed copies the command-line test dumps were written by this format: they must stay
// readable as records, with the values that test looks for.
TEST_F(ObjPlayerTest, TheCommandLineFixtureReadsAsARecord) {
  // This points the data folder at files in the source tree instead of the scratch folder. The
  // test must only load from here on, as a save would write over the stored copies.
  engine::Application::SetPersistentDataPath(std::string(IF_SOURCE_DIR) +
                                             "/tests/cli/save_dump_fixture");
  auto main = engine::SavePackage::Load<game::ObjPlayer>(game::GameSaverConstant::g_identifier);
  ASSERT_TRUE(main && *main) << main.error();
  // The main copy holds 4321 of this item and the backup 1234, so reading one file in place of the
  // other would be noticed.
  EXPECT_EQ((*main)->bag.GetItem(2010101)->count, 4321);
  EXPECT_EQ((*main)->levels.currentLevelID, 3010102);
  EXPECT_EQ((*main)->levels.GetLevel(3010101)->levelState, game::LevelState::Passed);
  EXPECT_EQ((*main)->levelProgress.levelID, 0);  // written before purchases were kept
  auto backup =
      engine::SavePackage::Load<game::ObjPlayer>(game::GameSaverConstant::g_identifierBackUp);
  ASSERT_TRUE(backup && *backup) << backup.error();
  EXPECT_EQ((*backup)->bag.GetItem(2010101)->count, 1234);
}

}  // namespace
