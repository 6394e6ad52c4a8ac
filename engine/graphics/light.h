#pragma once
// Light: the scene's one directional light. It shines along its transform's forward; the first
// enabled light on an active object is used, and a scene without one gets a soft light from
// above and behind the default camera.
#include "engine/base/color.h"
#include "engine/core/component.h"

namespace engine {

class Light final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  // Fraction of the colour that reaches faces turned away from the light, so nothing is black.
  float ambient = 0.4f;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient);
  }

  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
