#include "game/gameplay/economy/upgrade_area.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/character_controller.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/priced_area.h"
#include "game/gameplay/running_level.h"

namespace game {
namespace {
bool IsPlayer(const engine::Collider* other) {
  return other && other->gameObject() && other->gameObject()->CompareTag("Player");
}

// How far past an edge a pushed player lands, so the mover's bounds no longer touch it
// (overlap tests count touching).
constexpr float kPushClearance = 0.05f;

const engine::CharacterController* PlayerMover() {
  const RunningLevel* level = RunningLevel::Current();
  Player* player = level ? level->GetPlayer() : nullptr;
  return player ? player->GetComponent<engine::CharacterController>() : nullptr;
}

// The volumes a pushed player must not land on: every shown pad but `self`, and the pads
// under `opened` (switched on right after the push).
std::vector<engine::Bounds> PadsToKeepOff(const UpgradeArea* self, engine::GameObject* opened) {
  std::vector<engine::Bounds> pads;
  auto add = [&](const UpgradeArea* pad) {
    if (pad == self) return;
    if (const auto* volume = pad->GetComponent<engine::Collider>())
      pads.push_back(volume->bounds());
  };
  for (const UpgradeArea* pad : engine::FindObjectsOfType<UpgradeArea>()) add(pad);
  if (opened)
    for (const UpgradeArea* pad : opened->GetComponentsInChildren<UpgradeArea>(true)) add(pad);
  return pads;
}

}  // namespace

std::int32_t UpgradeArea::NowMoney() const {
  const GoldManager* gold = RunningLevel::CurrentGold();
  return gold ? gold->NowMoney() : 0;
}

void UpgradeArea::SetNowMoney(std::int32_t value) {
  if (GoldManager* gold = RunningLevel::CurrentGold()) gold->SetNowMoney(value);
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
  labels_.clear();
  for (engine::WorldLabel* label : gameObject()->GetComponentsInChildren<engine::WorldLabel>(true))
    labels_.emplace_back(label);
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
  InstallLabelZone();
}

void UpgradeArea::InstallLabelZone() {
  TriggerCallBack* zone = labelZone.Get();
  if (!zone) return;
  zone->m_onEnter = [self = engine::Ref<UpgradeArea>(this)](engine::Collider* other) {
    if (UpgradeArea* area = self.Get(); area && IsPlayer(other)) area->FadeLabels(true);
  };
  zone->m_onExit = [self = engine::Ref<UpgradeArea>(this)](engine::Collider* other) {
    if (UpgradeArea* area = self.Get(); area && IsPlayer(other)) area->FadeLabels(false);
  };
}

bool UpgradeArea::PlayerInLabelZone() const {
  const TriggerCallBack* zone = labelZone.Get();
  if (!zone) return PlayerOnArea();
  const engine::CharacterController* mover = PlayerMover();
  const auto* volume = zone->GetComponent<engine::Collider>();
  return mover && volume && volume->bounds().Intersects(mover->bounds());
}

bool UpgradeArea::PlayerOnArea() const {
  const engine::CharacterController* mover = PlayerMover();
  const auto* volume = GetComponent<engine::Collider>();
  return mover && volume && volume->bounds().Intersects(mover->bounds());
}

void UpgradeArea::OnEnable() {
  // A pad switched on under the player (a machine unlocked where the player stands) would
  // otherwise take the gold at once, a purchase the player never chose.
  waitForStepOn_ = PlayerOnArea();
  labelsShown_ = PlayerInLabelZone() ? std::clamp(labelAlphaUnderPlayer, 0.0f, 1.0f) : 1.0f;
  ApplyLabelsShown();
}

void UpgradeArea::OnPlayerEnter(engine::Collider* other) {
  if (IsPlayer(other) && !labelZone) FadeLabels(true);
  if (!IsPlayer(other) || waitForStepOn_ || NowMoney() <= 0 || !validDrain_) return;
  StopCoroutine(drain_);  // a second mover of the player entering would otherwise pay twice
  drainStarted_ = true;
  drain_ = StartCoroutine(OnAreaEnter());
}

void UpgradeArea::OnPlayerExit(engine::Collider* other) {
  if (!IsPlayer(other)) return;
  if (!labelZone) FadeLabels(false);
  waitForStepOn_ = false;
  if (!drainStarted_) return;
  engine::Debug::Log("<color=green>-Debug-倒带</color>");
  RewindPayTween();
  StopCoroutine(drain_);
}

engine::Routine UpgradeArea::OnAreaEnter() {
  PlayPayTween();
  while (RestGoldForUnlock() > 0) {
    const std::int32_t gold = NowMoney();
    if (gold < 1) {
      RewindPayTween();
      co_return;
    }
    if (gold >= minusMoneyPerFrame) {
      const std::int32_t step = std::min(minusMoneyPerFrame, RestGoldForUnlock());
      SetNowMoney(gold - step);
      SetRestGoldForUnlock(RestGoldForUnlock() - step);
      RefreshText();
      co_await engine::NextFrame();
    } else {
      // Less than one frame's step left: take it at once; the next pass ends the drain.
      const std::int32_t step = std::min(gold, RestGoldForUnlock());
      SetNowMoney(gold - step);
      SetRestGoldForUnlock(RestGoldForUnlock() - step);
      RefreshText();
    }
  }
  PushPlayerOut();
  // A push that could not clear the area (no mover) must not let the next level be bought
  // without the player stepping off.
  waitForStepOn_ = PlayerOnArea();
  if (upgradeAction) upgradeAction();
  RewindPayTween();
}

void UpgradeArea::PushPlayerOut() {
  const engine::CharacterController* mover = PlayerMover();
  const engine::Collider* volume = GetCollider();
  if (!mover || !volume) return;
  engine::Bounds bounds = mover->bounds();
  const engine::Bounds area = volume->bounds();
  if (!area.Intersects(bounds)) return;
  const PricedArea* pair = unlockArea.Get();
  const std::vector<engine::Bounds> pads =
      PadsToKeepOff(this, pair ? pair->OpensObject() : nullptr);
  // Past the area's smaller-z edge, then past each pad that spot lands on, along -z.
  float edge = area.min().z;
  for (std::size_t tries = 0; tries <= pads.size(); ++tries) {
    bounds.SetCenter(bounds.center() +
                     glm::vec3(0.0f, 0.0f, edge - kPushClearance - bounds.max().z));
    const engine::Bounds* hit = nullptr;
    for (const engine::Bounds& pad : pads)
      if (pad.Intersects(bounds)) hit = &pad;
    if (!hit) break;
    edge = hit->min().z;
  }
  engine::Transform* body = mover->gameObject()->transform();
  const glm::vec3 at = body->position();
  body->SetPosition(glm::vec3(at.x, at.y, at.z + (bounds.center().z - mover->bounds().center().z)));
}

void UpgradeArea::PlayPayTween() {
  if (engine::TweenAnimation* tween = payTween.Get()) tween->Play();
}

void UpgradeArea::RewindPayTween() {
  if (engine::TweenAnimation* tween = payTween.Get()) tween->Rewind();
}

void UpgradeArea::FadeLabels(bool underPlayer) {
  const float target = underPlayer ? std::clamp(labelAlphaUnderPlayer, 0.0f, 1.0f) : 1.0f;
  StopCoroutine(labelFade_);
  if (labelsShown_ == target || labels_.empty()) return;
  labelFade_ = StartCoroutine(FadeLabelsTo(target));
}

engine::Routine UpgradeArea::FadeLabelsTo(float target) {
  // The whole way from 1 to the faded opacity takes labelFadeSeconds; a fade turned back
  // midway takes its share of that.
  const float rate = std::max(1.0f - std::clamp(labelAlphaUnderPlayer, 0.0f, 1.0f), 0.01f) /
                     std::max(labelFadeSeconds, 0.001f);
  while (labelsShown_ != target) {
    const float step = rate * engine::Time::deltaTime();
    labelsShown_ = labelsShown_ < target ? std::min(labelsShown_ + step, target)
                                         : std::max(labelsShown_ - step, target);
    ApplyLabelsShown();
    co_await engine::NextFrame();
  }
}

void UpgradeArea::ApplyLabelsShown() {
  for (const engine::Ref<engine::WorldLabel>& ref : labels_)
    if (engine::WorldLabel* label = ref.Get()) label->shown = labelsShown_;
}

}  // namespace game
