#include "game/ui/ui_welcome_back.h"

#include <string>

#include "game/flow/level_progress_keeper.h"
#include "game/framework/time_helper.h"

namespace game {
namespace {

// The keeper of the start-up flow (the UI scene is loaded only there). O(1) once found.
LevelProgressKeeper* Keeper() {
  return LevelProgressKeeper::Instance();
}

}  // namespace

void UIWelcomeBack::Start() {
  OnClick(m_collectBtn, [] {
    if (LevelProgressKeeper* keeper = Keeper()) keeper->CollectAway();
  });
}

void UIWelcomeBack::Update() {
  engine::GameObject* root = m_uiRoot.Get();
  if (!root) return;
  const LevelProgressKeeper* keeper = Keeper();
  const bool shown = keeper && keeper->AwayShown();
  if (!shown) {
    if (root->activeSelf()) root->SetActive(false);
    return;
  }
  // A resume while the card is open may add to what waits: the labels follow.
  if (!root->activeSelf() || keeper->AwayGold() != shownGold_) Open();
}

void UIWelcomeBack::Open() {
  const LevelProgressKeeper* keeper = Keeper();
  if (engine::Text* time = m_timeTxt.Get())
    time->text = "Away for " + BV::TimeHelper::TimeToString(keeper->AwaySeconds());
  shownGold_ = keeper->AwayGold();
  if (engine::Text* gold = m_goldTxt.Get()) gold->text = "+" + std::to_string(shownGold_);
  if (!m_uiRoot->activeSelf()) m_uiRoot->SetActive(true);
}

}  // namespace game
