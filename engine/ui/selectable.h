#pragma once
// Selectable: the base of widgets that react to the pointer (buttons, toggles, sliders). The UI
// system hands it the primary pointer: a press that starts over it goes to it, drags follow it,
// and a release over the same widget is a click. A non-interactable widget still takes the
// press (the pointer is over UI) but does nothing with it.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;

// The pointer as a widget sees it during one routed call.
struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels now
  glm::vec2 pressPosition{0.0f};  // screen pixels where the press began
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic a skin would tint; optional

  template <class F>
  static void Describe(F& f) {
    f.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
  }

  // interactable, enabled and on an active object. O(1).
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  // Routed by the UI system, only while IsInteractable(). Never call during another routing.
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& /*data*/) {}
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  virtual void OnPointerClick(const PointerEventData& /*data*/) {}

  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
