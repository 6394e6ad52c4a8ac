#include "game/flow/game_level_manager.h"

#include "game/data/data_loader.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_progress_keeper.h"
#include "game/flow/scene_change_controller.h"
#include "game/framework/debugger.h"
#include "game/save/game_saver.h"

namespace game {

void GameLevelManager::LoadLevel(std::int32_t id) {
  const auto* entry = DICT_LEVEL::Para().Find(id);
  m_currentLevel = entry ? *entry : std::nullopt;
  if (!m_currentLevel) {
    BV::Debugger::LogError("[Brenvo] 没有这一关 id={0}", id);
    return;
  }
  SceneChangeController* changer = SceneChangeController::Instance();
  if (!changer) return;
  // What was bought in the level now loaded goes into the save before its scene goes.
  if (LevelProgressKeeper* keeper = LevelProgressKeeper::Instance()) keeper->OnLevelLeaving();
  changer->m_finish = [] {
    if (GameLevelManager* levels = GameLevelManager::Instance()) levels->OnChangeFinished();
  };
  changer->StartChange({m_currentLevel->SCENE.value_or(""), m_uiScene});
}

void GameLevelManager::LoadCurrentLevel() {
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  LoadLevel(saver.Record().levels.currentLevelID);
}

void GameLevelManager::UnlockLevel() {
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  saver.Record().levels.LevelPassed(0);
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
}

void GameLevelManager::OnChangeFinished() {
  BV::Debugger::Log("[Brenvo] 加载{0}场景成功",
                    m_currentLevel ? m_currentLevel->SCENE.value_or("") : std::string());
  if (m_currentLevel)
    if (LevelProgressKeeper* keeper = LevelProgressKeeper::Instance())
      keeper->OnLevelLoaded(m_currentLevel->ID);
  if (GameController* controller = GameController::Instance()) controller->GamePrepare();
}

std::string GameLevelManager::GetCurLevelName() const {
  if (!m_currentLevel) return "无";
  return m_currentLevel->NAME.value_or("");
}

std::int32_t GameLevelManager::GetCurLevelIdx() const {
  return m_currentLevel ? m_currentLevel->INDEX : 0;
}

}  // namespace game
