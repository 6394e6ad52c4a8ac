#pragma once
// Knows the current level and turns a level ID into a scene change: the level scene plus the UI
// scene, with the prepare state entered once the change has finished.
#include <cstdint>
#include <optional>
#include <string>

#include "game/data/table_records.h"
#include "game/framework/persistent_singleton.h"

namespace game {

class GameLevelManager : public BV::PersistentSingleton<GameLevelManager> {
 public:
  static constexpr const char* kTypeName = "GameLevelManager";

  // The UI scene loaded beside every level scene.
  std::string m_uiScene = "GameUI";

  // Makes the level `id` current and starts the change to [its scene, m_uiScene]; an ID absent
  // from the level table logs an error, empties the current level and changes nothing else.
  // One table look-up; main thread; not while a scene change is running.
  void LoadLevel(std::int32_t id);
  // Loads the save (once per run) and loads its current level. Main thread.
  void LoadCurrentLevel();
  // Marks the current level passed in the save (which moves on to the next level and writes
  // the save; on the last level it stays), then loads the current level. Main thread.
  void UnlockLevel();
  // The scene changer's finish callback: logs the loaded scene and enters the prepare state.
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
  std::optional<LEVEL_DATA> m_currentLevel;
};

}  // namespace game
