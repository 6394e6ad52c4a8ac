#pragma once
// A hired worker's decision cycle: find a source, fetch goods there, find a destination,
// deliver, and again. Two routes: parts from parts producers to package producers, and boxes
// from package producers to trucks. A worker claims one producer's output or input area at a
// time through the producer's reservation flags, so no two workers work the same area; ties
// are broken by list order, never by distance, and waiting boxes are tried before parts.
//
// The worker only walks (on its navigation agent) and watches its hand: its collector takes
// and puts the goods while the worker stands in an area, taking only from the claimed output.
//
// Each state is one step routine on this component; at most one runs at a time, so the
// claims are tested and set within one step. Claims are released when a fetch ends, when a
// delivery empties the hand or the carried-kind check switches kind, and when the worker is
// destroyed (so a removed worker never locks a machine for the rest of the level).
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/routine/routine.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/production/item_types.h"

namespace game {

class CollectingArea;
class PackageProducer;
class PartsProducer;
class Producer;
class ProducerManager;
class TruckProducer;
class UniversalAnimator;
class WorkerMove;

// Where a worker is in its cycle (state lines print these names).
enum class EWorkerState : std::int32_t {
  Idle,
  SeekingSource,
  Fetching,
  SeekingDestination,
  Delivering
};
std::string_view ToString(EWorkerState state);

class Worker : public engine::Component {
 public:
  // Editor-set: seconds a delivering worker may stand with goods in hand before the kinds of
  // the carried goods are tested. 0 means 10.
  float collectErrorTime = 0.0f;

  // The producer whose output or input this worker has claimed, or null. O(1).
  Producer* TargetProducer() const;
  void SetTargetProducer(Producer* producer);
  // The kind being carried and the kind of producer to deliver to. O(1).
  ECollectableItemType NowHandleType() const { return nowHandleType; }
  void SetNowHandleType(ECollectableItemType type) { nowHandleType = type; }
  EProducerType TargetUnloadProdecerType() const { return targetUnloadProdecerType; }
  void SetTargetUnloadProdecerType(EProducerType type) { targetUnloadProdecerType = type; }
  // The job held: the claimed producer to take from (an output claim) or to put into (an
  // input claim); both null without a claim. Its collector works only these areas. O(1).
  Collector::Job CurrentJob() const;
  // A source search or fetch is under way. O(1).
  bool HasBeganPollingOutut() const { return hasBeganPollingOutut; }
  // The cycle state, for state lines and tests. O(1).
  EWorkerState State() const { return state_; }

  // The hand, through the collector (false / true without one). O(1).
  bool IsHandFull() const;
  bool IsHandEmpty() const;
  // The companions found when the worker was created (null when missing). O(1).
  Collector* GetCollector() const;
  WorkerMove* GetWorkerMove() const;
  engine::NavMeshAgent* GetAgent() const;
  // The collector's animator. O(1).
  UniversalAnimator* GetUniversalAnimator() const;
  // The level's producer manager and its lists (empty without one). O(1).
  ProducerManager* Manager() const;
  const std::vector<engine::Ref<PartsProducer>>& PartsProducersList() const;
  const std::vector<engine::Ref<PackageProducer>>& PackageProducersList() const;
  const std::vector<engine::Ref<TruckProducer>>& TruckProducersList() const;

  // Starts a source search unless one is under way or the hand holds anything. O(1).
  void PollingControl();
  // Claims the producer's output (input) when no one holds it and makes it the target. O(1).
  bool AskProducerOutput(Producer* producer);
  bool AskProducerInput(Producer* producer);
  // Claims the first suitable producer of a kind, in list order. O(producers of the kind).
  bool AskPartsOutput();
  bool AskPackageOutput();
  bool AskPackageInput();
  bool AskTruckInput();
  // Starts the fetch (delivery) for the current target; without one logs an error and stops.
  void JudgeOutputTarger();
  void JudgeInputTarger();
  // The carried-kind check: true when every good in hand is of NowHandleType; otherwise
  // switches the delivery to the first other kind, starts a new destination search and
  // returns false. O(goods in hand).
  bool JudgeError();
  // Walk blend 1 while the agent moves, 0 when it stands; written only when it changes. O(1).
  void SwitchWalkAnimatorState();

  // Finds the collector, agent and speed levels and lets the collector ask for the claim.
  void Awake() override;
  // Agent speed from the speed levels, the error time default, then the first search.
  void Start() override;
  // The walk blend.
  void Update() override;
  // Lets go of a claim still held.
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("collectErrorTime", &Worker::collectErrorTime);
  }

 private:
  enum class Claim : std::uint8_t { None, Output, Input };

  engine::Routine PollingOutput();
  engine::Routine GotoOutputTarger();
  engine::Routine PollingInput();
  engine::Routine GotoInputTarger();
  // Ends a fetch: frees the output claim and starts the destination search.
  void ReleaseSource();
  // Ends a fetch that brings nothing: with goods in hand as ReleaseSource, with none a new
  // source search that tries this source last.
  void GiveUpSource();
  // Claims `p`'s output for carrying `kind` to a producer of type `deliverTo`. O(1).
  bool ClaimSource(Producer* p, ECollectableItemType kind, EProducerType deliverTo);
  // Goods in hand (0 without a collector). O(1).
  int Held() const;
  // Seconds a fetch may go without a good coming into the hand: two of the machine's
  // intervals and a walk's worth, so a machine working at its pace never runs it out.
  static float FetchPatience(const Producer& p);
  // Whether another unclaimed producer of the delivery's kind has room in its input.
  bool BetterInputWaiting() const;
  // Called once a second while walking to `area`: true once the worker has stood still for
  // that long outside it with no path being planned (it cannot get there).
  bool StandsStill(CollectingArea* area);
  // Whether the worker's collector stands in `area` (false for null). O(1).
  bool InArea(const CollectingArea* area) const;
  // Frees whatever claim is held and forgets the target.
  void ReleaseClaim();
  void SetWalkBlend(float blend);

  engine::Ref<Producer> targetProducer;
  ECollectableItemType nowHandleType = ECollectableItemType::_NULL;
  EProducerType targetUnloadProdecerType = EProducerType::_NULL;
  bool hasBeganPollingOutut = false;
  Claim claim_ = Claim::None;
  EWorkerState state_ = EWorkerState::Idle;
  float walkBlend_ = -1.0f;  // last blend written; -1 before the first
  static constexpr float kStillDistance = 0.05f;
  static constexpr float kFetchPatienceSlack = 2.0f;
  engine::Ref<Producer> passedOver_;  // the source last given up on
  static constexpr int kStillTicks = 2;
  glm::vec3 lastTickPosition_{0.0f};
  int stillTicks_ = 0;

  engine::Ref<Collector> collector;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<WorkerMove> workerMove;
};

}  // namespace game
