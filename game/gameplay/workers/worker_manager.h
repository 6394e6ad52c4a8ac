#pragma once
// The level's worker registry. Hiring and the workers' own decisions come with the workers;
// until then the level holds an empty manager so the registry entry resolves.
#include "engine/core/component.h"

namespace game {

class WorkerManager : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}
  bool WantsUpdates() const override { return false; }
};

}  // namespace game
