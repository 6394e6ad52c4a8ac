#pragma once
// The level records and the level to play.
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>

#include "engine/assets/save_json.h"
#include "game/save/obj_level_record.h"

namespace game {

class ObjLevels {
 public:
  // A deque, so a record handed out stays valid while later records are added.
  std::deque<ObjLevelRecord> levels;
  // The level loaded at start and after a pass; 0 means not yet set.
  std::int32_t currentLevelID = 0;

  // Sets the first level when none is set and creates a record for every LEVEL record in table
  // order (all locked). Reads DICT_LEVEL (loading it on first use).
  void Init();
  // The first record of level `id`, or nullptr. O(records).
  ObjLevelRecord* GetLevel(std::int32_t id);
  const ObjLevelRecord* GetLevel(std::int32_t id) const;
  // The record of level `id`, created (locked) when missing.
  ObjLevelRecord& CreateLevel(std::int32_t id);
  // Marks the current level passed with `score`; when the table names a next level, unlocks it,
  // makes it current and saves (through GameSaver). False when the current level has no record.
  bool LevelPassed(std::int32_t score);
};

// Save fields, in file order: levels, currentLevelID.
void WriteSaveFields(nlohmann::ordered_json& out, const ObjLevels& levels);
void ReadSaveFields(engine::SaveJsonReader& in, ObjLevels& levels);

}  // namespace game
