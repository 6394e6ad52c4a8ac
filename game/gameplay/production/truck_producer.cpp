/*
 * Runs a machine that turns boxes from its input area into bursts of money bundles. Each frame the
 * input count drives a delayed ready flag. While that is set, the door is held open and an
 * interval timer runs; when it elapses, one box is tweened into the truck and the bundles are
 * queued as delayed calls. A routine per box destroys it after its tween and may then shut the
 * door.
 */
#include "game/gameplay/production/truck_producer.h"

#include "engine/core/destroy.h"
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/money_rotate.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "game/gameplay/running_level.h"

namespace game {

// Move and shrink share one duration and ease, so a caller that waits on the returned move has
// waited out the shrink as well. Without a loading point the target is the box's own position, and
// it shrinks on the spot. Both tweens are linked to the box and die if it is disabled.
engine::Tween BoxIntoTruckData::DoIntoTruck(engine::Transform* box) const {
  glm::vec3 target = intoPositionTF ? intoPositionTF->position() : box->position();
  engine::Tween move = engine::TweenManager::Get()
                           .DoMove(box, target, intoDuration)
                           .SetEase(ease)
                           .SetLink(box->gameObject(), engine::LinkBehaviour::KillOnDisable);
  engine::TweenManager::Get()
      .DoScale(box, glm::vec3(0.0f), intoDuration)
      .SetEase(ease)
      .SetLink(box->gameObject(), engine::LinkBehaviour::KillOnDisable);
  return move;
}

void TruckProducer::Start() {
  Producer::Start();  // the base hook: repair the table, load level 0, wire the areas
  RefreshInputAreaText();
  if (ProducerManager* pm = CurrentProducerManager()) pm->Add(this);
}

void TruckProducer::InitProperties() {
  Producer::InitProperties();
  SetKinds(EProducerType::Truck, ECollectableItemType::Boxes, ECollectableItemType::Money);
  WireArea(inputArea.Get(), ECollectableItemType::Boxes);
  WireArea(outputArea.Get(), ECollectableItemType::Money);
}

void TruckProducer::Update() {
  // Runs first so that an emptied input clears hasInput_ before production is considered in the
  // same frame.
  CheckInputState();
  ProducePackagesOverTime();
}

void TruckProducer::CheckInputState() {
  if (NowInputAreaCount() > 0) {
    if (inputEmptyParticle) inputEmptyParticle->SetActive(false);
    // The delayed call holds a handle instead of a bare this, and does nothing if the truck is
    // gone when it fires.
    engine::Ref<TruckProducer> self(this);
    Invoke(
        [self] {
          if (self) self->hasInput_ = true;
        },
        waitTimeAtInputArea);
  } else {
    if (inputEmptyParticle) inputEmptyParticle->SetActive(true);
    hasInput_ = false;
  }
}

void TruckProducer::SetDoorOpen(bool open) {
  if (truckDoorAnimator) truckDoorAnimator->SetBool("IsOpen", open);
}

void TruckProducer::ProducePackagesOverTime() {
  if (!hasInput_) return;
  SetDoorOpen(true);
  if (!AdvanceInterval(engine::Time::deltaTime())) return;
  ConsumeOnePackage();
  engine::Ref<TruckProducer> self(this);
  // Bundles start one interval after the box is taken, then follow at splashInterval: with 5
  // bundles and 0.1 s they come at the interval plus 0, 0.1, 0.2, 0.3 and 0.4 s.
  for (std::int32_t i = 0; i < splashMoneyData.bundleCount; ++i)
    Invoke(
        [self] {
          if (self) self->ProduceOneBundleCash();
        },
        ProduceInterval() + splashMoneyData.splashInterval * float(i));
}

// For example, 5 bundles at a cash value of 10 give 50; without a running level's gold manager the
// answer is 0.
std::int32_t TruckProducer::GoldPerInput() const {
  const GoldManager* gold = RunningLevel::CurrentGold();
  return gold ? splashMoneyData.bundleCount * gold->CashValue() : 0;
}

void TruckProducer::ConsumeOnePackage() {
  ForInputTakeOut();
  auto& list = InputAreaItemList();
  if (list.empty()) return;
  // Copied out before pop_back, which destroys the list's own entry. An entry whose object is
  // already gone is still removed and noted as taken, but gets no tween.
  engine::Ref<engine::GameObject> box = list.back();
  list.pop_back();
  NoteTaken();
  if (!box) return;
  engine::Tween move = boxIntoTruckData.DoIntoTruck(box->transform());
  StartCoroutine(WaitAndKill(this, box, move));
}

engine::Routine TruckProducer::WaitAndKill(TruckProducer* self, engine::Ref<engine::GameObject> box,
                                           engine::Tween move) {
  co_await move.WaitForCompletion();
  if (box) engine::Destroy(box.Get());
  // Boxes may have arrived during the tween, so the door closes only if the input is empty now,
  // and a second later.
  if (self->NowInputAreaCount() <= 0) {
    co_await engine::WaitForSeconds(1.0f);
    self->SetDoorOpen(false);
  }
}

void TruckProducer::ProduceOneBundleCash() {
  engine::GameObject* templ = finalPart.Get();
  if (!templ) return;
  // Made straight under the goods container: a copy made as a root would land in whichever
  // scene is active (the loading scene while levels change) and outlive the level there.
  const RunningLevel* level = RunningLevel::Current();
  TemplateObjectManager* container = level ? level->GetTemplateObjectManager() : nullptr;
  engine::GameObject* bundle = engine::Instantiate(
      templ, templ->transform()->position(), templ->transform()->localRotation(),
      container ? container->transform() : templ->transform()->parent());
  NoteMade();
  // Sideways speed is random in both directions, so with initSpeedX at 1 a bundle drifts between
  // -1 and 1 along X while rising at initSpeedY.
  float s = engine::Random::Range(-splashMoneyDataNew.initSpeedX, splashMoneyDataNew.initSpeedX);
  if (auto* body = bundle->GetComponent<engine::Rigidbody>())
    body->velocity = glm::vec3(0, 1, 0) * splashMoneyDataNew.initSpeedY + glm::vec3(1, 0, 0) * s;
  bundle->AddComponent<MoneyRotate>();
  if (auto* item = bundle->GetComponent<CollectableItem>())
    item->SetCollectableItemType(outputArea ? outputArea->CollectableItemType()
                                            : ECollectableItemType::Money);
  else
    engine::Debug::LogError("零件缺少CollectableItem组件");
  bundle->SetActive(true);
  if (truckExpandAnimator) truckExpandAnimator->SetTrigger("Do");
}

}  // namespace game
