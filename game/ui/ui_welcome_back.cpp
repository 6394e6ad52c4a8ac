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
  if (shown == root->activeSelf()) return;
  if (shown) {
    Open();
  } else {
    root->SetActive(false);
  }
}

void UIWelcomeBack::Open() {
  const LevelProgressKeeper* keeper = Keeper();
  if (engine::Text* time = m_timeTxt.Get())
    time->text = "Away for " + BV::TimeHelper::TimeToString(keeper->AwaySeconds());
  if (engine::Text* gold = m_goldTxt.Get()) gold->text = "+" + std::to_string(keeper->AwayGold());
  m_uiRoot->SetActive(true);
}

}  // namespace game
