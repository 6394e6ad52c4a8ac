/*
 * Sells workers on three tracks: hire, speed and capacity. The components on the worker template
 * record the levels bought so far and give the speed and capacity prices, while the worker manager
 * supplies the hire price, the limit and the list of hired workers. InitProperties has to find
 * these before any getter gives a real figure. An upgrade goes to the template first and then to
 * each listed worker, and a new hire copies the template's levels, so both paths lead to the same
 * level. The methods that take a track number map it onto these tracks for the base station.
 */
#include "game/gameplay/economy/hr.h"

#include "engine/core/instantiate.h"
#include "engine/log/log.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/economy/ui_target.h"
#include "game/gameplay/running_level.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"

namespace game {

WorkerManager* HR::GetWorkerManager() const {
  return workerManager_.Get();
}
WorkerMove* HR::GetWorkerMove() const {
  return workerMove_.Get();
}
Collector* HR::GetCollector() const {
  return collector_.Get();
}

std::int32_t HR::GoldForHire() const {
  return workerManager_ ? workerManager_->GoldForHire() : 0;
}
bool HR::IsFullWorker() const {
  // A missing manager counts as full. Its price reads 0, so reporting room here would offer a free
  // hire; speed and capacity follow the same rule.
  return !workerManager_ || workerManager_->IsFullWorker();
}
std::int32_t HR::GoldForSpeed() const {
  return workerMove_ ? workerMove_->GoldForUpgrade() : 0;
}
bool HR::IsFullSpeed() const {
  return !workerMove_ || workerMove_->IsFullLevel();
}
std::int32_t HR::GoldForCapacity() const {
  return collector_ ? collector_->GoldForUpdate() : 0;
}
bool HR::IsFullCapacity() const {
  return !collector_ || collector_->IsFullLevel();
}

void HR::Start() {
  StartCoroutine(GetUI());
  InitProperties();
  // Comes after InitProperties, which looks up the template's components. The template stays off
  // as a pattern, and HireNewWorker switches on each copy.
  if (engine::GameObject* tmpl = workerTemplate.Get()) tmpl->SetActive(false);
}

void HR::InitProperties() {
  const RunningLevel* level = RunningLevel::Current();
  workerManager_ = level ? level->GetWorkerManager() : nullptr;
  if (engine::GameObject* tmpl = workerTemplate.Get()) {
    collector_ = tmpl->GetComponent<Collector>();
    workerMove_ = tmpl->GetComponent<WorkerMove>();
    // A template kept inactive in the scene never woke, so its collector has not read its
    // table yet: without this the first capacity purchase would be free.
    if (Collector* hand = collector_.Get()) hand->SetCollectorLevel(hand->CollectorLevel());
  }
  // Read last because the price getters return 0 until the references above are set.
  restGoldForHire_ = GoldForHire();
  restGoldForSpeed_ = GoldForSpeed();
  restGoldForCapacity_ = GoldForCapacity();
}

bool HR::HireNewWorker() {
  WorkerManager* manager = workerManager_.Get();
  engine::GameObject* tmpl = workerTemplate.Get();
  if (!manager || manager->IsFullWorker()) {
    engine::Debug::Log("<color=grey>没有更多的工人可以雇佣了</color>");
    return false;
  }
  // Checked before HireWorker, so a missing template leaves the manager untouched.
  if (!tmpl) return false;
  manager->HireWorker();
  engine::Transform* at = tmpl->transform();
  engine::GameObject* copy =
      engine::Instantiate(tmpl, at->position(), at->rotation(), workerParent.Get());
  // A new worker starts at the levels already bought, not at the tables' first rows.
  if (WorkerMove* move = copy->GetComponent<WorkerMove>(); move && workerMove_)
    move->SetMoveLevel(workerMove_->MoveLevel());
  Worker* worker = copy->GetComponent<Worker>();
  // A copy without a Worker still adds an entry, an empty one, which the upgrade loops skip.
  manager->WorkersList().push_back(worker);
  copy->SetActive(true);
  if (Collector* hand = copy->GetComponent<Collector>(); hand && collector_)
    hand->SetCollectorLevel(collector_->CollectorLevel());
  engine::Debug::Log("<color=orange>雇佣新工人</color>");
  return true;
}

bool HR::UpgradeWorkerSpeed() {
  if (IsFullSpeed()) {
    engine::Debug::Log("<color=grey>工人速度已经满级了</color>");
    return false;
  }
  // The reference is set here, since IsFullSpeed returns true without it. With the template and
  // workers at level 2, this call takes the template to 3, the loop takes the workers to 3, and
  // the next hire starts at 3.
  workerMove_->Upgrade();
  if (workerManager_ && workerManager_->WorkerCount() > 0) {
    for (const auto& ref : workerManager_->WorkersList()) {
      Worker* worker = ref.Get();
      WorkerMove* move = worker ? worker->GetComponent<WorkerMove>() : nullptr;
      if (move && !move->IsFullLevel()) move->Upgrade();
    }
  }
  engine::Debug::Log("<color=orange>升级工人速度</color>");
  return true;
}

bool HR::UpgradeWorkerCapacity() {
  if (IsFullCapacity()) {
    engine::Debug::Log("<color=grey>工人容量已经满级了</color>");
    return false;
  }
  engine::GameObject* tmpl = workerTemplate.Get();
  // The template is active only around its collector's upgrade. Both switches happen within this
  // one call, so no frame passes with it on.
  tmpl->SetActive(true);
  collector_->Upgrade();
  tmpl->SetActive(false);
  if (workerManager_ && workerManager_->WorkerCount() > 0) {
    for (const auto& ref : workerManager_->WorkersList()) {
      Worker* worker = ref.Get();
      Collector* hand = worker ? worker->GetComponent<Collector>() : nullptr;
      if (hand && !hand->IsFullLevel()) hand->Upgrade();
    }
  }
  engine::Debug::Log("<color=orange>升级工人容量</color>");
  return true;
}

const char* HR::TrackName(int track) const {
  switch (track) {
    case kSpeed:
      return "speed";
    case kCapacity:
      return "capacity";
    // The default branch serves kHire and also any number outside the enum, here and in the other
    // track switches.
    default:
      return "hire";
  }
}

std::int32_t HR::TrackLevel(int track) const {
  switch (track) {
    case kSpeed:
      return workerMove_ ? workerMove_->MoveLevel() : 0;
    case kCapacity:
      return collector_ ? collector_->CollectorLevel() : 0;
    default:
      // Hiring has no level of its own, so the worker count stands in for it.
      return workerManager_ ? workerManager_->WorkerCount() : 0;
  }
}

UpgradeUI* HR::Entry(int track) const {
  switch (track) {
    case kSpeed:
      return upgradeSpeedUI.Get();
    case kCapacity:
      return upgradeCapacityUI.Get();
    default:
      return hireWorkerUI.Get();
  }
}

bool HR::IsFull(int track) const {
  switch (track) {
    case kSpeed:
      return IsFullSpeed();
    case kCapacity:
      return IsFullCapacity();
    default:
      return IsFullWorker();
  }
}

std::int32_t HR::RestGold(int track) const {
  switch (track) {
    case kSpeed:
      return restGoldForSpeed_;
    case kCapacity:
      return restGoldForCapacity_;
    default:
      return restGoldForHire_;
  }
}

void HR::SetRestGold(int track, std::int32_t value) {
  switch (track) {
    case kSpeed:
      restGoldForSpeed_ = value;
      break;
    case kCapacity:
      restGoldForCapacity_ = value;
      break;
    default:
      restGoldForHire_ = value;
      break;
  }
}

// The live price of the next step, unlike RestGold, which returns the stored figure. ApplyUpgrade
// changes the former only, so the new price must be stored through SetRestGold.
std::int32_t HR::TrackPrice(int track) const {
  switch (track) {
    case kSpeed:
      return GoldForSpeed();
    case kCapacity:
      return GoldForCapacity();
    default:
      return GoldForHire();
  }
}

bool HR::ApplyUpgrade(int track) {
  switch (track) {
    case kSpeed:
      return UpgradeWorkerSpeed();
    case kCapacity:
      return UpgradeWorkerCapacity();
    default:
      return HireNewWorker();
  }
}

void HR::TakeEntries(const UITarget& target) {
  hireWorkerUI = target.workerHire;
  upgradeSpeedUI = target.workerSpeed;
  upgradeCapacityUI = target.workerCapacity;
  // Appends rather than replaces, so a second call would list the page twice.
  UIList.push_back(target.workerUpgradeSubmenu);
}

}  // namespace game
