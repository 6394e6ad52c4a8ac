/*
 * Keeps the level records in step with the level table and moves the player on after a pass. Init
 * adds records for table levels that the loaded save lacks. LevelPassed then works on the record
 * of currentLevelID, finds the successor through NEXT_ID and saves through GameSaver. It only
 * looks up the successor's record and never creates it, so Init has to run first.
 */
#include "game/save/obj_levels.h"

#include "game/data/data_loader.h"
#include "game/framework/debugger.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"

namespace game {

void ObjLevels::Init() {
  BV::Debugger::LogDebug("[Brenvo] 根据levels数据表创建关卡数据");
  // Zero is the unset mark, so a current level read from the save is kept.
  if (currentLevelID == 0) currentLevelID = GameConsts::LevelFirst;
  for (const auto& [id, record] : DICT_LEVEL::Para()) {
    if (record) CreateLevel(record->ID);
  }
}

ObjLevelRecord* ObjLevels::GetLevel(std::int32_t id) {
  for (auto& record : levels)
    if (record.levelID == id) return &record;
  return nullptr;
}

const ObjLevelRecord* ObjLevels::GetLevel(std::int32_t id) const {
  return const_cast<ObjLevels*>(this)->GetLevel(id);
}

ObjLevelRecord& ObjLevels::CreateLevel(std::int32_t id) {
  BV::Debugger::Log("[Brenvo] 创建关卡 id={0}", id);
  if (ObjLevelRecord* existing = GetLevel(id)) {
    BV::Debugger::Log("[Brenvo] 创建关卡失败 已经存在 id={0}", id);
    return *existing;
  }
  ObjLevelRecord& created = levels.emplace_back(id);
  BV::Debugger::Log("[Brenvo] 创建关卡成功 id={0}", id);
  return created;
}

bool ObjLevels::LevelPassed(std::int32_t score) {
  ObjLevelRecord* current = GetLevel(currentLevelID);
  // Without a record nothing has been changed yet, and nothing is saved.
  if (!current) return false;
  current->UpdateScore(score);
  current->levelState = LevelState::Passed;

  const auto* entry = DICT_LEVEL::Para().Find(currentLevelID);
  if (!entry || !*entry) {
    // A save from an older table: with no table record there is no next level to move to, so
    // the pass is kept in memory like a last level's and written by the next pause or quit.
    BV::Debugger::LogError("[Brenvo] level {0} is not in the LEVEL table", currentLevelID);
    return true;
  }
  const std::int32_t nextId = (*entry)->NEXT_ID;
  // A NEXT_ID of 0 marks the last level: currentLevelID stays on it, and this path returns without
  // saving.
  if (nextId == 0) {
    BV::Debugger::Log("[Brenvo] 这是最后一关 {0}", currentLevelID);
    return true;
  }
  // If level 1 names 2 as its next, passing 1 leaves 1 Passed, 2 Unlock and currentLevelID at 2.
  if (ObjLevelRecord* next = GetLevel(nextId)) {
    next->levelState = LevelState::Unlock;
    currentLevelID = nextId;
  }
  // Saving comes last so that the pass, the unlock and the new current level reach the file
  // together.
  GameSaver::Instance().Save();
  return true;
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjLevels& levels) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& record : levels.levels) list.push_back(engine::ToSaveJson(record));
  out["levels"] = std::move(list);
  out["currentLevelID"] = levels.currentLevelID;
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjLevels& levels) {
  in.ReadList("levels", levels.levels);
  in.Read("currentLevelID", levels.currentLevelID);
}

}  // namespace game
