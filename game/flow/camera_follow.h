#pragma once
// The camera of the factory floor: keeps a fixed, slightly top-down angle and follows the
// player with a short lag, as players of the genre expect. Screen up stays world forward, so a
// drag up walks the player away from the camera.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  glm::vec3 offset{0.0f, 14.0f, -9.0f};
  // Seconds for the camera to close most of the distance (0: locked to the target).
  float followLag = 0.15f;

  void Start() override;
  void LateUpdate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("target", &CameraFollow::target)
        .Field("offset", &CameraFollow::offset)
        .Field("followLag", &CameraFollow::followLag);
  }
};

}  // namespace game
