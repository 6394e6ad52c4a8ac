#pragma once
// The level's navigation settings, applied globally by the game manager when the level starts.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class NavManager : public engine::Component {
 public:
  float avoidancePredictionTime = 0.01f;
  std::int32_t pathfindingIterationsPerFrame = 500;

  template <class F>
  static void Describe(F& f) {
    f.Field("avoidancePredictionTime", &NavManager::avoidancePredictionTime)
        .Field("pathfindingIterationsPerFrame", &NavManager::pathfindingIterationsPerFrame);
  }
  bool WantsUpdates() const override { return false; }
};

}  // namespace game
