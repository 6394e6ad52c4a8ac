/*
 * Runs the start-up sequence: it looks up the application object by name, records it in a slot
 * tied to the runtime, then sets up the services and asks for the current level. A failed lookup
 * ends the sequence early, with only the notice overlay made. AppObject() reads the same slot back
 * later.
 */
#include "game/setup_game.h"

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "game/flow/game_level_manager.h"
#include "game/framework/composite_format.h"
#include "game/framework/debugger.h"
#include "game/framework/game_notice.h"
#include "game/framework/game_texts.h"
#include "game/services/advertising.h"
#include "game/services/analytics_sdk_manager.h"
#include "game/services/pelago_interface.h"
#include "game/ui/ui_notice.h"

namespace game {
namespace {
// The application object of this run: kept with the runtime, so a new run starts without one.
struct AppObjectSlot : engine::Service {
  explicit AppObjectSlot(engine::Runtime&) {}
  engine::Ref<engine::GameObject> object;
};
}  // namespace

engine::GameObject* SetupGame::AppObject() {
  // Null until Start has created the slot, so asking early is allowed.
  auto* slot = engine::Runtime::Instance().FindService<AppObjectSlot>();
  return slot ? slot->object.Get() : nullptr;
}

void SetupGame::Start() {
  // First of all, so whatever goes wrong below can be read on screen.
  UINotice::Create();
  engine::GameObject* app = engine::GameObject::Find(m_gameObjName);
  // Recorded even when null, so a failed lookup also replaces what an earlier Start stored.
  engine::Runtime::Instance().GetService<AppObjectSlot>().object = app;
  if (!app) {
    BV::Debugger::LogError("[Brenvo] Game Obj {0} is not exist! Exit this game", m_gameObjName);
    BV::GameNotice::Show("start", BV::CompositeFormat(BV::GameTexts::kNoAppObject, m_gameObjName));
    return;
  }
  engine::DontDestroyOnLoad(app);
  engine::Application::SetTargetFrameRate(60);
  // A missing analytics, advertising or level manager skips its own step only; the later ones
  // still run.
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) {
    analytics->SetAccount("", "", "Brenvo", "None");
    analytics->GameStart();
  }
  if (Advertising* advertising = Advertising::Instance()) advertising->Init();
  PelagoInterface::Init();
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
}

}  // namespace game
