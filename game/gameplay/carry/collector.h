#pragma once
// Carrying, shared by the player and every worker: the stack of goods in front of the body,
// taking goods from an output area while the carrier stands in it, putting goods of the right
// kind into an input area, the carrying capacity per level and the carry animation. Everything
// happens by standing: the carrier's trigger volume reports each area it enters and a routine
// then moves one good at a time on a fixed cadence.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/gameplay/carry/put_tween_data.h"
#include "game/gameplay/production/collector_collider.h"

namespace game {

class CollectingArea;
class MoneyCollector;
class Producer;
class SwayBoxes;
class UniversalAnimator;

// One level row of the capacity table.
struct CollectorData {
  std::int32_t level = 0;  // informative
  std::int32_t maxCollectCount = 1;
  std::int32_t goldForUpdate = 0;  // price of the upgrade from this level to the next

  std::int32_t MaxCollectCount() const { return maxCollectCount; }
  std::int32_t GoldForUpdate() const { return goldForUpdate; }

  template <class F>
  static void Describe(F& f) {
    f.Field("level", &CollectorData::level)
        .Field("maxCollectCount", &CollectorData::maxCollectCount)
        .Field("goldForUpdate", &CollectorData::goldForUpdate);
  }
};

// The small random offset of each good on its anchor.
struct RandomOffsetData {
  float miniOffsetX = 0.0f;
  float maxOffsetX = 0.0f;
  float miniOffsetZ = 0.0f;
  float maxOffsetZ = 0.0f;

  // (x, 0, z), x drawn first, both bounds included. Uses the run's random source.
  glm::vec3 GetRamdomResult() const;

  template <class F>
  static void Describe(F& f) {
    f.Field("miniOffsetX", &RandomOffsetData::miniOffsetX)
        .Field("maxOffsetX", &RandomOffsetData::maxOffsetX)
        .Field("miniOffsetZ", &RandomOffsetData::miniOffsetZ)
        .Field("maxOffsetZ", &RandomOffsetData::maxOffsetZ);
  }
};

// Parts given up to make room for boxes at a package producer.
struct ConvertToBoxData {
  bool isUse = false;
  std::int32_t convertCount = 1;

  template <class F>
  static void Describe(F& f) {
    f.Field("isUse", &ConvertToBoxData::isUse)
        .Field("convertCount", &ConvertToBoxData::convertCount);
  }
};

class Collector : public engine::Component {
 public:
  // Editor-set.
  std::vector<CollectorData> collectorDataList;
  bool isPlayer = false;
  engine::Ref<CollectorCollider> colliderSelf;
  engine::Ref<MoneyCollector> moneyCollector;
  engine::Ref<engine::Transform> collectedItemParent;
  RandomOffsetData randomOffsetData;
  PutTweenData putTweenData;
  std::int32_t putDownCountPerTime = 1;
  PutTweenData pickTweenData;
  PutTweenData pickMoneyTweenData;
  glm::vec3 pickMoneyOffset{0.0f};
  ConvertToBoxData convertToBoxData;

  // What a worker's job lets its collector do: take from `takeFrom`'s output area and put into
  // `putInto`'s input area (null: nothing there). A carrier that is not the player works only
  // those areas, so crossing another machine's area on the way takes or puts nothing, and its
  // routines end once the job moves on. The worker installs it; without it a worker takes and
  // puts nothing.
  struct Job {
    Producer* takeFrom = nullptr;
    Producer* putInto = nullptr;
  };
  std::function<Job()> workerJob;

  // Read-only views of the editor data and the companions found at creation. O(1).
  const std::vector<CollectorData>& CollectorDataList() const { return collectorDataList; }
  bool IsPlayer() const { return isPlayer; }
  engine::Transform* CollectedItemParent() const { return collectedItemParent.Get(); }
  // The goods in hand in the order they were taken (last = top).
  const std::vector<engine::Ref<engine::GameObject>>& CollectedItemList() const {
    return collectedItemList;
  }
  const PutTweenData& PickMoneyTweenData() const { return pickMoneyTweenData; }
  const glm::vec3& PickMoneyOffset() const { return pickMoneyOffset; }
  UniversalAnimator* GetUniversalAnimator() const;
  SwayBoxes* GetSwayBoxes() const;

  // The capacity level, starting at 0. O(1).
  std::int32_t CollectorLevel() const { return collectorLevel; }
  // Loads the row of `level`; above MaxLevel it logs an error and changes nothing.
  void SetCollectorLevel(std::int32_t level);
  // The capacity track: last level, price of the next level, goods in hand and allowed. O(1).
  std::int32_t MaxLevel() const { return static_cast<std::int32_t>(collectorDataList.size()) - 1; }
  bool IsFullLevel() const { return collectorLevel >= MaxLevel(); }
  std::int32_t GoldForUpdate() const { return goldForUpdate_; }
  std::int32_t ItemsCountInHand() const {
    return static_cast<std::int32_t>(collectedItemList.size());
  }
  std::int32_t MaxCountInHand() const { return maxCountInHand_; }
  bool IsHandFull() const { return ItemsCountInHand() >= maxCountInHand_; }
  // Goods put down in the current batch (carries over between visits).
  std::int32_t HasPutDownCount() const { return hasPutDownCount; }
  // Whether a taking / putting routine runs now. O(1).
  bool IsLoading() const { return loadRoutine.IsRunning(); }
  bool IsUnloading() const { return unloadRoutine.IsRunning(); }

  // One capacity level up; at the last level it logs an error and changes nothing.
  void Upgrade();
  // The carrier's trigger volume met `collider`: starts taking or putting as it fits. A carrier
  // runs at most one taking routine and never takes while it puts (putting stops taking).
  void JudgeCollider(engine::Collider* collider);
  // Makes room at a package producer by giving up `convertCount` parts; false when the hand
  // does not hold parts only or conversion is off. The given-up parts are destroyed.
  bool Convert2Box();
  // Parts given up so far to make room for boxes (they leave the game there). O(1).
  std::int64_t GivenUpCount() const { return givenUp_; }
  // Takes one good into the hand: seated on the next anchor, flying there.
  void OnCollect(engine::GameObject* go);
  // Whether the area's box and the carrier's own collider overlap. O(1).
  bool StandsIn(const CollectingArea& area) const;
  // Starts taking or putting at `area` as entering it would, when the carrier stands in it and
  // no routine runs: for a carrier that stayed in an area after its routine ended (a hand that
  // was full and has room after a capacity level, a job that came to the area it stands in).
  // O(1) plus the routine's first step.
  void WorkWhereStanding(CollectingArea* area);

  // Loads level 0, finds the animator and the stack and hooks into the trigger volume.
  void Awake() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("collectorDataList", &Collector::collectorDataList)
        .Field("isPlayer", &Collector::isPlayer)
        .Field("colliderSelf", &Collector::colliderSelf)
        .Field("moneyCollector", &Collector::moneyCollector)
        .Field("collectedItemParent", &Collector::collectedItemParent)
        .Field("randomOffsetData", &Collector::randomOffsetData)
        .Field("putTweenData", &Collector::putTweenData)
        .Field("putDownCountPerTime", &Collector::putDownCountPerTime)
        .Field("pickTweenData", &Collector::pickTweenData)
        .Field("pickMoneyTweenData", &Collector::pickMoneyTweenData)
        .Field("pickMoneyOffset", &Collector::pickMoneyOffset)
        .Field("convertToBoxData", &Collector::convertToBoxData);
  }

 protected:
  std::int32_t collectorLevel = 0;

 private:
  // Starts the taking routine for `area` unless it already runs there, ending any other one.
  void StartTaking(CollectingArea* area);
  // Ends the taking routine, if one runs.
  void StopTaking();
  engine::Routine WaitForLoad(engine::Ref<CollectingArea> area);
  engine::Routine WaitForUnload(engine::Ref<CollectingArea> area);
  // Puts one good from `toPut` into the producer's input area.
  void PutDown(Producer& producer, std::vector<engine::Ref<engine::GameObject>>& toPut);
  // Whether a worker's job still names `producer` for taking (putting); always for the player.
  bool JobTakesFrom(const Producer* producer) const;
  bool JobPutsInto(const Producer* producer) const;
  void LoadRow(std::int32_t level);
  void SetHasPutDownCount(std::int32_t value);

  std::vector<engine::Ref<engine::GameObject>> collectedItemList;
  engine::RoutineHandle loadRoutine;
  engine::Ref<CollectingArea> loadArea_;  // the area the taking routine works
  engine::RoutineHandle unloadRoutine;
  std::int32_t maxCountInHand_ = 0;
  std::int32_t goldForUpdate_ = 0;
  std::int32_t hasPutDownCount = 0;
  std::int64_t givenUp_ = 0;
  engine::Ref<UniversalAnimator> universalAnimator;
  engine::Ref<SwayBoxes> swayBoxes;
};

}  // namespace game
