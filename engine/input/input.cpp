/*
 * Answers mouse and touch queries from the current Pointer's per-frame state. It stores nothing
 * itself, so the mouse and touch views of one frame agree.
 */
#include "engine/input/input.h"

#include "engine/input/pointer.h"

namespace engine {

glm::vec3 Input::mousePosition() {
  glm::vec2 p = Pointer::Current().position();
  return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && Pointer::Current().began();
}

bool Input::GetMouseButton(int button) {
  return button == 0 && Pointer::Current().held();
}

bool Input::GetMouseButtonUp(int button) {
  return button == 0 && Pointer::Current().ended();
}

int Input::touchCount() {
  const Pointer& p = Pointer::Current();
  // The release frame still counts as a touch, which lets GetTouch report Ended.
  return p.held() || p.ended() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  const Pointer& p = Pointer::Current();
  t.position = p.position();
  t.deltaPosition = p.position() - p.previousPosition();
  // Began is tested first, so it wins when press and release share a frame.
  if (p.began())
    t.phase = TouchPhase::Began;
  else if (p.ended())
    t.phase = TouchPhase::Ended;
  else if (t.deltaPosition != glm::vec2(0.0f))
    t.phase = TouchPhase::Moved;
  return t;
}

}  // namespace engine
