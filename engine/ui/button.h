#pragma once
// Button: raises onClick for a press that starts and ends over it while it is interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable {
 public:
  Event<> onClick;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
  }

  // Raises onClick as a click would (for code that presses buttons itself). O(handlers).
  void Click() { onClick.Invoke(); }
  void OnPointerClick(const PointerEventData& /*data*/) override { Click(); }
};

}  // namespace engine
