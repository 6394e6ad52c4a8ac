/*
 * Moves gold from the level's counter into the PricedArea on the same object while the player
 * stands in the trigger. Start installs the enter and exit callbacks; entering starts the
 * OnAreaEnter routine and leaving stops it. The remaining price is kept in the pair, not here, so
 * a stopped drain resumes from what is left. Completion runs the pair's upgradeAction, which may
 * set a new price or deactivate this object.
 */
#include "game/gameplay/economy/upgrade_area.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/character_controller.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/priced_area.h"

namespace game {
namespace {
bool IsPlayer(const engine::Collider* other) {
  return other && other->gameObject() && other->gameObject()->CompareTag("Player");
}

}  // namespace

std::int32_t UpgradeArea::NowMoney() const {
  const GoldManager* gold = GameManager::CurrentGold();
  return gold ? gold->NowMoney() : 0;
}

void UpgradeArea::SetNowMoney(std::int32_t value) {
  if (GoldManager* gold = GameManager::CurrentGold()) gold->SetNowMoney(value);
}

std::int32_t UpgradeArea::RestGoldForUnlock() const {
  const PricedArea* pair = unlockArea.Get();
  return pair ? pair->RestGoldForUnlock() : 0;
}

void UpgradeArea::SetRestGoldForUnlock(std::int32_t value) {
  if (PricedArea* pair = unlockArea.Get()) pair->SetRestGoldForUnlock(value);
}

void UpgradeArea::RefreshText() {
  if (engine::Text* label = tMP_Text.Get()) label->text = std::to_string(RestGoldForUnlock());
}

void UpgradeArea::Awake() {
  unlockArea = GetComponent<PricedArea>();
}

void UpgradeArea::Start() {
  TriggerCallBackStart();
  if (minusMoneyPerFrame <= 0) {
    const engine::GameObject* parent = gameObject()->parent();
    engine::Debug::LogError((parent ? parent->name() : gameObject()->name()) +
                            "升级区每帧减钱<=0，请检查数据设置");
    // A drain without a positive step would never finish (or would pay the player): this
    // area takes no gold at all.
    validDrain_ = false;
  }
  unlockArea = GetComponent<PricedArea>();
  m_onEnter = [self = engine::Ref<UpgradeArea>(this)](engine::Collider* other) {
    if (UpgradeArea* area = self.Get()) area->OnPlayerEnter(other);
  };
  m_onExit = [self = engine::Ref<UpgradeArea>(this)](engine::Collider* other) {
    if (UpgradeArea* area = self.Get()) area->OnPlayerExit(other);
  };
}

void UpgradeArea::OnPlayerEnter(engine::Collider* other) {
  // With no gold the drain is not started, and gold earned while standing here does not start it;
  // the player has to enter again.
  if (!IsPlayer(other) || NowMoney() <= 0 || !validDrain_) return;
  StopCoroutine(drain_);  // a second mover of the player entering would otherwise pay twice
  drainStarted_ = true;
  drain_ = StartCoroutine(OnAreaEnter());
}

void UpgradeArea::OnPlayerExit(engine::Collider* other) {
  if (!IsPlayer(other) || !drainStarted_) return;
  engine::Debug::Log("<color=green>-Debug-倒带</color>");
  // Rewound here because stopping the routine skips the rewinds inside it.
  RewindPayTween();
  StopCoroutine(drain_);
}

engine::Routine UpgradeArea::OnAreaEnter() {
  PlayPayTween();
  // Gold and price are read anew on each pass, so changes made elsewhere between frames count. A
  // price already at 0 skips the loop and completes at once.
  while (RestGoldForUnlock() > 0) {
    const std::int32_t gold = NowMoney();
    if (gold < 1) {
      RewindPayTween();
      co_return;
    }
    if (gold >= minusMoneyPerFrame) {
      // The cap keeps the price from going below 0: with a step of 10 and 12 left, the payments
      // are 10 and then 2.
      const std::int32_t step = std::min(minusMoneyPerFrame, RestGoldForUnlock());
      SetNowMoney(gold - step);
      SetRestGoldForUnlock(RestGoldForUnlock() - step);
      RefreshText();
      co_await engine::NextFrame();
    } else {
      // Less than one frame's step left: take it at once; the next pass ends the drain.
      const std::int32_t step = std::min(gold, RestGoldForUnlock());
      // With a step of 10, 7 gold and 25 left, this pays 7 and the next pass finds no gold and
      // quits with 18 still owed. With only 5 left it pays 5, and the area completes.
      SetNowMoney(gold - step);
      SetRestGoldForUnlock(RestGoldForUnlock() - step);
      RefreshText();
    }
  }
  // The push comes before the action, which may deactivate this area. The loop is already over, so
  // a new price set by the action is not drained until another enter starts a new routine.
  PushPlayerOut();
  if (upgradeAction) upgradeAction();
  RewindPayTween();
}

void UpgradeArea::PushPlayerOut() {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->GetPlayer() : nullptr;
  const engine::Collider* volume = GetCollider();
  if (!player || !volume) return;
  const auto* mover = player->GetComponent<engine::CharacterController>();
  if (!mover) return;
  const engine::Bounds area = volume->bounds();
  if (!area.Intersects(mover->bounds())) return;
  engine::Transform* body = player->transform();
  const glm::vec3 at = body->position();
  // Only z changes. An area at z 5 with a z extent of 2 puts the player at z 3.
  body->SetPosition(glm::vec3(at.x, at.y, transform()->position().z - area.extents().z));
}

void UpgradeArea::PlayPayTween() {
  if (engine::TweenAnimation* tween = payTween.Get()) tween->Play();
}

void UpgradeArea::RewindPayTween() {
  if (engine::TweenAnimation* tween = payTween.Get()) tween->Rewind();
}

}  // namespace game
