#pragma once
// Keeps the player's record on disk as a main copy and a backup through the save package:
// loads with fallback from the main copy to the backup to a new record, and writes the main
// copy and then, only after that succeeded, the backup.
#include <string>

#include "game/framework/singleton.h"
#include "game/save/obj_player.h"

namespace game {

class GameSaverStorage : public BV::Singleton<GameSaverStorage> {
 public:
  // Applies the save package settings: its errors logged, encoding on, JSON, the persistent
  // data folder. The password is left at its setting. Cheap; once per run before the first Load.
  void Init();
  // The record of the main copy, else of the backup, else a new one; never fails. Faults of a
  // copy are logged and leave the file as it is. Temporary files left by interrupted writes
  // are removed first. Main thread.
  ObjPlayer Load();
  // Writes the main copy, then the backup; nothing when `record` is null. A copy that failed to
  // load this run is first kept aside as NAME".unreadable" (".unreadable.2", ... when copies
  // kept earlier hold that name: none is ever replaced). Main thread.
  void Save(const ObjPlayer* record);
  // The path of the main copy: the save folder, "/", "SaveData_1" (for log lines).
  std::string GetSaveDataPath() const;
  // Changes the password the copies are sealed with (a setting; never logged).
  void SetPassword(std::string password);

  // Suffix of a copy kept aside because it could not be read.
  static constexpr const char* kUnreadableSuffix = ".unreadable";

 private:
  // Moves an unreadable copy aside before it is overwritten; the name it is kept as, or empty.
  std::string KeepUnreadableCopy(const std::string& identifier, bool& failed);
  // One error line: a new game starts because the copies could not be read; says where they lie.
  void TellProgressReset(const std::string& why);
  void RemoveStaleTemporaries();

  // Copies that failed to load this run: the first save moves them aside instead of
  // overwriting what may still be the player's progress (for instance after a password change).
  bool mainUnreadable_ = false;
  bool backupUnreadable_ = false;
};

}  // namespace game
