#pragma once
// Light: the scene's one directional light. It shines along its transform's forward; the first
// enabled light on an active object is used, and a scene without one gets a soft light from
// above and behind the default camera. What the sun does not reach is lit by the sky: faces
// turned up take `skyColor`, faces turned down the light bounced off the floor, `groundColor`,
// both times `ambient`.
#include "engine/base/color.h"
#include "engine/core/component.h"

namespace engine {

class Light final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  // Fraction of the colour that reaches faces turned away from the light, so nothing is black.
  float ambient = 0.4f;
  Color skyColor{0.87f, 0.92f, 1.0f, 1.0f};
  Color groundColor{0.78f, 0.72f, 0.64f, 1.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient)
        .Field("skyColor", &Light::skyColor)
        .Field("groundColor", &Light::groundColor);
  }

  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
