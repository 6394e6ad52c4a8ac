#pragma once
// Graphic: the base of drawn widgets (images, labels). Its rectangle is the object's
// RectTransform; raycastTarget makes it catch the pointer in the UI hit test (a disabled
// graphic or one on an inactive object never does).
#include "engine/base/color.h"
#include "engine/core/component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  // The RectTransform on the same object, or null. O(components).
  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object, or null. O(depth).
  Canvas* canvas() const;
  // Whether this graphic takes part in hit tests now: raycastTarget, enabled, active. O(1).
  bool IsRaycastable() const { return raycastTarget && isActiveAndEnabled(); }

  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
