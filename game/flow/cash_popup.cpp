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
  for (int i = 0; i < kPopups; ++i) {
    engine::GameObject* go = engine::GameObject::Create("CashPopup");
    go->transform()->SetParent(transform(), false);
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    go->AddComponent<engine::WorldLabel>();
    go->SetActive(false);
    popups_.push_back({go});
  }
  lastGold_ = Gold();
}

void CashPopup::LateUpdate() {
  std::int64_t gold = Gold();
  if (gold > lastGold_ && lastGold_ >= 0) Show(gold - lastGold_);
  lastGold_ = gold;
  float dt = engine::Time::deltaTime();
  for (Popup& p : popups_)
    if (p.age >= 0.0f) Advance(p, dt);
}

void CashPopup::Show(std::int64_t gain) {
  if (popups_.empty()) return;
  // The newest popup takes the gain while it is young.
  Popup& newest = popups_[(next_ + popups_.size() - 1) % popups_.size()];
  bool merge = newest.age >= 0.0f && newest.age < mergeTime;
  Popup& p = merge ? newest : popups_[next_];
  if (!merge) {
    next_ = (next_ + 1) % popups_.size();
    p.amount = 0;
    ++started_;
  }
  p.amount += gain;
  p.age = 0.0f;
  engine::GameObject* go = p.object.Get();
  if (!go) return;
  go->SetActive(true);
  if (auto* text = go->GetComponent<engine::Text>()) text->text = "+" + std::to_string(p.amount);
  Advance(p, 0.0f);
}

void CashPopup::Advance(Popup& p, float dt) {
  engine::GameObject* go = p.object.Get();
  if (!go) return;
  p.age += dt;
  float life = std::max(lifeTime, 0.05f);
  float s = std::min(p.age / life, 1.0f);
  if (s >= 1.0f) {
    p.age = -1.0f;
    go->SetActive(false);
    return;
  }
  // Rises fast then settles; fades only over its second half so it can be read.
  float climb = 1.0f - (1.0f - s) * (1.0f - s);
  go->transform()->SetLocalPosition({0.0f, height + rise * climb, 0.0f});
  if (auto* text = go->GetComponent<engine::Text>()) {
    text->color = color;
    text->color.a = color.a * std::clamp(2.0f - 2.0f * s, 0.0f, 1.0f);
  }
}

}  // namespace game
