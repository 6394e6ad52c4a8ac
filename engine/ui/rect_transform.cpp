/*
 * Derives a widget's rectangle from its parent's and keeps its anchored position in step with the
 * Transform. Sizes resolve upwards until a root canvas, coinciding anchors or a missing parent
 * rectangle ends the walk. Positions go through lastAnchorRef_, the reference point the local
 * position was last matched to. A value set before the object is live waits in pendingAnchored_
 * until a sync applies it.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

bool RectTransform::IsCanvasRoot() const {
  const Canvas* canvas = GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
  if (IsCanvasRoot()) return GetComponent<Canvas>()->size();
  if (anchorMin == anchorMax) return sizeDelta;  // most widgets: no need to ask the parents
  const RectTransform* parent = parentRect();
  const glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
  // A parent 200 wide with anchors 0.25 and 0.75 and a sizeDelta of 10 gives 200 * 0.5 + 10 = 110.
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::RectIn(const Rect* parentRect, bool canvasRoot) const {
  if (canvasRoot) return RootRect(GetComponent<Canvas>()->size());
  // size() without asking the parents: the parent's size is its rectangle's.
  glm::vec2 s = sizeDelta;
  if (anchorMin != anchorMax) {
    const glm::vec2 parentSize =
        parentRect ? glm::vec2(parentRect->width, parentRect->height) : glm::vec2(0.0f);
    s = parentSize * (anchorMax - anchorMin) + sizeDelta;
  }
  // Must stay the same formula as in rect(), or the layout pass and direct queries would disagree.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  const Rect pr = parent->rect();
  return AnchorReferenceIn(&pr, IsCanvasRoot());
}

glm::vec2 RectTransform::AnchorReferenceIn(const Rect* parentRect, bool canvasRoot) const {
  if (!parentRect || canvasRoot) return glm::vec2(0.0f);
  const Rect& pr = *parentRect;
  const glm::vec2 lo = pr.min() + anchorMin * pr.size();
  const glm::vec2 hi = pr.min() + anchorMax * pr.size();
  // For a parent spanning -100 to 100 and anchors 0.25 and 0.75, lo is -50 and hi is 50; a pivot
  // of 0 gives -50, a pivot of 0.5 gives 0.
  return lo + (hi - lo) * pivot;
}

glm::vec2 RectTransform::anchoredPosition() const {
  if (pendingAnchored_) return *pendingAnchored_;
  const glm::vec3& local = transform()->localPosition();
  // Until the next sync the local position still belongs to the stored reference; a fresh one
  // would show a false shift after a parent resize.
  return glm::vec2(local) - (lastAnchorRef_ ? *lastAnchorRef_ : AnchorReference());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  if (!gameObject() || !gameObject()->IsLive()) {
    pendingAnchored_ = position;
    return;
  }
  pendingAnchored_.reset();
  const glm::vec2 ref = AnchorReference();
  const float z = transform()->localPosition().z;
  transform()->SetLocalPosition({ref + position, z});
  lastAnchorRef_ = ref;
}

void RectTransform::SyncToParent() {
  const RectTransform* parent = parentRect();
  if (!parent) {
    SyncToParent(nullptr, IsCanvasRoot());
    return;
  }
  const Rect pr = parent->rect();
  SyncToParent(&pr, IsCanvasRoot());
}

void RectTransform::SyncToParent(const Rect* parentRect, bool canvasRoot) {
  if (pendingAnchored_) {
    glm::vec2 wanted = *pendingAnchored_;
    pendingAnchored_.reset();
    SetAnchoredPosition(wanted);
    return;
  }
  const glm::vec2 ref = AnchorReferenceIn(parentRect, canvasRoot);
  // Adds only the difference, so moves made directly on the Transform survive: a reference going
  // from 50 to 80 takes local x from 60 to 90, and the anchored position stays 10. Editing this
  // object's anchors or pivot can shift the reference too.
  if (lastAnchorRef_ && *lastAnchorRef_ != ref) {
    glm::vec3 local = transform()->localPosition();
    const glm::vec2 moved = glm::vec2(local) + (ref - *lastAnchorRef_);
    transform()->SetLocalPosition({moved, local.z});
  }
  lastAnchorRef_ = ref;
}

void RectTransform::Awake() {
  SyncToParent();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const glm::mat4 m = transform()->localToWorldMatrix();  // once: each walk is O(depth)
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height),
          at(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() const {
  const auto corners = GetWorldCorners();
  // Starts from a real corner, since starting from zero would stretch the box to the origin.
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::WorldToLocal(glm::vec3 world) const {
  return glm::vec2(transform()->InverseTransformPoint(world));
}

}  // namespace engine
