#pragma once
// The game state machine of the start-up flow: one state, changed by the panels' buttons and by
// every level load. Each change logs, reports to analytics and is broadcast through the event
// hub, synchronously, so the panels show and hide inside the call.
#include "game/flow/e_game_state.h"
#include "game/framework/persistent_singleton.h"

namespace game {

class GameController : public BV::PersistentSingleton<GameController> {
 public:
  static constexpr const char* kTypeName = "GameController";

  EGameState GameState() const { return m_gameState; }
  bool IsPlaying() const { return m_gameState == EGameState::GamePlaying; }
  bool IsGameOver() const {
    return m_gameState == EGameState::GameWin || m_gameState == EGameState::GameLose;
  }

  // Runs the transition of `state` (GamePrepare .. Shop); None and values outside the
  // enumeration do nothing. Costs the listeners of the state's event, which run inside this
  // call. Main thread.
  void ChangeState(EGameState state);
  // ChangeState on the game controller when one exists (a level opened on its own has none).
  static void ChangeStateIfRunning(EGameState state);

  // The five transitions: debug line, state store (with its line on a real change), analytics
  // report, event. Steps other than the store run even when the state is unchanged.
  void GamePrepare();
  void GamePlaying();
  void GameWin();
  void GameLose();
  void Shop();

  // Stores `nextState`, logging the change; the same state again does nothing. O(1).
  void UpdateState(EGameState nextState);

  // The controller of this run when one exists, without creating it (the level scene's entry
  // check, the movement gate and per-frame checks use this). O(1): a controller notes itself
  // when it wakes, so a level opened on its own is not searched every frame.
  static GameController* Existing();

  // Notes this controller as the run's.
  void Awake() override;
  // Forgets it again.
  void OnDestroy() override;

  template <class F>
  static void Describe(F&) {}
  bool WantsUpdates() const override { return false; }

 private:
  void Enter(EGameState state, const char* debugLine);
  // The analytics report of entering `state`, with the current level's INDEX (0 without one).
  static void Report(EGameState state);

  EGameState m_gameState = EGameState::None;
};

}  // namespace game
