#pragma once
// What the player did in one level.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/assets/save_json.h"

namespace game {

enum class LevelState : std::int32_t { Lock = 0, Unlock = 1, Passed = 2 };

class ObjLevelRecord {
 public:
  std::int32_t levelID = 0;
  std::int32_t score = 0;
  std::int32_t bestScore = 0;
  LevelState levelState = LevelState::Lock;

  ObjLevelRecord() = default;
  // A locked record of level `id` with no score.
  explicit ObjLevelRecord(std::int32_t id) : levelID(id) {}

  // Keeps `newScore` as the last score and raises the best score to it when higher.
  void UpdateScore(std::int32_t newScore);
};

// Save fields, in file order: levelID, score, bestScore, levelState (as its number).
void WriteSaveFields(nlohmann::ordered_json& out, const ObjLevelRecord& record);
void ReadSaveFields(engine::SaveJsonReader& in, ObjLevelRecord& record);

}  // namespace game
