#include "game/gameplay/workers/worker.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/truck_producer.h"
#include "game/gameplay/workers/worker_move.h"

namespace game {
namespace {
template <class T>
const std::vector<engine::Ref<T>>& NoProducers() {
  // The list getters return references, so the fallback needs static storage; there is one empty
  // vector per producer type.
  static const std::vector<engine::Ref<T>> none;
  return none;
}
}  // namespace

std::string_view ToString(EWorkerState state) {
  switch (state) {
    case EWorkerState::Idle:
      return "Idle";
    case EWorkerState::SeekingSource:
      return "SeekingSource";
    case EWorkerState::Fetching:
      return "Fetching";
    case EWorkerState::SeekingDestination:
      return "SeekingDestination";
    case EWorkerState::Delivering:
      return "Delivering";
  }
  // Reached only by a value outside the enumerators, for example one made by a cast.
  return "";
}

Producer* Worker::TargetProducer() const {
  return targetProducer.Get();
}
// Changes the target alone, without setting an occupied flag or claim_ as the Ask functions do.
// Both polling routines accept such a target as it is.
void Worker::SetTargetProducer(Producer* producer) {
  targetProducer = producer;
}

bool Worker::IsHandFull() const {
  const Collector* c = collector.Get();
  return c && c->IsHandFull();
}
bool Worker::IsHandEmpty() const {
  const Collector* c = collector.Get();
  // A worker without a collector counts as empty-handed, and by IsHandFull as never full.
  return !c || c->ItemsCountInHand() == 0;
}

Collector* Worker::GetCollector() const {
  return collector.Get();
}
WorkerMove* Worker::GetWorkerMove() const {
  return workerMove.Get();
}
engine::NavMeshAgent* Worker::GetAgent() const {
  return agent.Get();
}
UniversalAnimator* Worker::GetUniversalAnimator() const {
  const Collector* c = collector.Get();
  return c ? c->GetUniversalAnimator() : nullptr;
}

ProducerManager* Worker::Manager() const {
  return CurrentProducerManager();
}
const std::vector<engine::Ref<PartsProducer>>& Worker::PartsProducersList() const {
  const ProducerManager* m = Manager();
  return m ? m->PartsProducersList() : NoProducers<PartsProducer>();
}
const std::vector<engine::Ref<PackageProducer>>& Worker::PackageProducersList() const {
  const ProducerManager* m = Manager();
  return m ? m->PackageProducersList() : NoProducers<PackageProducer>();
}
const std::vector<engine::Ref<TruckProducer>>& Worker::TruckProducersList() const {
  const ProducerManager* m = Manager();
  return m ? m->TruckProducersList() : NoProducers<TruckProducer>();
}

void Worker::Awake() {
  collector = GetComponent<Collector>();
  agent = GetComponent<engine::NavMeshAgent>();
  workerMove = GetComponent<WorkerMove>();
  if (Collector* c = collector.Get()) {
    engine::Ref<Worker> self(this);
    c->workerJob = [self] { return self ? self->CurrentJob() : Collector::Job{}; };
  }
}

void Worker::Start() {
  if (engine::NavMeshAgent* a = agent.Get())
    if (const WorkerMove* move = workerMove.Get()) a->speed = move->MoveSpeed();
  if (collectErrorTime == 0.0f) collectErrorTime = 10.0f;
  PollingControl();
}

void Worker::Update() {
  SwitchWalkAnimatorState();
}

void Worker::OnDestroy() {
  ReleaseClaim();
}

void Worker::SetWalkBlend(float blend) {
  if (blend == walkBlend_) return;
  walkBlend_ = blend;
  if (UniversalAnimator* anim = GetUniversalAnimator()) anim->SetWalkSpeed(blend);
}

void Worker::SwitchWalkAnimatorState() {
  const engine::NavMeshAgent* a = agent.Get();
  // The squared length is enough to tell moving from standing and saves a square root; any
  // non-zero velocity counts as moving.
  const bool moving = a && glm::dot(a->velocity(), a->velocity()) > 0.0f;
  SetWalkBlend(moving ? 1.0f : 0.0f);
}

// --- Claims -------------------------------------------------------------------------------

bool Worker::AskProducerOutput(Producer* producer) {
  if (!producer || producer->hasOutputBeenOccupied) return false;
  producer->hasOutputBeenOccupied = true;
  targetProducer = producer;
  // Remembers which of the two flags was set, so that ReleaseClaim clears that one and no other.
  claim_ = Claim::Output;
  return true;
}

bool Worker::AskProducerInput(Producer* producer) {
  if (!producer || producer->hasInputBeenOccupied) return false;
  producer->hasInputBeenOccupied = true;
  targetProducer = producer;
  claim_ = Claim::Input;
  return true;
}

bool Worker::ClaimSource(Producer* p, ECollectableItemType kind, EProducerType deliverTo) {
  if (!AskProducerOutput(p)) return false;
  nowHandleType = kind;
  targetUnloadProdecerType = deliverTo;
  passedOver_ = nullptr;
  return true;
}

bool Worker::AskPackageOutput() {
  // A source just given up on (someone else takes all it makes) comes last.
  const Producer* last = passedOver_.Get();
  for (const bool secondRound : {false, true})
    for (const auto& ref : PackageProducersList()) {
      PackageProducer* p = ref.Get();
      if (!p || p->OutputAreaItemList().empty() || ((p == last) != secondRound)) continue;
      if (ClaimSource(p, ECollectableItemType::Boxes, EProducerType::Truck)) return true;
    }
  return false;
}

bool Worker::AskPartsOutput() {
  // An idle worker claims an empty parts producer too and waits there for production.
  const Producer* last = passedOver_.Get();
  for (const bool secondRound : {false, true})
    for (const auto& ref : PartsProducersList()) {
      PartsProducer* p = ref.Get();
      if (!p || ((p == last) != secondRound)) continue;
      if (ClaimSource(p, ECollectableItemType::Parts, EProducerType::Package)) return true;
    }
  return false;
}

namespace {
bool HasRoom(const Producer* p) {
  return p && p->MaxInputAreaCount() - p->NowInputAreaCount() > 0;
}

// The first unclaimed producer of the list with room in its input, else the first unclaimed
// one (the worker waits there for room), else null. `except` is left out. O(list).
template <class T>
Producer* InputToClaim(const std::vector<engine::Ref<T>>& list, const Producer* except) {
  Producer* fallback = nullptr;
  for (const auto& ref : list) {
    Producer* p = ref.Get();
    if (!p || p == except || p->hasInputBeenOccupied) continue;
    if (HasRoom(p)) return p;
    if (!fallback) fallback = p;
  }
  return fallback;
}
}  // namespace

bool Worker::AskPackageInput() {
  return AskProducerInput(InputToClaim(PackageProducersList(), nullptr));
}

bool Worker::AskTruckInput() {
  return AskProducerInput(InputToClaim(TruckProducersList(), nullptr));
}

Collector::Job Worker::CurrentJob() const {
  Collector::Job job;
  Producer* p = targetProducer.Get();
  if (claim_ == Claim::Output) job.takeFrom = p;
  if (claim_ == Claim::Input) job.putInto = p;
  return job;
}

bool Worker::BetterInputWaiting() const {
  const Producer* now = targetProducer.Get();
  const Producer* other = targetUnloadProdecerType == EProducerType::Truck
                              ? InputToClaim(TruckProducersList(), now)
                              : InputToClaim(PackageProducersList(), now);
  return HasRoom(other);
}

bool Worker::InArea(const CollectingArea* area) const {
  const Collector* c = collector.Get();
  return c && area && c->StandsIn(*area);
}

bool Worker::StandsStill(CollectingArea* area) {
  const engine::NavMeshAgent* a = agent.Get();
  const glm::vec3 at = transform()->position();
  const bool moved = glm::distance(at, lastTickPosition_) > kStillDistance;
  lastTickPosition_ = at;
  if (moved || (a && a->pathPending()) || InArea(area)) {
    stillTicks_ = 0;
    return false;
  }
  return ++stillTicks_ >= kStillTicks;
}

void Worker::ReleaseClaim() {
  // If the producer has been destroyed there is no flag left to clear, but the claim and target
  // are still reset. With Claim::None the flags are left alone, since this worker did not set
  // them.
  if (Producer* p = targetProducer.Get()) {
    if (claim_ == Claim::Output) p->hasOutputBeenOccupied = false;
    if (claim_ == Claim::Input) p->hasInputBeenOccupied = false;
  }
  claim_ = Claim::None;
  targetProducer = nullptr;
}

// --- The cycle ----------------------------------------------------------------------------

void Worker::PollingControl() {
  // The flag stays set from here through the fetch until ReleaseSource clears it, so repeated
  // calls cannot start a second search.
  if (hasBeganPollingOutut || !IsHandEmpty()) return;
  hasBeganPollingOutut = true;
  StartCoroutine(PollingOutput());
}

engine::Routine Worker::PollingOutput() {
  state_ = EWorkerState::SeekingSource;
  for (;;) {
    // Boxes and parts are tried on alternate frames: boxes on frame 0, parts on 1, boxes on 2. A
    // target that is already set skips the claim.
    if (targetProducer || AskPackageOutput()) {
      JudgeOutputTarger();
      co_return;
    }
    co_await engine::NextFrame();
    if (AskPartsOutput()) {
      JudgeOutputTarger();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void Worker::JudgeOutputTarger() {
  if (!targetProducer) {
    state_ = EWorkerState::Idle;
    engine::Debug::LogError(gameObject()->name() + "丢失输出区目标");
    return;
  }
  StartCoroutine(GotoOutputTarger());
}

engine::Routine Worker::GotoOutputTarger() {
  state_ = EWorkerState::Fetching;
  bool hasWalkTarget = false;
  stillTicks_ = 0;
  int handBefore = Held();
  float lastGain = engine::Time::time();
  for (;;) {
    if (hasWalkTarget) co_await engine::WaitForSeconds(1.0f);
    Producer* p = targetProducer.Get();
    // A machine removed under a claim, or one the worker cannot reach, ends the fetch like a
    // full hand does.
    if (IsHandFull() || !p || (hasWalkTarget && StandsStill(p->outputArea.Get()))) {
      ReleaseSource();
      co_return;
    }
    // The patience runs while the worker stands in the area and nothing comes into its hand.
    if (Held() > handBefore || !InArea(p->outputArea.Get())) lastGain = engine::Time::time();
    handBefore = Held();
    // Someone else (the player) takes every good this machine makes: the worker delivers what
    // it holds, or with nothing in hand looks for another source.
    if (engine::Time::time() - lastGain > FetchPatience(*p)) {
      GiveUpSource();
      co_return;
    }
    // Taking ends when the hand is full; room that came afterwards (a capacity level) is
    // taken where the worker stands.
    if (Collector* c = collector.Get()) c->WorkWhereStanding(p->outputArea.Get());
    const auto& items = p->OutputAreaItemList();
    if (!items.empty()) {
      const engine::GameObject* first = items.front().Get();
      const glm::vec3 at = first ? first->transform()->position() : p->GetOutputAreaPosition();
      if (engine::NavMeshAgent* a = agent.Get())
        if (!a->SetDestination(at) && !InArea(p->outputArea.Get())) {
          ReleaseSource();  // no way there
          co_return;
        }
      SetWalkBlend(1.0f);
      hasWalkTarget = true;
      continue;
    }
    hasWalkTarget = false;
    stillTicks_ = 0;
    // Nothing waiting. A package producer with input left will make more boxes; one without
    // any has run dry and the worker delivers what it holds.
    if (p->ProducerType() == EProducerType::Package && p->NowInputAreaCount() <= 0) {
      ReleaseSource();
      co_return;
    }
    co_await engine::WaitForSeconds(p->ProduceInterval());
  }
}

int Worker::Held() const {
  const Collector* c = collector.Get();
  return c ? c->ItemsCountInHand() : 0;
}

float Worker::FetchPatience(const Producer& p) {
  return 2.0f * p.ProduceInterval() + kFetchPatienceSlack;
}

void Worker::GiveUpSource() {
  if (!IsHandEmpty()) {
    ReleaseSource();
    return;
  }
  passedOver_ = targetProducer;
  ReleaseClaim();
  hasBeganPollingOutut = false;
  PollingControl();
}

// The claim goes first, or PollingInput would take the old source for its destination. An empty
// hand also passes through here; GotoInputTarger then notices it and starts a new search.
void Worker::ReleaseSource() {
  // The kinds set by the claim stay: they say what is being carried and where it goes.
  ReleaseClaim();
  hasBeganPollingOutut = false;
  StartCoroutine(PollingInput());
}

engine::Routine Worker::PollingInput() {
  state_ = EWorkerState::SeekingDestination;
  // Read once, so a later change of the member does not affect this search. With _NULL neither
  // branch below claims anything, and the loop idles until a target is set elsewhere.
  const EProducerType kind = targetUnloadProdecerType;
  for (;;) {
    if (targetProducer) {
      JudgeInputTarger();
      co_return;
    }
    if (kind == EProducerType::Truck) {
      AskTruckInput();
    } else if (kind == EProducerType::Package) {
      AskPackageInput();
    }
    // A claim made in this pass is picked up by the target test on the next frame.
    co_await engine::NextFrame();
  }
}

void Worker::JudgeInputTarger() {
  if (!targetProducer) {
    state_ = EWorkerState::Idle;
    engine::Debug::LogError(gameObject()->name() + "丢失输入区目标");
    return;
  }
  StartCoroutine(GotoInputTarger());
}

engine::Routine Worker::GotoInputTarger() {
  state_ = EWorkerState::Delivering;
  float waited = 0.0f;
  stillTicks_ = 0;
  bool reachable = true;
  if (Producer* p = targetProducer.Get())
    if (engine::NavMeshAgent* a = agent.Get())
      reachable = a->SetDestination(p->GetInputAreaPosition());
  for (;;) {
    if (IsHandEmpty()) {
      ReleaseClaim();
      targetUnloadProdecerType = EProducerType::_NULL;
      PollingControl();
      co_return;
    }
    Producer* p = targetProducer.Get();
    CollectingArea* input = p ? p->inputArea.Get() : nullptr;
    // A delivery that cannot end here (the machine is gone, there is no way to it, or its
    // input is full while another machine of its kind has room) lets the claim go and seeks
    // the destination again.
    if (!input || (!reachable && !InArea(input)) || (!HasRoom(p) && BetterInputWaiting()) ||
        StandsStill(input)) {
      ReleaseClaim();
      StartCoroutine(PollingInput());
      co_return;
    }
    // The goods are put where the worker stands, also when it stood in the area before the
    // claim named it.
    if (Collector* c = collector.Get()) c->WorkWhereStanding(input);
    co_await engine::WaitForSeconds(1.0f);
    waited += 1.0f;
    if (waited > collectErrorTime) {
      const Collector* c = collector.Get();
      const int count = c ? c->ItemsCountInHand() : 0;
      engine::Debug::Log("<color=green>" + gameObject()->name() + std::to_string(count) +
                         ", GotoInputTarget </color>");
      waited = 0.0f;
      if (!JudgeError()) co_return;
    }
  }
}

bool Worker::JudgeError() {
  const Collector* c = collector.Get();
  if (!c) return true;
  for (const auto& good : c->CollectedItemList()) {
    const ECollectableItemType kind = ItemKindOf(good.Get());
    if (kind == nowHandleType) continue;
    ReleaseClaim();
    if (kind == ECollectableItemType::Parts) targetUnloadProdecerType = EProducerType::Package;
    if (kind == ECollectableItemType::Boxes) targetUnloadProdecerType = EProducerType::Truck;
    nowHandleType = kind;
    StartCoroutine(PollingInput());
    return false;
  }
  return true;
}

}  // namespace game
