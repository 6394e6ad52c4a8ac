#pragma once
// The game's window (GLFW) with a GL 3.3 core context, wired to the runtime:
//  - resizes set engine::Screen to the framebuffer size;
//  - the close button asks the application to quit (Application::Quit);
//  - iconify / restore send OnApplicationPause(true / false), focus changes OnApplicationFocus;
//  - the left mouse button and the cursor feed the primary pointer, flipped to y up.
// One window per process; create and use it on the main thread only.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/result.h"

struct GLFWwindow;

namespace engine::render {

struct WindowOptions {
  std::string title = "Idle Factory";
  glm::ivec2 size{540, 960};
  bool visible = true;
};

class Window {
 public:
  // Opens the window and makes its context current. Fails with a one-line reason when there
  // is no display or no GL 3.3 context.
  static Result<std::unique_ptr<Window>> Create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending window events (may run the runtime's pause/focus notifications, so not
  // during a frame). O(events).
  void PollEvents();
  // Shows the drawn frame.
  void SwapBuffers();
  // True once the close button was pressed.
  bool closeRequested() const;
  // The drawable size in pixels (what the renderer draws into).
  glm::ivec2 framebufferSize() const;
  // Asks for a new client size; the framebuffer follows after the next PollEvents.
  void SetSize(glm::ivec2 size);
  // Feeds a window-space cursor event (pixels, y down) as the pointer would see it. The GLFW
  // callbacks use it; tests may too.
  void OnCursor(double x, double y);
  void OnButton(bool down);
  // Iconify / restore and focus changes as the GLFW callbacks report them; they send the
  // runtime's notifications, so never call them during a frame.
  void OnIconify(bool iconified);
  void OnFocus(bool focused);

 private:
  explicit Window(GLFWwindow* handle);
  void Install();

  GLFWwindow* handle_ = nullptr;
  bool down_ = false;
  glm::vec2 cursor_{0.0f};  // pointer space: framebuffer pixels, y up
};

}  // namespace engine::render
