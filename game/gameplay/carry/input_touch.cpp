/*
 * Turns the primary pointer into a press, a clamped drag and a release. Update starts a press and
 * stores its centre, Hold recomputes the direction on every held frame, and the release resets
 * both. Listeners are called in the middle of these steps, so what they read from the instance
 * depends on the order of the assignments. clicking_ ties the steps together: without it, held
 * frames and releases are ignored.
 */
#include "game/gameplay/carry/input_touch.h"

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {
// The notifications belong to the class, but their listeners are scene objects: keeping them
// with the runtime drops them with the scenes instead of leaving stale handlers behind.
struct TouchEvents : engine::Service {
  explicit TouchEvents(engine::Runtime&) {}
  engine::Event<> onDown;
  engine::Event<> onUp;
  engine::Event<> onClicking;
};

TouchEvents& Events() {
  return engine::Runtime::Instance().GetService<TouchEvents>();
}

float SquaredLength(glm::vec2 v) {
  return glm::dot(v, v);
}
}  // namespace

engine::Event<>& InputTouch::OnDown() {
  return Events().onDown;
}
engine::Event<>& InputTouch::OnUp() {
  return Events().onUp;
}
engine::Event<>& InputTouch::OnClicking() {
  return Events().onClicking;
}

void InputTouch::RemoveListeners(engine::Event<>::HandlerId onDown, engine::Event<>::HandlerId onUp,
                                 engine::Event<>::HandlerId onClicking) {
  TouchEvents* events = engine::Runtime::Instance().FindService<TouchEvents>();
  if (!events) return;
  events->onDown.RemoveListener(onDown);
  events->onUp.RemoveListener(onUp);
  events->onClicking.RemoveListener(onClicking);
}

bool InputTouch::Moved() const {
  // Compares squares to avoid a root: 1e-10 stands for a distance of 0.00001 pixels.
  return clicking_ && SquaredLength(touchPoint_ - center_) >= 1e-10f;
}

void InputTouch::ResetInput() {
  center_ = glm::vec2(0.0f);
  direction_ = glm::vec2(0.0f);
  clicking_ = false;
}

bool InputTouch::IsTouchUI() const {
  auto* ui = engine::Runtime::Instance().FindService<engine::UiSystem>();
  if (!ui) return false;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) return ui->IsPointerOverUI(touch.position);
  }
  return ui->IsPointerOverUI(glm::vec2(engine::Input::mousePosition()));
}

void InputTouch::Update() {
  const glm::vec2 pointer(engine::Input::mousePosition());
  if (engine::Input::GetMouseButtonDown(0)) {
    // clicking_ stays false here, so the later held frames and the release of this press do
    // nothing.
    if (IsTouchUI()) return;
    clicking_ = true;
    center_ = pointer;
    OnDown().Invoke();
  }
  if (engine::Input::GetMouseButton(0) && clicking_) Hold(pointer);
  if (engine::Input::GetMouseButtonUp(0) && clicking_) {
    // Listeners run before the reset, so they can still read the final centre and direction.
    OnUp().Invoke();
    ResetInput();
  }
}

void InputTouch::Hold(glm::vec2 pointer) {
  touchPoint_ = pointer;
  direction_ = touchPoint_ - center_;
  const float sq = SquaredLength(direction_);
  if (sq < deadZone * deadZone) {
    direction_ = glm::vec2(0.0f);
  } else if (sq > radius * radius) {
    // With radius 30, centre (0, 0) and the pointer at (50, 0), follow mode moves the centre to
    // (20, 0); the direction becomes (30, 0) in both modes.
    const glm::vec2 n = glm::normalize(direction_);
    // Follow mode drags the centre so it trails exactly `radius` behind the finger.
    if (!isFixed) center_ += direction_ - n * radius;
    direction_ = n * radius;
  }
  OnClicking().Invoke();
  // Updated after the listeners, which therefore still see the previous held frame's point in
  // LastPoint.
  lastPoint_ = touchPoint_;
}

}  // namespace game
