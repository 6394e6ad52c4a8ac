/*
 * Opens a GLFW window with a GL 3.3 core context and routes its events into the engine. Create
 * starts GLFW, makes the context current, installs the callbacks and sets the first screen size.
 * After that, PollEvents lets GLFW run the callbacks, which reach the Window through the handle's
 * user pointer where they need it. Cursor and button events each update their part of the pointer
 * state and send the whole of it.
 */
#include "engine/render/window.h"

#include <GLFW/glfw3.h>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/pointer.h"

namespace engine::render {
namespace {

Window* FromHandle(GLFWwindow* w) {
  return static_cast<Window*>(glfwGetWindowUserPointer(w));
}

// GLFW's return values say only that a call failed; the reason arrives through the callback and is
// kept for Create's messages.
std::string g_lastGlfwError;
void RecordError(int /*code*/, const char* description) {
  g_lastGlfwError = description ? description : "";
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options) {
  // Installed before glfwInit, which GLFW permits, so that a failed start has its reason recorded
  // too.
  glfwSetErrorCallback(RecordError);
  if (!glfwInit()) return Fail("cannot open a window (no display?): " + g_lastGlfwError);
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  // macOS grants a core context of this version only when it is forward compatible.
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_STENCIL_BITS, 8);  // shadows darken each floor pixel once
  GLFWwindow* handle =
      glfwCreateWindow(options.size.x, options.size.y, options.title.c_str(), nullptr, nullptr);
  if (!handle) {
    // No Window exists yet whose destructor would undo glfwInit.
    glfwTerminate();
    return Fail("cannot create a GL 3.3 window: " + g_lastGlfwError);
  }
  glfwMakeContextCurrent(handle);
  glfwSwapInterval(0);  // the frame loop paces itself to the target frame rate
  std::unique_ptr<Window> window(new Window(handle));
  window->Install();
  // The size callback reports changes only, so the first size is set by hand, in framebuffer
  // pixels rather than the requested window units.
  glm::ivec2 fb = window->framebufferSize();
  Screen::SetSize(fb.x, fb.y);
  return window;
}

Window::Window(GLFWwindow* handle) : handle_(handle) {}

Window::~Window() {
  // The GL context goes with the window, so GL objects must be released before this runs.
  glfwDestroyWindow(handle_);
  glfwTerminate();
}

void Window::Install() {
  // GLFW keeps this raw address, so the object must not move while the window lives.
  glfwSetWindowUserPointer(handle_, this);
  glfwSetFramebufferSizeCallback(handle_, [](GLFWwindow*, int w, int h) {
    if (w > 0 && h > 0) Screen::SetSize(w, h);  // an iconified window reports 0x0
  });
  glfwSetWindowCloseCallback(handle_, [](GLFWwindow*) { Application::Quit(); });
  glfwSetWindowIconifyCallback(
      handle_, [](GLFWwindow* w, int iconified) { FromHandle(w)->OnIconify(iconified != 0); });
  glfwSetWindowFocusCallback(
      handle_, [](GLFWwindow* w, int focused) { FromHandle(w)->OnFocus(focused != 0); });
  glfwSetCursorPosCallback(
      handle_, [](GLFWwindow* w, double x, double y) { FromHandle(w)->OnCursor(x, y); });
  glfwSetMouseButtonCallback(handle_, [](GLFWwindow* w, int button, int action, int) {
    if (button == GLFW_MOUSE_BUTTON_LEFT) FromHandle(w)->OnButton(action == GLFW_PRESS);
  });
}

void Window::OnCursor(double x, double y) {
  int ww = 1, wh = 1;
  glfwGetWindowSize(handle_, &ww, &wh);
  glm::ivec2 fb = framebufferSize();
  // Window coordinates are top-down and may differ from framebuffer pixels on scaled screens.
  float sx = ww > 0 ? static_cast<float>(fb.x) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(fb.y) / static_cast<float>(wh) : 1.0f;
  // With a 540x960 window on a 1080x1920 framebuffer both scales are 2, so a cursor at (100, 200)
  // becomes (200, 1920 - 400) = (200, 1520).
  cursor_ = {static_cast<float>(x) * sx, static_cast<float>(fb.y) - static_cast<float>(y) * sy};
  Pointer::SetLiveState(down_, cursor_.x, cursor_.y);
}

void Window::OnButton(bool down) {
  down_ = down;
  // A button event carries no position, so the last cursor position goes with it.
  Pointer::SetLiveState(down_, cursor_.x, cursor_.y);
}

void Window::OnIconify(bool iconified) {
  Runtime::Instance().SendApplicationPause(iconified);
}

void Window::OnFocus(bool focused) {
  Runtime::Instance().SendApplicationFocus(focused);
}

void Window::PollEvents() {
  glfwPollEvents();
}
void Window::SwapBuffers() {
  glfwSwapBuffers(handle_);
}
bool Window::closeRequested() const {
  return glfwWindowShouldClose(handle_) != 0;
}

glm::ivec2 Window::framebufferSize() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(handle_, &w, &h);
  return {w, h};
}

void Window::SetSize(glm::ivec2 size) {
  glfwSetWindowSize(handle_, size.x, size.y);
}

}  // namespace engine::render
