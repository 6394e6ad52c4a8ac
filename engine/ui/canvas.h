#pragma once
// Canvas: the root of a screen overlay of UI widgets. A root canvas places its own transform so
// that world units below it are screen pixels (origin bottom left, y up): its rectangle covers
// the whole screen and its scale is the CanvasScaler's (1 without one). Widgets below it are
// laid out by their RectTransforms in canvas units.
//
// A camera-mode canvas with a worldCamera covers that camera's viewport instead of the whole
// screen (so letterboxing the UI camera letterboxes the UI); world units below it are still
// screen pixels. Nested canvases are plain rectangles of their root canvas: only root canvases
// take part in sorting and hit tests.
#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/base/enum_traits.h"
#include "engine/base/rect.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/camera.h"

namespace engine {

enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas final : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;  // higher draws on top and is hit first
  float planeDistance = 100.0f;
  Ref<Camera> worldCamera;  // camera-mode canvases only

  template <class F>
  static void Describe(F& f) {
    f.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("worldCamera", &Canvas::worldCamera);
  }

  // The screen pixels the canvas covers: the whole screen, or the viewport of the worldCamera
  // of a camera-mode canvas while that camera is active and enabled. O(1).
  Rect pixelRect() const;
  // Screen pixels per canvas unit (the CanvasScaler on this object applied to pixelRect, else 1).
  // O(components).
  float scaleFactor() const;
  // The canvas size in canvas units: pixelRect divided by scaleFactor. O(components).
  glm::vec2 size() const;
  // True when no ancestor carries a canvas. O(depth).
  bool isRootCanvas() const;
  // The outermost canvas at or above this one. O(depth).
  Canvas* rootCanvas();
  // Places the root canvas's transform for the current screen (centre of pixelRect, scaled by
  // scaleFactor) so world units below it are screen pixels, and returns size() as it found it.
  // Does nothing for nested canvases (and returns their size()). O(components + depth).
  glm::vec2 ApplyRootLayout();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }
};

template <>
struct EnumTraits<RenderMode> {
  static constexpr std::array<std::pair<std::string_view, RenderMode>, 2> entries{{
      {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
      {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
  }};
};

}  // namespace engine
