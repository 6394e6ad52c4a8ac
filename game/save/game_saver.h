#pragma once
// The game's one entry to the save: loads the player's record once per run on first use and
// writes it on request. A record that was never loaded is never written, so a save can never
// replace the files with an empty record.
#include <functional>
#include <optional>

#include "game/framework/singleton.h"
#include "game/save/obj_player.h"

namespace game {

class GameSaver : public BV::Singleton<GameSaver> {
 public:
  // The record of this run, never null; the first call loads it (see Load). Main thread.
  ObjPlayer& Record();
  // Loads the record, once per run: sets the save package up, reads the main copy, else the
  // backup, else makes a new record, then brings it in line with the tables. Later calls do
  // nothing. Costs one key derivation and two small file reads at most. Main thread.
  void Load();
  // Writes both copies when the record has been loaded; otherwise does nothing. The hook set
  // by SetBeforeSave runs first. Main thread.
  void Save();
  // Sets the one hook that copies live state (the level being played) into the record right
  // before each write; an empty function removes it. O(1).
  void SetBeforeSave(std::function<void(ObjPlayer&)> hook) { beforeSave_ = std::move(hook); }
  // True once Load has run.
  bool AlreadyLoaded() const { return m_alreadyLoad; }

  // The record tree of this run; nothing until the first Load.
  std::optional<ObjPlayer> record;

 private:
  bool m_alreadyLoad = false;
  std::function<void(ObjPlayer&)> beforeSave_;
};

}  // namespace game
