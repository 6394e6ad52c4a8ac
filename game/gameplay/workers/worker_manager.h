#pragma once
// The level's worker registry: the hire price table, the count of hired workers and the list
// of them in hiring order. The HR station charges GoldForHire, calls HireWorker, makes the
// worker and appends it to WorkersList.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace game {

class Worker;

// One row of the hire price table.
struct WorkerData {
  std::int32_t goldForHire = 0;

  std::int32_t GoldForHire() const { return goldForHire; }

  template <class F>
  static void Describe(F& f) {
    f.Field("goldForHire", &WorkerData::goldForHire);
  }
};

class WorkerManager : public engine::Component {
 public:
  // Editor-set. Entry i is the price of the hire made when i workers have been hired.
  std::vector<WorkerData> workerDatasList;
  // Workers hired so far (its starting value is editor data).
  std::int32_t workerCount = 0;
  // Every hired worker in hiring order (the editor may list workers placed in the scene).
  std::vector<engine::Ref<Worker>> workersList;

  // Workers hired so far. O(1).
  std::int32_t WorkerCount() const { return workerCount; }
  // Sets the count and the next price; above MaxWorkerCount (or below 0) it logs an error and
  // changes nothing. O(1).
  void SetWorkerCount(std::int32_t value);
  // Price of the next hire (the entry of the current count; 0 without a table). O(1).
  std::int32_t GoldForHire() const;
  // The most workers that can be hired: entries - 1. O(1).
  std::int32_t MaxWorkerCount() const {
    return static_cast<std::int32_t>(workerDatasList.size()) - 1;
  }
  // True once no more workers can be hired. O(1).
  bool IsFullWorker() const { return workerCount >= MaxWorkerCount(); }
  // The hired workers, in hiring order; destroyed ones read as null. O(1).
  std::vector<engine::Ref<Worker>>& WorkersList() { return workersList; }
  const std::vector<engine::Ref<Worker>>& WorkersList() const { return workersList; }

  // Counts one more hire when below MaxWorkerCount; otherwise nothing changes and nothing is
  // logged. The caller makes the worker and appends it to WorkersList. O(1).
  void HireWorker();

  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("workerDatasList", &WorkerManager::workerDatasList)
        .Field("workerCount", &WorkerManager::workerCount)
        .Field("workersList", &WorkerManager::workersList);
  }
};

}  // namespace game
