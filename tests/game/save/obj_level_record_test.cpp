/*
 * Checks the record of one level: its starting values, how each new score moves the last and the
 * best score, and its JSON form, where the state is a number whose range is checked on reading.
 */
#include "game/save/obj_level_record.h"

#include <gtest/gtest.h>

#include "engine/assets/save_json.h"

namespace {

TEST(ObjLevelRecord, NewRecordIsLockedWithNoScore) {
  game::ObjLevelRecord record(3010102);
  EXPECT_EQ(record.levelID, 3010102);
  EXPECT_EQ(record.score, 0);
  EXPECT_EQ(record.bestScore, 0);
  EXPECT_EQ(record.levelState, game::LevelState::Lock);
}

TEST(ObjLevelRecord, UpdateScoreKeepsTheLastAndTheBest) {
  game::ObjLevelRecord record(1);
  record.UpdateScore(5);
  record.UpdateScore(3);
  EXPECT_EQ(record.score, 3);
  EXPECT_EQ(record.bestScore, 5);
  record.UpdateScore(8);
  EXPECT_EQ(record.bestScore, 8);
  // The last score is replaced even by a negative one, while the best keeps the larger of 8 and
  // -2.
  record.UpdateScore(-2);
  EXPECT_EQ(record.score, -2);
  EXPECT_EQ(record.bestScore, 8);
}

TEST(ObjLevelRecord, StateIsStoredAsItsNumberAndChecked) {
  game::ObjLevelRecord record(7);
  record.levelState = game::LevelState::Passed;
  record.UpdateScore(4);
  auto tree = engine::ToSaveJson(record);
  EXPECT_EQ(tree.dump(), R"({"levelID":7,"score":4,"bestScore":4,"levelState":2})");

  auto back = engine::FromSaveJson<game::ObjLevelRecord>(tree);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->levelState, game::LevelState::Passed);

  tree["levelState"] = 3;
  // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
  // the message may vary. 3 is one above Passed, which is stored as 2.
  EXPECT_EQ(engine::FromSaveJson<game::ObjLevelRecord>(tree).error().rfind("levelState: 3 is not a whole number in [0, 2]", 0), 0u);
}

}  // namespace
