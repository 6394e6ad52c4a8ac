#include "game/save/game_saver.h"

#include "game/save/game_saver_storage.h"

namespace game {

ObjPlayer& GameSaver::Record() {
  Load();
  // Load always leaves a record; this only guards a load that was cut short by an exception.
  if (!record) record.emplace();
  return *record;
}

void GameSaver::Load() {
  if (m_alreadyLoad) return;
  m_alreadyLoad = true;
  GameSaverStorage& storage = GameSaverStorage::Instance();
  storage.Init();
  record = storage.Load();
  record->Init();
}

void GameSaver::Save() {
  if (!m_alreadyLoad) return;
  if (beforeSave_) beforeSave_(Record());
  GameSaverStorage::Instance().Save(&Record());
}

}  // namespace game
