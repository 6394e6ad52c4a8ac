/*
 * Adds the four worker component types to the engine's component registry in a single call, so
 * they are registered together.
 */
#include "engine/assets/fields.h"
#include "game/gameplay/gameplay_components.h"
#include "game/gameplay/workers/nav_manager.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"

namespace game {

void RegisterWorkerComponents() {
  engine::ComponentRegistry::Instance()
      .RegisterAll<NavManager, WorkerManager, WorkerMove, Worker>();
}

}  // namespace game
