#pragma once
// Stacks the UI scene's camera over the level's main camera, so it draws over its image.
#include "engine/core/component.h"

namespace game {

class OverlayCameraSetter : public engine::Component {
 public:
  // Makes this object's camera an overlay and appends it to the main camera's stack; without a
  // camera (or a main camera) it does nothing. O(cameras).
  void Start() override;
  bool WantsUpdates() const override { return false; }
  template <class F>
  static void Describe(F&) {}
};

}  // namespace game
