#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle, beside the
// object's Transform (which stays the object's transform: tweens that move a UI object's local
// position move the widget).
//
// - anchorMin / anchorMax: fractions of the parent rectangle the corners are tied to;
// - pivot: the fraction of the own rectangle that sits at the Transform's local position;
// - sizeDelta: the size beyond the anchors' span (the size itself when both anchors coincide);
// - anchoredPosition: the pivot's offset from the anchor reference point (the anchors' span at
//   the pivot fraction). It is a view of the Transform's local position; a layout pass
//   (UiSystem::RefreshLayout, each frame) keeps it unchanged when the parent's size changes.
// The rectangle of a root canvas is the canvas (the screen in canvas units). Rotation and
// scale of the Transforms are honoured by the world corners; screen rectangles are their
// bounding boxes.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/base/rect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .template Property<glm::vec2>(
            "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
            [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
  }

  // The pivot's offset from the anchor reference point. O(depth).
  glm::vec2 anchoredPosition() const;
  // Moves the Transform's local position so the pivot sits `position` from the anchor reference
  // point. Before the object is live the value waits for its Awake (parents may not be known).
  void SetAnchoredPosition(glm::vec2 position);
  // The own rectangle in local units, relative to the pivot (x = -pivot.x * width). O(depth).
  Rect rect() const;
  // The own size in local units. O(depth).
  glm::vec2 size() const;
  // The RectTransform of the parent object, or null.
  RectTransform* parentRect() const;
  // The four corners in world units: bottom left, top left, top right, bottom right. Under a
  // root canvas world units are screen pixels. O(depth).
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The screen-pixel bounding box of the world corners. O(depth).
  Rect ScreenRect() const;
  // Turns a world point into this rectangle's local units (pivot at 0). O(depth).
  glm::vec2 WorldToLocal(glm::vec3 world) const;

  // Layout pass step: when the parent's size moved the anchor reference point, moves the local
  // position along so anchoredPosition stays. O(depth).
  void SyncToParent();
  // The same with the parent's rectangle already worked out (null: the parent object has no
  // RectTransform) and whether this is a root canvas's rectangle known, as a pass down the tree
  // has them (below a root canvas nothing is one). O(1).
  void SyncToParent(const Rect* parentRect, bool canvasRoot);
  // rect() with the same two known. O(1).
  Rect RectIn(const Rect* parentRect, bool canvasRoot) const;
  // The rectangle of a root canvas whose size() is known to be `size`. O(1).
  Rect RootRect(glm::vec2 size) const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }

  void Awake() override;
  bool WantsUpdates() const override { return false; }

 private:
  bool IsCanvasRoot() const;
  glm::vec2 AnchorReference() const;
  glm::vec2 AnchorReferenceIn(const Rect* parentRect, bool canvasRoot) const;

  // A new rectangle sits at anchoredPosition 0 like every other field at its default; the
  // Transform's x and y are replaced when it wakes.
  std::optional<glm::vec2> pendingAnchored_ = glm::vec2(0.0f);
  std::optional<glm::vec2> lastAnchorRef_;
};

}  // namespace engine
