/*
 * Runs the game's state machine: the public transitions all go through Enter, which logs, stores
 * the state, reports it to analytics and raises the matching event, in that order. ChangeState
 * merely picks the transition for a value. Separately, a service owned by the run remembers the
 * controller that woke, and Existing answers from it without a search.
 */
#include "game/flow/game_controller.h"

#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/service.h"
#include "game/flow/game_level_manager.h"
#include "game/framework/debugger.h"
#include "game/framework/event_manager.h"
#include "game/framework/game_event.h"
#include "game/services/analytics_sdk_manager.h"
#include "game/gameplay/game_sounds.h"

namespace game {

void GameController::ChangeStateIfRunning(EGameState state) {
  if (GameController* controller = Instance()) controller->ChangeState(state);
}

void GameController::ChangeState(EGameState state) {
  switch (state) {
    case EGameState::GamePrepare:
      GamePrepare();
      return;
    case EGameState::GamePlaying:
      GamePlaying();
      return;
    case EGameState::GameWin:
      GameWin();
      return;
    case EGameState::GameLose:
      GameLose();
      return;
    case EGameState::Shop:
      Shop();
      return;
    case EGameState::None:
      return;
  }
}

void GameController::GamePrepare() {
  Enter(EGameState::GamePrepare, "[Brenvo] GameController.GamePrepare()  游戏准备");
}
void GameController::GamePlaying() {
  Enter(EGameState::GamePlaying, "[Brenvo] GameController.GamePlaying()  游戏开始");
}
void GameController::GameWin() {
  Enter(EGameState::GameWin, "[Brenvo] GameController.GameWin()  游戏胜利");
  // Plays after Enter returns, so the listeners of the win event have already run. Entering
  // GameWin twice plays it twice, since Enter does not stop on an unchanged state.
  sounds::Play(sounds::kWin);
}
void GameController::GameLose() {
  Enter(EGameState::GameLose, "[Brenvo] GameController.GameLose()  游戏失败");
}
void GameController::Shop() {
  Enter(EGameState::Shop, "[Brenvo] GameController.Shop()  游戏商城");
}

void GameController::UpdateState(EGameState nextState) {
  if (nextState == m_gameState) return;
  // Logged before the store, while m_gameState still holds the state being left.
  BV::Debugger::Log("[Brenvo] GameController.UpdateState()  CurState = {0}  NextState = {1}",
                    ToString(m_gameState), ToString(nextState));
  m_gameState = nextState;
}

namespace {
// The controller that woke in this run (a run has its own services).
struct AwakeController : engine::Service {
  explicit AwakeController(engine::Runtime& /*runtime*/) {}
  engine::Ref<GameController> controller;
};
}  // namespace

void GameController::Awake() {
  PersistentSingleton::Awake();
  auto& awake = engine::Runtime::Instance().GetService<AwakeController>();
  // The first controller to wake keeps the place; a later one does not replace it while the first
  // is alive.
  if (!awake.controller) awake.controller = this;
}

void GameController::OnDestroy() {
  if (auto* awake = engine::Runtime::Instance().FindService<AwakeController>())
    if (awake->controller.Get() == this) awake->controller.Reset();
  PersistentSingleton::OnDestroy();
}

GameController* GameController::Existing() {
  if (ShuttingDown()) return nullptr;
  const auto* awake = engine::Runtime::Instance().FindService<AwakeController>();
  GameController* controller = awake ? awake->controller.Get() : nullptr;
  // A disabled or inactive controller counts as none, so callers then behave as in a level opened
  // on its own.
  return controller && controller->isActiveAndEnabled() ? controller : nullptr;
}

void GameController::Report(EGameState state) {
  // Preparing has no report, so it leaves before analytics or the level manager is asked for.
  if (state == EGameState::GamePrepare) return;
  AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance();
  if (!analytics) return;
  const GameLevelManager* levels = GameLevelManager::Instance();
  const std::int32_t index = levels ? levels->GetCurLevelIdx() : 0;
  switch (state) {
    case EGameState::GamePlaying:
      analytics->LevelStart(index);
      break;
    case EGameState::GameWin:
      analytics->LevelComplete(index, 0);
      break;
    case EGameState::GameLose:
      analytics->LevelFail(index);
      break;
    case EGameState::Shop:
      analytics->ShopOpen();
      break;
    default:
      break;
  }
}

void GameController::Enter(EGameState state, const char* debugLine) {
  BV::Debugger::LogDebug(debugLine);
  // The state is stored before the event goes out, so a listener that reads GameState sees the new
  // one. The event comes last because a listener may change the state again inside this call; by
  // then this state's log and report are done.
  UpdateState(state);
  Report(state);
  if (BV::EventManager* events = BV::EventManager::Instance())
    events->TriggerEvent(BV::GameEvent(EventOf(state)));
}

}  // namespace game
