#include "game/flow/game_level_manager.h"

#include "engine/assets/scene_loader.h"
#include "game/data/data_loader.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_progress_keeper.h"
#include "game/flow/scene_change_controller.h"
#include "game/framework/composite_format.h"
#include "game/framework/debugger.h"
#include "game/framework/game_notice.h"
#include "game/framework/game_texts.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"

namespace game {

namespace {

// The level's name for a notice: its NAME, else its ID.
std::string LevelLabel(std::int32_t id) {
  const auto* entry = DICT_LEVEL::Para().Find(id);
  if (entry && *entry && (*entry)->NAME && !(*entry)->NAME->empty()) return std::string(*(*entry)->NAME);
  return std::to_string(id);
}

// The level a new save starts on, when the table has it, else the table's first level.
std::int32_t FirstLevel() {
  const auto& levels = DICT_LEVEL::Para();
  if (levels.Contains(GameConsts::LevelFirst)) return GameConsts::LevelFirst;
  for (const auto& [key, record] : levels)
    if (record) return key;
  return 0;
}

}  // namespace

void GameLevelManager::LoadLevel(std::int32_t id) {
  const auto* entry = DICT_LEVEL::Para().Find(id);
  m_currentLevel = entry ? *entry : std::nullopt;
  if (!m_currentLevel) {
    BV::Debugger::LogError("[Brenvo] 没有这一关 id={0}", id);
    FallBack(id, DICT_LEVEL::Para().empty() ? "the level table did not load"
                                            : "no level has this ID");
    return;
  }
  // A level names a scene shipped with the game, never a path to some other file.
  const std::string scene = m_currentLevel->SCENE.value_or("");
  if (!engine::SceneLoader::IsShippedSceneName(scene)) {
    BV::Debugger::LogError("[Brenvo] 关卡{0}的场景不存在: {1}", id, scene);
    m_currentLevel.reset();
    FallBack(id, "no scene named \"" + scene + "\"");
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
  // Must come before LoadCurrentLevel, which reads the current level ID back from the same record.
  saver.Record().levels.LevelPassed(0);
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
}

void GameLevelManager::FallBack(std::int32_t failedId, const std::string& why) {
  const std::int32_t target = lastLoadedLevelID_ != 0 ? lastLoadedLevelID_ : FirstLevel();
  if (fallingBack_ || target == 0 || target == failedId) {
    // Nothing else to go to (or the way back failed too): say so and stay.
    BV::GameNotice::Show("level", BV::CompositeFormat(BV::GameTexts::kNoLevelLoads,
                                                       LevelLabel(failedId), why));
    fallingBack_ = false;
    return;
  }
  BV::GameNotice::Show("level", BV::CompositeFormat(BV::GameTexts::kLevelNotLoaded,
                                                     LevelLabel(failedId), why, LevelLabel(target)));
  // The save goes back with the game, so the next start does not land on the broken level.
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  saver.Record().levels.currentLevelID = target;
  fallingBack_ = true;
  // On the next frame: this may run inside the scene changer's last step.
  StartCoroutine(LoadLevelNextFrame(target));
}

engine::Routine GameLevelManager::LoadLevelNextFrame(std::int32_t id) {
  co_await engine::NextFrame();
  LoadLevel(id);
}

void GameLevelManager::OnChangeFinished() {
  if (m_currentLevel) {
    const std::string scene = m_currentLevel->SCENE.value_or("");
    const SceneChangeController* changer = SceneChangeController::Instance();
    const std::string why = changer ? changer->FailedLoadOf(scene) : std::string();
    if (!why.empty()) {
      const std::int32_t failed = m_currentLevel->ID;
      m_currentLevel.reset();
      FallBack(failed, why);
      return;
    }
    lastLoadedLevelID_ = m_currentLevel->ID;
    fallingBack_ = false;
  }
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
