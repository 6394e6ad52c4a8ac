#pragma once
// The pointer in the runtime's familiar calls, for game code: mouse button 0 and touch 0 are
// both the primary pointer (see pointer.h). Other buttons and touches never report anything.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Stationary;
};

class Input {
 public:
  // Pointer position in screen pixels with z = 0 (the last known position while up).
  static glm::vec3 mousePosition();
  // True in the frame button 0 went down.
  static bool GetMouseButtonDown(int button);
  // True while button 0 is down (including the frame it went down).
  static bool GetMouseButton(int button);
  // True in the frame button 0 went up.
  static bool GetMouseButtonUp(int button);
  // 1 while the primary pointer is down or in the frame it went up, else 0.
  static int touchCount();
  // The primary pointer as touch 0; a default touch for any other index.
  static Touch GetTouch(int index);
};

}  // namespace engine
