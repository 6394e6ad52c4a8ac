#pragma once
// The fixture of the worker tests: a fresh runtime with the level's managers (production
// fixture) and the small floors of workers_floor.h.
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "game/gameplay/production/production_fixture.h"
#include "workers_floor.h"

namespace workers_test {

using workers_floor::WorkerRig;
using workers_floor::WorkerSetup;

class WorkersTest : public production_test::ProductionTest {
 protected:
  // Steps until `done()` holds, at most `frames` frames; returns whether it did.
  template <class Pred>
  bool StepUntil(Pred done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static int Count(const std::vector<engine::Ref<engine::GameObject>>& goods,
                   game::ECollectableItemType kind) {
    int n = 0;
    for (const auto& g : goods) {
      const auto* item = g ? g->GetComponent<game::CollectableItem>() : nullptr;
      if (item && item->CollectableItemType() == kind) ++n;
    }
    return n;
  }
};

}  // namespace workers_test
