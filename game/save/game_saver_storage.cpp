#include "game/save/game_saver_storage.h"

#include <optional>
#include <utility>

#include "engine/assets/save_package.h"
#include "engine/base/one_line.h"
#include "game/framework/composite_format.h"
#include "game/framework/debugger.h"
#include "game/framework/game_notice.h"
#include "game/framework/game_texts.h"
#include "game/save/game_saver_constant.h"

namespace game {
namespace {

using engine::SavePackage;

// One copy, its outcome logged: the record, nothing when the copy is missing, or the error.
engine::SaveLoad<ObjPlayer> LoadCopy(const std::string& identifier, const char* okLine,
                                     const char* failLine) {
  engine::SaveLoad<ObjPlayer> loaded = SavePackage::Load<ObjPlayer>(identifier);
  if (!loaded)
    BV::Debugger::LogError(failLine, loaded.error());
  else if (loaded->has_value())
    BV::Debugger::LogDebug(okLine);
  return loaded;
}

engine::Status SaveCopy(const std::string& identifier, const ObjPlayer& record,
                        const char* okLine, const char* failLine) {
  engine::Status written = SavePackage::Save(identifier, record);
  if (written)
    BV::Debugger::LogDebug(okLine);
  else
    BV::Debugger::LogError(failLine, written.error());
  return written;
}

}  // namespace

void GameSaverStorage::Init() {
  // Logged before the settings change, so this path uses whatever location was set until now; the
  // closing log line shows the one in force.
  BV::Debugger::LogDebug("[Brenvo] 开始初始化存档数据，保存存档路径为:{0}", GetSaveDataPath());
  engine::SaveSettings& settings = SavePackage::Settings();
  settings.logErrors = true;
  settings.encode = true;
  settings.location = engine::SaveLocation::PersistentDataPath;
  BV::Debugger::LogDebug("[Brenvo] 初始化存档数据完成，保存存档路径为:{0}", GetSaveDataPath());
}

ObjPlayer GameSaverStorage::Load() {
  BV::Debugger::LogDebug("[Brenvo] 开始加载存档......");
  RemoveStaleTemporaries();
  engine::SaveLoad<ObjPlayer> main = LoadCopy(
      GameSaverConstant::g_identifier, "[Brenvo] 加载主存档成功", "[Brenvo] 加载主存档失败:{0}");
  mainUnreadable_ = !main;
  std::string why = main.error();  // the last fault met, for the line a reset writes
  std::optional<ObjPlayer> record = main ? std::move(*main) : std::nullopt;
  if (!record) {
    engine::SaveLoad<ObjPlayer> backup =
        LoadCopy(GameSaverConstant::g_identifierBackUp, "[Brenvo] 加载备份存档成功",
                 "[Brenvo] 加载备份存档失败:{0}");
    backupUnreadable_ = !backup;
    if (backup)
      record = std::move(*backup);
    else
      why = backup.error();
  }
  if (!record) {
    record.emplace();
    if (mainUnreadable_ || backupUnreadable_)
      TellProgressReset(why);
    else
      BV::Debugger::LogDebug("[Brenvo] 没有存档，创建一份新的存档");
  }
  BV::Debugger::LogDebug("[Brenvo] 加载存档结束.");
  return std::move(*record);
}

void GameSaverStorage::Save(const ObjPlayer* record) {
  BV::Debugger::LogDebug("[Brenvo] 开始保存存档......");
  if (!record) {
    BV::Debugger::LogError("[Brenvo] 保存存档失败:objPlayer为空，objPlayer == null:{0}", "True");
    return;
  }
  KeepUnreadableCopy(GameSaverConstant::g_identifier, mainUnreadable_);
  const engine::Status main = SaveCopy(GameSaverConstant::g_identifier, *record,
                                       "[Brenvo] 保存主存档成功", "[Brenvo] 保存主存档失败!!!!:{0}");
  if (!main) {
    // Told on screen and counted; the next save point tries again.
    BV::GameNotice::Show("save",
                         BV::CompositeFormat(BV::GameTexts::kProgressNotSaved, main.error()));
    return;
  }
  BV::GameNotice::Hide("save");
  KeepUnreadableCopy(GameSaverConstant::g_identifierBackUp, backupUnreadable_);
  // A backup that fails is logged; the main copy holds the progress until the next save.
  (void)SaveCopy(GameSaverConstant::g_identifierBackUp, *record, "[Brenvo] 保存备份存档成功",
                 "[Brenvo] 保存备份存档失败!!!!:{0}");
}

std::string GameSaverStorage::KeepUnreadableCopy(const std::string& identifier, bool& failed) {
  if (!failed) return {};
  engine::Result<std::string> moved =
      SavePackage::SetAside(identifier, kUnreadableSuffix, SavePackage::Settings());
  // When the move fails the write goes ahead: the game's current state matters more than a
  // copy nobody can read.
  if (!moved) return {};
  failed = false;
  BV::Debugger::LogDebug("[Brenvo] kept the unreadable copy as {0}", *moved);
  return std::move(moved).value();
}

void GameSaverStorage::TellProgressReset(const std::string& why) {
  // The unreadable copies are moved aside now, so the line can say where they lie.
  std::string kept;
  for (auto [identifier, failed] :
       {std::pair{&GameSaverConstant::g_identifier, &mainUnreadable_},
        std::pair{&GameSaverConstant::g_identifierBackUp, &backupUnreadable_}}) {
    const std::string name = KeepUnreadableCopy(*identifier, *failed);
    if (!name.empty()) kept += (kept.empty() ? "" : " and ") + name;
  }
  const std::string folder = SavePackage::Folder(SavePackage::Settings().location).string();
  BV::Debugger::LogError("[Brenvo] " + engine::OneLine(BV::CompositeFormat(
      BV::GameTexts::kProgressReset, why,
      kept.empty() ? std::string("nothing (they could not be moved)") : kept + " in " + folder)));
}

void GameSaverStorage::RemoveStaleTemporaries() {
  // Nothing writes a copy while it is being loaded, so every temporary file of a copy is left
  // over from a write that was cut short (the process ended between creating it and the rename).
  for (const std::string* identifier :
       {&GameSaverConstant::g_identifier, &GameSaverConstant::g_identifierBackUp}) {
    int removed = SavePackage::RemoveStaleTemporaries(*identifier, SavePackage::Settings());
    if (removed > 0)
      BV::Debugger::LogDebug("[Brenvo] removed {0} unfinished writes of {1}", removed, *identifier);
  }
}

std::string GameSaverStorage::GetSaveDataPath() const {
  return SavePackage::Folder(SavePackage::Settings().location).string() + "/" +
         GameSaverConstant::g_identifier;
}

void GameSaverStorage::SetPassword(std::string password) {
  // Settings are shared by both copies, so the new password applies to the next load or write of
  // either one.
  SavePackage::Settings().password = std::move(password);
}

}  // namespace game
