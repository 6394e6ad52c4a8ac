/*
 * Turns the engine's quit and pause callbacks into calls to GameSaver::Save, with log lines around
 * them. Nothing here remembers an earlier save, so quitting after a pause saves again.
 */
#include "game/save/game_saver_application.h"

#include "engine/assets/fields.h"
#include "game/framework/debugger.h"
#include "game/save/game_saver.h"

namespace game {
namespace {

// The flag as the game's log lines have always shown it.
const char* FlagText(bool flag) {
  return flag ? "True" : "False";
}

}  // namespace

void GameSaverApplication::OnApplicationQuit() {
  BV::Debugger::Log("[Brenvo] 开始游戏退出存档......");
  GameSaver::Instance().Save();
  // Save returns no result, so this line shows only that the call came back, not that a copy was
  // written.
  BV::Debugger::Log("[Brenvo] 游戏退出存档结束.");
}

void GameSaverApplication::OnApplicationPause(bool paused) {
  // The value logged after "focus" is `paused` itself: True means the game is going into the
  // pause.
  BV::Debugger::Log("[Brenvo] 开始游戏暂停存档...... focus ={0}", FlagText(paused));
  if (paused) {
    GameSaver::Instance().Save();
    BV::Debugger::Log("[Brenvo] 游戏暂停存档结束. focus ={0}", FlagText(paused));
  } else {
    BV::Debugger::Log("[Brenvo] 游戏暂停存档失败. focus ={0}", FlagText(paused));
  }
}

void RegisterSaveComponents() {
  engine::ComponentRegistry::Instance().Register<GameSaverApplication>();
}

}  // namespace game
