/*
 * Lets a carrier, the player or a worker, take goods from a producer's output area and put them
 * into an input area. Contacts arrive in JudgeCollider, which checks the tag and the carrier's job
 * and then starts one of two coroutines, WaitForLoad or WaitForUnload. Both work on
 * collectedItemList, a stack whose back is the top good, and both test their conditions again on
 * each round. JudgeCollider starts no taking while putting runs, and putting that gets under way
 * stops the taking.
 */
#include "game/gameplay/carry/collector.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/destroy.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/carry/put_tween.h"
#include "game/gameplay/carry/sway_boxes.h"
#include "game/gameplay/carry/universal_animator.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/money_collector.h"
#include "game/gameplay/game_sounds.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/collecting_area.h"
#include "game/gameplay/production/item_types.h"
#include "game/gameplay/production/producer.h"
#include "game/gameplay/production/stack_data.h"
#include "game/gameplay/running_level.h"

namespace game {
namespace {
std::string PositionText(const glm::vec3& p) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

// Stops whatever flight a good is in before it starts a new one.
void KillTweens(engine::GameObject* go) {
  engine::TweenManager::Get().KillAll(go);
}
}  // namespace

glm::vec3 RandomOffsetData::GetRamdomResult() const {
  const float x = engine::Random::Range(miniOffsetX, maxOffsetX);
  const float z = engine::Random::Range(miniOffsetZ, maxOffsetZ);
  return glm::vec3(x, 0.0f, z);
}

UniversalAnimator* Collector::GetUniversalAnimator() const {
  return universalAnimator.Get();
}
SwayBoxes* Collector::GetSwayBoxes() const {
  return swayBoxes.Get();
}

void Collector::Awake() {
  // Row 0 supplies the starting capacity and upgrade price; an empty table leaves both as they
  // were.
  LoadRow(0);
  universalAnimator = GetComponent<UniversalAnimator>();
  swayBoxes = GetComponent<SwayBoxes>();
  if (SwayBoxes* sway = swayBoxes.Get()) sway->SetCollector(this);
  if (isPlayer)
    if (MoneyCollector* money = moneyCollector.Get()) money->SetCollector(this);
  if (CollectorCollider* own = colliderSelf.Get()) {
    // The listener holds a Ref instead of a bare this and tests it, so a contact reported after
    // this collector is gone does nothing.
    engine::Ref<Collector> self(this);
    own->collectAction.AddListener([self](engine::Collider* other) {
      if (self) self->JudgeCollider(other);
    });
  }
}

// A level outside the table changes nothing, so level, capacity and price always come from the
// same row here.
void Collector::LoadRow(std::int32_t level) {
  if (level < 0 || level >= static_cast<std::int32_t>(collectorDataList.size())) return;
  collectorLevel = level;
  maxCountInHand_ = collectorDataList[level].maxCollectCount;
  goldForUpdate_ = collectorDataList[level].goldForUpdate;
}

void Collector::SetCollectorLevel(std::int32_t level) {
  if (level > MaxLevel() || level < 0) {
    engine::Debug::LogError("收集者等级设置不正确");
    return;
  }
  LoadRow(level);
}

void Collector::Upgrade() {
  if (IsFullLevel()) {
    engine::Debug::LogError("已达到满级，请检测逻辑");
    return;
  }
  SetCollectorLevel(collectorLevel + 1);
}

// Wraps to 0 on reaching putDownCountPerTime, and WaitForUnload reads that 0 as the end of a
// batch. With 3 per time the count runs 1, 2, 0, and the timed pause follows the third good; with
// 1 it follows each good.
void Collector::SetHasPutDownCount(std::int32_t value) {
  hasPutDownCount = value >= putDownCountPerTime ? 0 : value;
}

void Collector::JudgeCollider(engine::Collider* collider) {
  if (!collider) return;
  engine::GameObject* go = collider->gameObject();
  if (go->CompareTag("CollectableItem") && ItemKindOf(go) != ECollectableItemType::Money) return;
  if (go->CompareTag("OutputArea")) {
    CollectingArea* area = go->GetComponent<CollectingArea>();
    if (!area || !JobTakesFrom(area->RootProducer())) return;
    if (!unloadRoutine.IsRunning()) StartTaking(area);
  }
  if (go->CompareTag("InputArea") && !unloadRoutine.IsRunning()) {
    CollectingArea* area = go->GetComponent<CollectingArea>();
    if (area && JobPutsInto(area->RootProducer())) {
      unloadRoutine = StartCoroutine(WaitForUnload(area));
      // Putting works from the list of goods in hand when it starts: a good taken meanwhile
      // would stay in the hand on the input area, so a carrier never takes while it puts. A
      // putting routine that found nothing to put has ended already and stops nothing.
      if (unloadRoutine.IsRunning()) StopTaking();
    }
  }
}

void Collector::StartTaking(CollectingArea* area) {
  // One taking routine at a time: coming back into the same area keeps the running one and
  // its cadence; another area takes over from it.
  if (loadRoutine.IsRunning() && loadArea_.Get() == area) return;
  StopTaking();
  loadArea_ = area;
  // The routine can finish inside StartCoroutine, for example with a full hand. The returned
  // handle then overwrites the empty one the routine stored, which is why the checks ask
  // IsRunning().
  loadRoutine = StartCoroutine(WaitForLoad(area));
}

void Collector::StopTaking() {
  if (loadRoutine.IsRunning()) StopCoroutine(loadRoutine);
  // A stopped coroutine does not reach the clearing at its own end, so the same two fields are
  // cleared here.
  loadRoutine = {};
  loadArea_ = nullptr;
}

// The player may take from anywhere, a worker just from the machine its job names. workerJob is
// called afresh each time, so a changed job counts from the next check on.
bool Collector::JobTakesFrom(const Producer* producer) const {
  if (isPlayer) return true;
  return producer && workerJob && workerJob().takeFrom == producer;
}

bool Collector::JobPutsInto(const Producer* producer) const {
  if (isPlayer) return true;
  return producer && workerJob && workerJob().putInto == producer;
}

// Offers the area's box to JudgeCollider as if it had just been touched, which serves a carrier
// already standing inside. A running routine is left undisturbed.
void Collector::WorkWhereStanding(CollectingArea* area) {
  if (!area || loadRoutine.IsRunning() || unloadRoutine.IsRunning() || !StandsIn(*area)) return;
  if (engine::BoxCollider* box = area->GetBoxCollider()) JudgeCollider(box);
}

// Compares the bounds at the moment of the call and keeps no record of entering or leaving. A
// missing box or own collider counts as standing outside.
bool Collector::StandsIn(const CollectingArea& area) const {
  const engine::BoxCollider* box = area.GetBoxCollider();
  const CollectorCollider* own = colliderSelf.Get();
  const engine::Collider* mine = own ? own->GetCollider() : nullptr;
  return box && mine && box->bounds().Intersects(mine->bounds());
}

// Makes room by destroying goods from the top of the hand, but only if all of them are parts; a
// single good of another kind refuses the whole conversion. With convertCount 4 and 6 parts in
// hand, 4 go and 2 stay.
bool Collector::Convert2Box() {
  if (!convertToBoxData.isUse || collectedItemList.empty()) return false;
  for (const auto& good : collectedItemList)
    if (ItemKindOf(good.Get()) != ECollectableItemType::Parts) return false;
  // A count outside 1..goods in hand would either make no room (and spin the taking loop
  // forever) or reach below the stack; keep it inside.
  const std::int32_t count = std::clamp(convertToBoxData.convertCount, 1, ItemsCountInHand());
  for (std::int32_t i = 0; i < count; ++i) {
    engine::GameObject* good = collectedItemList.back().Get();
    collectedItemList.pop_back();
    // Counted even when the object is already gone, because its entry leaves the hand either way.
    ++givenUp_;
    if (good) engine::Destroy(good);
  }
  return true;
}

// Takes one good per timeInterval until the hand is full, the carrier leaves or its job changes.
// An empty output area does not end it: it looks again each frame. Area and producer are held as
// Refs and tested each round because either may vanish while the routine is suspended.
engine::Routine Collector::WaitForLoad(engine::Ref<CollectingArea> area) {
  engine::Ref<Producer> producer = area ? area->RootProducer() : nullptr;
  for (;;) {
    if (IsHandFull()) {
      if (isPlayer && producer && producer->ProducerType() == EProducerType::Package &&
          Convert2Box())
        continue;
      break;
    }
    if (!area || !producer || !StandsIn(*area) || !JobTakesFrom(producer.Get())) break;
    auto& list = producer->OutputAreaItemList();
    if (producer->NowOutputAreaCount() < 1 || list.empty()) {
      co_await engine::NextFrame();
      continue;
    }
    engine::GameObject* top = list.back().Get();
    const CollectableItem* item = top ? top->GetComponent<CollectableItem>() : nullptr;
    // A good another carrier already took (or a faulty one without an item component) is
    // left alone for this frame; the carrier keeps standing.
    if (!item || item->IsCollected()) {
      co_await engine::NextFrame();
      continue;
    }
    OnCollect(top);
    co_await engine::WaitForSeconds(pickTweenData.timeInterval);
  }
  loadRoutine = {};
  loadArea_ = nullptr;
}

void Collector::OnCollect(engine::GameObject* go) {
  if (!go) return;
  collectedItemList.push_back(go);
  if (CollectableItem* item = go->GetComponent<CollectableItem>()) item->OnCollected();
  // The good's index in the hand picks its anchor: the third good, place 2, goes to sway child 2.
  // Beyond the last child, or without sway boxes, collectedItemParent is used.
  const std::size_t place = collectedItemList.size() - 1;
  engine::Transform* anchor = collectedItemParent.Get();
  if (SwayBoxes* sway = swayBoxes.Get())
    if (place < sway->ChildList().size())
      if (engine::Transform* a = sway->ChildList()[place].Get()) anchor = a;
  go->transform()->SetParent(anchor, true);
  const glm::vec3 offset = randomOffsetData.GetRamdomResult();
  KillTweens(go);
  PlayPutTween(go->transform(), offset, pickTweenData, PutSpace::Local);
  engine::TweenManager::Get()
      .DoLocalRotate(go->transform(), glm::vec3(0.0f, 180.0f, 0.0f), pickTweenData.jumpTime)
      .SetLink(go);
  if (UniversalAnimator* anim = universalAnimator.Get()) anim->IsCarrying(true);
  if (isPlayer) sounds::Play(sounds::kPickUp);
}

engine::Routine Collector::WaitForUnload(engine::Ref<CollectingArea> area) {
  engine::Ref<Producer> producer = area ? area->RootProducer() : nullptr;
  if (!producer) {
    unloadRoutine = {};
    co_return;
  }
  const ECollectableItemType wanted = producer->InputItemType();
  engine::Debug::Log("输入区类型为：" + std::string(ToString(wanted)));
  // Collected once, in hand order, so the back is the matching good nearest the top. A hand of A,
  // B, A at a machine that wants A gives A, A and leaves B in the hand.
  std::vector<engine::Ref<engine::GameObject>> toPut;
  for (const auto& good : collectedItemList) {
    const ECollectableItemType kind = ItemKindOf(good.Get());
    if (kind == wanted) toPut.push_back(good);
    engine::Debug::Log("物品类型为：" + std::string(ToString(kind)));
  }
  const std::string& who = gameObject()->name();
  for (;;) {
    // A worker whose job moved on to another machine leaves this one's input alone.
    if (!producer || !JobPutsInto(producer.Get())) break;
    // Stepping out of the area ends the putting for the player alone; a worker is not stopped by
    // it.
    if (isPlayer && (!area || !StandsIn(*area))) {
      engine::Debug::Log("玩家离开区域" + PositionText(transform()->position()));
      break;
    }
    if (toPut.empty()) {
      engine::Debug::Log(who + "没有可以卸货的物品");
      break;
    }
    // Waiting goes back through the top of the loop, so a full area still releases a player who
    // walks off or a worker whose job changed.
    if (producer->MaxInputAreaCount() - producer->NowInputAreaCount() <= 0) {
      engine::Debug::Log(who + "区域已满，等待中");
      co_await engine::NextFrame();
      continue;
    }
    PutDown(*producer, toPut);
    engine::Debug::Log(who + "卸货");
    SetHasPutDownCount(hasPutDownCount + 1);
    if (hasPutDownCount == 0) co_await engine::WaitForSeconds(putTweenData.timeInterval);
    co_await engine::NextFrame();
  }
  unloadRoutine = {};
}

// Needs a non-empty toPut, which the loop in WaitForUnload checks before each call.
void Collector::PutDown(Producer& producer, std::vector<engine::Ref<engine::GameObject>>& toPut) {
  engine::Ref<engine::GameObject> good = toPut.back();
  toPut.pop_back();
  // From the top, by id: the good put down is the last one picked up, so this is O(1).
  for (auto it = collectedItemList.rbegin(); it != collectedItemList.rend(); ++it)
    if (it->Id() == good.Id()) {
      // A reverse iterator's base() names the element after its own, hence the std::next. For a
      // match at index 3, it.base() would point to index 4, while std::next(it).base() points to
      // 3.
      collectedItemList.erase(std::next(it).base());
      break;
    }
  // A good destroyed in the meantime has left both lists by now, but it is neither delivered nor
  // credited.
  if (engine::GameObject* go = good.Get()) {
    producer.AcceptInput(go);
    if (isPlayer) sounds::Play(sounds::kPutDown);
    if (!isPlayer)
      if (GoldManager* gold = RunningLevel::CurrentGold())
        gold->NoteWorkerDelivery(producer.GoldPerInput());
    // Asked after AcceptInput, so the slot is worked out from the producer's count once the good
    // has been handed over.
    const StackSlot slot =
        StackSlotPosition(producer.InputStackData(), producer.GetInputAreaPosition(),
                          producer.StackInterval(), producer.NowInputAreaCount());
    KillTweens(go);
    if (slot.position) {
      PlayPutTween(go->transform(), *slot.position, putTweenData, PutSpace::World);
    } else {
      // The layout has no column for this good: it stays where it is (it is still counted).
      engine::Debug::LogError(producer.gameObject()->name() + slot.error);
    }
    engine::TweenManager::Get()
        .DoRotate(go->transform(), glm::vec3(0.0f), putTweenData.jumpTime)
        .SetLink(go);
  }
  // The carrying pose ends only with an empty hand. Otherwise the remaining goods are rearranged,
  // since the one put down may have come from the middle of the stack.
  if (collectedItemList.empty()) {
    if (UniversalAnimator* anim = universalAnimator.Get()) anim->IsCarrying(false);
  } else if (SwayBoxes* sway = swayBoxes.Get()) {
    sway->RearrangeBoxes(0);
  }
}

}  // namespace game
