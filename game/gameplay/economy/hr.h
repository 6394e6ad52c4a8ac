#pragma once
// The station that sells workers: hiring a new worker (a copy of the worker template under
// `workerParent`), the walking speed of all workers and their carrying capacity. The
// template's speed levels and collector hold the station's current levels and prices.
#include <cstdint>

#include "engine/core/transform.h"
#include "game/gameplay/economy/upgrade_station.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"

namespace game {

class Collector;

class HR : public UpgradeStation {
 public:
  // Editor-set. The template is best kept inactive in the scene; an active one must come
  // after the station, which switches it off before the template's own first frame.
  engine::Ref<engine::GameObject> workerTemplate;
  engine::Ref<engine::Transform> workerParent;
  // The entries, taken from the menu holder when play starts (null before).
  engine::Ref<UpgradeUI> hireWorkerUI;
  engine::Ref<UpgradeUI> upgradeSpeedUI;
  engine::Ref<UpgradeUI> upgradeCapacityUI;

  // The scene's worker manager and the template's tracks (null before the first frame). O(1).
  WorkerManager* GetWorkerManager() const;
  WorkerMove* GetWorkerMove() const;
  Collector* GetCollector() const;
  // The three tracks (0 / full without their components). O(1).
  std::int32_t GoldForHire() const;
  bool IsFullWorker() const;
  std::int32_t GoldForSpeed() const;
  bool IsFullSpeed() const;
  std::int32_t GoldForCapacity() const;
  bool IsFullCapacity() const;
  // The prices asked now. O(1).
  std::int32_t RestGoldForHire() const { return restGoldForHire_; }
  std::int32_t RestGoldForSpeed() const { return restGoldForSpeed_; }
  std::int32_t RestGoldForCapacity() const { return restGoldForCapacity_; }

  // Makes one more worker from the template; false (and a grey line) when no more can be
  // hired. O(template size). Not during a physics step (it activates a new object).
  bool HireNewWorker();
  // One speed / capacity level for the template and every hired worker, in hiring order;
  // false (and a grey line) at the last level. O(workers).
  bool UpgradeWorkerSpeed();
  bool UpgradeWorkerCapacity();
  // The entries' labels <- the price or "MAX". O(digits).
  void RefreshHireText2() { RefreshTrackText(kHire); }
  void RefreshSpeedText2() { RefreshTrackText(kSpeed); }
  void RefreshCapacityText2() { RefreshTrackText(kCapacity); }
  // Presses of the entries' buttons, as the menu does them.
  bool BuyHire() { return Purchase(kHire); }
  bool BuySpeed() { return Purchase(kSpeed); }
  bool BuyCapacity() { return Purchase(kCapacity); }

  // Takes the worker manager and the template's tracks with their first prices. O(1).
  void InitProperties();
  // Starts binding the menu, reads the first prices and switches the template off.
  void Start() override;

  template <class F>
  static void Describe(F& f) {
    UpgradeStation::Describe(f);
    f.Template("workerTemplate", &HR::workerTemplate).Field("workerParent", &HR::workerParent);
  }

 public:
  int TrackCount() const override { return 3; }
  const char* TrackName(int track) const override;
  std::int32_t TrackLevel(int track) const override;

 protected:
  enum Track { kSpeed, kCapacity, kHire };
  UpgradeUI* Entry(int track) const override;
  bool IsFull(int track) const override;
  std::int32_t RestGold(int track) const override;
  void SetRestGold(int track, std::int32_t value) override;
  std::int32_t TrackPrice(int track) const override;
  bool ApplyUpgrade(int track) override;
  void TakeEntries(const UITarget& target) override;

 private:
  engine::Ref<WorkerManager> workerManager_;
  engine::Ref<WorkerMove> workerMove_;
  engine::Ref<Collector> collector_;
  std::int32_t restGoldForHire_ = 0;
  std::int32_t restGoldForSpeed_ = 0;
  std::int32_t restGoldForCapacity_ = 0;
};

}  // namespace game
