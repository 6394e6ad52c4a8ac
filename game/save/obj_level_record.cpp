/*
 * Keeps the last and the best score of one level and moves the record to and from the save JSON;
 * writer and reader must spell the same four keys.
 */
#include "game/save/obj_level_record.h"

#include <algorithm>

namespace game {

void ObjLevelRecord::UpdateScore(std::int32_t newScore) {
  score = newScore;
  // With bestScore 500, a newScore of 300 leaves score at 300 and bestScore at 500.
  bestScore = std::max(bestScore, newScore);
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjLevelRecord& record) {
  out["levelID"] = record.levelID;
  out["score"] = record.score;
  out["bestScore"] = record.bestScore;
  out["levelState"] = static_cast<std::int32_t>(record.levelState);
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjLevelRecord& record) {
  in.Read("levelID", record.levelID);
  in.Read("score", record.score);
  in.Read("bestScore", record.bestScore);
  in.ReadEnum("levelState", record.levelState, LevelState::Lock, LevelState::Passed);
}

}  // namespace game
