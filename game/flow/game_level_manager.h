#pragma once
// Knows the current level and turns a level ID into a scene change: the level scene plus the UI
// scene, with the prepare state entered once the change has finished.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/routine/routine.h"
#include "game/data/table_records.h"
#include "game/framework/persistent_singleton.h"

namespace game {

class GameLevelManager : public BV::PersistentSingleton<GameLevelManager> {
 public:
  static constexpr const char* kTypeName = "GameLevelManager";

  // The UI scene loaded beside every level scene.
  std::string m_uiScene = "GameUI";

  // Makes the level `id` current and starts the change to [its scene, m_uiScene]. A level that
  // cannot be loaded (an ID absent from the table, a scene that is not a shipped scene's name,
  // a scene file that fails to load) logs an error, shows a notice (which fails the run) and
  // falls back to the last level that loaded in this run, else the first level; the save's
  // current level goes back with it. One table look-up; main thread; not while a scene change
  // is running.
  void LoadLevel(std::int32_t id);
  // Loads the save (once per run) and loads its current level. Main thread.
  void LoadCurrentLevel();
  // Marks the current level passed in the save (which moves on to the next level and writes
  // the save; on the last level it stays), then loads the current level. Main thread.
  void UnlockLevel();
  // The scene changer's finish callback: logs the loaded scene and enters the prepare state, or
  // falls back when the level's scene did not load.
  void OnChangeFinished();

  // NAME of the current level, or "无" when there is none. O(1).
  std::string GetCurLevelName() const;
  // INDEX of the current level, or 0 when there is none. O(1).
  std::int32_t GetCurLevelIdx() const;
  // The current level record, when there is one.
  const std::optional<LEVEL_DATA>& CurrentLevel() const { return m_currentLevel; }

  template <class F>
  static void Describe(F& f) {
    f.Field("m_uiScene", &GameLevelManager::m_uiScene);
  }
  bool WantsUpdates() const override { return false; }

 private:
  // Shows why `failedId` did not load and loads the fallback level on the next frame.
  void FallBack(std::int32_t failedId, const std::string& why);
  engine::Routine LoadLevelNextFrame(std::int32_t id);

  std::optional<LEVEL_DATA> m_currentLevel;
  std::int32_t lastLoadedLevelID_ = 0;  // the last level whose scene loaded in this run
  bool fallingBack_ = false;            // a fallback load is on its way
};

}  // namespace game
