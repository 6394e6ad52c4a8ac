/*
 * Links the state panels to their events and turns button presses into state changes, level loads
 * or coin changes. Panels do not show one another: a press changes the state, and the events they
 * listen to do the showing and hiding. The shop is the exception, as its close button also hides
 * it directly.
 */
#include "game/ui/ui_game_panels.h"

#include "game/flow/game_controller.h"
#include "game/flow/game_level_manager.h"
#include "game/flow/scene_change_controller.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"

namespace game {
namespace {

using BV::EEventType;

// Level loads start a scene change; a second press while one runs (a double tap before the
// panel goes with the old UI scene) would pass the level twice and start a second change.
bool SceneChangeRunning() {
  const SceneChangeController* changer = SceneChangeController::Instance();
  // Without a controller no change counts as running, so the press goes ahead.
  return changer && changer->IsChanging();
}

}  // namespace

void ChangeCoins(std::int32_t amount) {
  GameSaver& saver = GameSaver::Instance();
  saver.Load();
  ObjBag& bag = saver.Record().bag;
  // A save without coins gets an item at zero first, so the lookups below have something to find.
  if (!bag.GetItem(GameConsts::Coin)) bag.CreateItem(GameConsts::Coin, 0);
  if (amount >= 0) {
    bag.GetItem(GameConsts::Coin)->Add(amount);
  } else {
    // Reduce takes a size, so -500 becomes Reduce(500).
    bag.GetItem(GameConsts::Coin)->Reduce(-amount);
  }
}

void UIGamePrepare::Start() {
  ListenToPlayStates(EEventType::Game_Prepare);
  OnClick(m_startBtn, [] { GameController::ChangeStateIfRunning(EGameState::GamePlaying); });
  OnClick(m_shopBtn, [] { GameController::ChangeStateIfRunning(EGameState::Shop); });
}

void UIGamePlaying::Start() {
  ListenToPlayStates(EEventType::Game_Playing);
  OnClick(m_winBtn, [] { GameController::ChangeStateIfRunning(EGameState::GameWin); });
  OnClick(m_loseBtn, [] { GameController::ChangeStateIfRunning(EGameState::GameLose); });
  OnClick(m_addCoinBtn, [] { ChangeCoins(2000); });
  OnClick(m_reduceCoinBtn, [] { ChangeCoins(-500); });
}

void UIGameWin::Start() {
  ListenToPlayStates(EEventType::Game_Win);
  OnClick(m_nextBtn, [] {
    // Checked at the press, not in Start, because the change may begin at any time while the panel
    // is up.
    if (SceneChangeRunning()) return;
    if (GameLevelManager* levels = GameLevelManager::Instance()) levels->UnlockLevel();
  });
}

void UIGameLose::Start() {
  ListenToPlayStates(EEventType::Game_Lose);
  OnClick(m_restartBtn, [] {
    if (SceneChangeRunning()) return;
    if (GameLevelManager* levels = GameLevelManager::Instance()) levels->LoadCurrentLevel();
  });
}

void UIGameShop::Start() {
  // Only the showing is tied to an event, so the close button must do the hiding.
  Listen(EEventType::System_Shop, true);
  engine::Ref<UIGameShop> self(this);
  OnClick(m_closeBtn, [self] {
    GameController::ChangeStateIfRunning(EGameState::GamePrepare);
    // The handle is read again because the state change ran in between. An OnHided override must
    // accept the null event passed here.
    if (UIGameShop* shop = self.Get()) shop->Hide(nullptr);
  });
}

}  // namespace game
