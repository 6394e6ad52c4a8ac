#include "game/gameplay/workers/worker_manager.h"

#include "engine/log/log.h"
#include "game/gameplay/workers/worker.h"

namespace game {

std::int32_t WorkerManager::GoldForHire() const {
  // The entry of the current count: entry i prices the hire made when i workers are hired,
  // also when the editor starts the level with workers already counted.
  if (workerCount < 0 || workerCount >= static_cast<std::int32_t>(workerDatasList.size())) return 0;
  return workerDatasList[static_cast<std::size_t>(workerCount)].goldForHire;
}

void WorkerManager::SetWorkerCount(std::int32_t value) {
  if (value > MaxWorkerCount() || value < 0) {
    engine::Debug::LogError("工人数量设置不正确");
    return;
  }
  workerCount = value;
}

void WorkerManager::HireWorker() {
  if (workerCount < MaxWorkerCount()) SetWorkerCount(workerCount + 1);
}

}  // namespace game
