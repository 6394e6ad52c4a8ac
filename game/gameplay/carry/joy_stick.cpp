#include "game/gameplay/carry/joy_stick.h"

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/gameplay/carry/input_touch.h"

namespace game {
namespace {
glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
  const float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength && sq > 0.0f) return v * (maxLength / glm::sqrt(sq));
  return v;
}
}  // namespace

void JoyStick::Register() {
  if (initialized_) return;
  initialized_ = true;
  if (auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
    rootRect = canvas->GetComponent<engine::RectTransform>();
  if (handle) defalutPoint = handle->anchoredPosition();
  input = InputTouch::Instance();
  if (InputTouch* in = input.Get()) {
    in->radius = radius;
    in->isFixed = type == JoyType::Fixed;
  }
  // The handlers reach this joystick through a handle, so a stale one can never fire into a
  // destroyed object.
  engine::Ref<JoyStick> self(this);
  onDownId_ = InputTouch::OnDown().AddListener([self] {
    if (self) self->SetCoordinate();
  });
  onUpId_ = InputTouch::OnUp().AddListener([self] {
    if (self) self->ResetCoordinate();
  });
  onClickingId_ = InputTouch::OnClicking().AddListener([self] {
    if (self) self->UpdateCoordinate();
  });
  ResetCoordinate();
}

void JoyStick::Cancel() {
  if (!initialized_) return;
  InputTouch::RemoveListeners(onDownId_, onUpId_, onClickingId_);
  initialized_ = false;
}

void JoyStick::Place(const engine::Ref<engine::RectTransform>& rect, glm::vec2 point) const {
  engine::RectTransform* r = rect.Get();
  if (!r) return;
  const engine::RectTransform* root = rootRect.Get();
  if (!root) {
    r->SetAnchoredPosition(point);
    return;
  }
  // `point` is in the root rectangle's units, measured from its pivot; the rectangle's own
  // anchored position is measured from its anchors inside its parent. Going through the world
  // puts the pivot under the finger whatever the rectangle is anchored to or nested in.
  const glm::vec3 world = root->transform()->TransformPoint(glm::vec3(point, 0.0f));
  const float z = r->transform()->position().z;
  r->transform()->SetPosition(glm::vec3(world.x, world.y, z));
}

void JoyStick::ResetCoordinate() {
  if (!spring) gameObject()->SetActive(false);
  if (auto* r = background.Get()) r->SetAnchoredPosition(defalutPoint);
  if (auto* r = handle.Get()) r->SetAnchoredPosition(defalutPoint);
}

void JoyStick::SetCoordinate() {
  if (!spring) gameObject()->SetActive(true);
  InputTouch* in = input.Get();
  if (!in) return;
  Place(background, Screen2UGUI(in->Center()));
  Place(handle, Screen2UGUI(in->TouchPoint()));
}

void JoyStick::UpdateCoordinate() {
  InputTouch* in = input.Get();
  if (!in) return;
  if (type == JoyType::Fixed) {
    Place(handle, Screen2UGUI(in->Center() + ClampLength(in->Direction(), radius)));
  } else {
    Place(background, Screen2UGUI(in->Center()));
    Place(handle, Screen2UGUI(in->TouchPoint()));
  }
}

glm::vec2 JoyStick::Screen2UGUI(glm::vec2 screenPos) const {
  glm::vec2 local(0.0f);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect.Get(), screenPos,
                                                                   uiCamera.Get(), local);
  return local;
}

}  // namespace game
