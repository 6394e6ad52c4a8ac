#pragma once
// CanvasScaler: how a canvas's units map to screen pixels. With ScaleWithScreenSize the canvas
// keeps the reference resolution's proportions: the scale is blended between "fit the width"
// and "fit the height" by matchWidthOrHeight (0 width, 1 height), in log space so that halving
// one side and doubling the other give the same result either way.
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/base/enum_traits.h"
#include "engine/core/component.h"

namespace engine {

enum class CanvasScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler final : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;
  float scaleFactor = 1.0f;  // ConstantPixelSize only

  template <class F>
  static void Describe(F& f) {
    f.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
  }

  // Screen pixels per canvas unit for a screen of `screen` pixels. O(1).
  float ScaleFor(glm::vec2 screen) const;
  bool WantsUpdates() const override { return false; }
};

// The blended scale of ScaleWithScreenSize; a non-positive reference side counts as 1 pixel.
float ScaleWithScreenSize(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

template <>
struct EnumTraits<CanvasScaleMode> {
  static constexpr std::array<std::pair<std::string_view, CanvasScaleMode>, 2> entries{{
      {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
      {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
  }};
};

}  // namespace engine
