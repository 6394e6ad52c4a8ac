#pragma once
// The UI system: keeps the layout of active canvases current and routes the primary pointer to
// widgets. Each frame, in the input phase right after the pointer is sampled:
//  1. layout pass when the screen size changed since the last one (root canvases follow the
//     screen; rectangles keep their anchored positions);
//  2. a press that begins over a raycast-target graphic goes to the nearest enabled Selectable
//     at or above it (OnPointerDown if interactable); while held, that widget gets OnDrag; on
//     release it gets OnPointerUp, and OnPointerClick when the pointer is still over it.
// Another layout pass runs just before rendering, after the frame's tweens and updates.
//
// Hit order: root canvases by sortingOrder, highest first (ties: the later enabled one first);
// inside a canvas, later graphics in depth-first order lie on top.
#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Toggle;

class UiSystem final : public Service {
 public:
  // Registers the pointer routing (input phase) and the pre-render layout pass.
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The UI system of the current runtime (created on first use).
  static UiSystem& Current();

  // Called by canvases as they are enabled and disabled. O(canvases).
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Active root canvases, topmost first. O(canvases log canvases).
  std::vector<Canvas*> CanvasesTopFirst() const;

  // Re-lays out every active canvas for the current screen. O(UI objects).
  void RefreshLayout();
  // The topmost raycast-target graphic under a screen point, or null. O(UI objects).
  Graphic* Raycast(glm::vec2 screen) const;
  // True when a raycast-target graphic of an active canvas is under the screen point.
  bool IsPointerOverUI(glm::vec2 screen) const { return Raycast(screen) != nullptr; }
  // The same for the primary pointer's current position.
  bool IsPointerOverUI() const;
  // Every active and enabled button of an active root canvas whose screen rectangle
  // (RectTransform::ScreenRect, the rectangle the hit test and the renderer use) overlaps the
  // screen, canvases topmost first, buttons in hierarchy order. O(UI objects).
  std::vector<Button*> ButtonsOnScreen() const;
  // The same for toggles. O(UI objects).
  std::vector<Toggle*> TogglesOnScreen() const;
  // True when a press at the screen point would reach `widget` and it would act on it: the
  // topmost raycast target there belongs to the widget and the widget is interactable. False
  // when another widget's graphic (a dimming layer, a loading screen) lies over it. O(UI
  // objects).
  bool TakesPressAt(const Selectable& widget, glm::vec2 screen) const;
  // The widget that took the current press, or null.
  Selectable* pressed() const { return pressed_.Get(); }

  // One routing step for the current pointer flags; run by the input-phase system.
  void RoutePointer();

 private:
  Runtime& runtime_;
  std::vector<Runtime::SystemId> systems_;
  std::vector<Ref<Canvas>> canvases_;
  Ref<Selectable> pressed_;
  glm::ivec2 laidOutScreen_{-1, -1};
  glm::vec2 pressPosition_{0.0f};
};

// The nearest enabled Selectable on the graphic's object or its ancestors, or null. O(depth).
Selectable* SelectableFor(Graphic* graphic);

}  // namespace engine
