/*
 * Detects income by comparing the gold balance between frames, so no earning code has to call it.
 * A rise goes to Show, which extends the newest popup or launches another; the pool then ages the
 * popups and hands each pose its progress.
 */
#include "game/flow/cash_popup.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/world_label.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/economy/gold_manager.h"

namespace game {
namespace {
constexpr int kPopups = 4;
}

std::int64_t CashPopup::Gold() {
  GameManager* gm = GameManager::Instance();
  GoldManager* gold = gm ? gm->GetGoldManager() : nullptr;
  return gold ? gold->NowMoney() : -1;
}

void CashPopup::Start() {
  popups_.Create(transform(), kPopups, "CashPopup", [this](engine::GameObject& go) {
    auto* text = go.AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    go.AddComponent<engine::WorldLabel>();
  });
  // Taken as the baseline, so the opening balance is not announced as a gain.
  lastGold_ = Gold();
}

void CashPopup::LateUpdate() {
  std::int64_t gold = Gold();
  // A previous -1 means there was no counter yet; its first balance is not income.
  if (gold > lastGold_ && lastGold_ >= 0) Show(gold - lastGold_);
  // Follows spending too: 100, 60, 70 shows +10.
  lastGold_ = gold;
  popups_.Advance(engine::Time::deltaTime(), lifeTime,
                  [this](engine::GameObject& go, float s) { Pose(go, s); });
}

void CashPopup::Show(std::int64_t gain) {
  // The newest popup takes the gain while it is young.
  FadingPool::Slot* slot = popups_.Newest();
  if (!slot || slot->age < 0.0f || slot->age >= mergeTime) {
    slot = popups_.Launch();
    if (!slot) return;
    ++started_;
  }
  slot->amount += gain;
  // Restarts the climb, so a run of close gains keeps one popup alive.
  slot->age = 0.0f;
  engine::GameObject* go = slot->object.Get();
  if (!go) return;
  if (auto* text = go->GetComponent<engine::Text>())
    text->text = "+" + std::to_string(slot->amount);
  Pose(*go, 0.0f);
}

void CashPopup::Pose(engine::GameObject& popup, float s) const {
  // Rises fast then settles; fades only over its second half so it can be read.
  float climb = 1.0f - (1.0f - s) * (1.0f - s);
  // Halfway through, climb is 0.75.
  popup.transform()->SetLocalPosition({0.0f, height + rise * climb, 0.0f});
  if (auto* text = popup.GetComponent<engine::Text>()) {
    text->color = color;
    // Full alpha until s = 0.5, half at 0.75, none at 1.
    text->color.a = color.a * std::clamp(2.0f - 2.0f * s, 0.0f, 1.0f);
  }
}

}  // namespace game
