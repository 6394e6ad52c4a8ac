#pragma once
// WorldLabel: marks a Text that is not under a canvas (a label in the world, such as a machine's
// counter) as one that always turns to the camera. Without it a world label keeps its object's
// own rotation, so labels laid flat on the floor stay flat.
#include "engine/core/component.h"

namespace engine {

class WorldLabel final : public Component {
 public:
  bool faceCamera = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("faceCamera", &WorldLabel::faceCamera);
  }

  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
