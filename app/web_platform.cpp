/*
 * Turns browser events into engine calls and passes the page's own services on to the if_web_
 * functions. The Emscripten callbacks are plain functions, so the touch tracker, the last canvas
 * size and the caller's handlers live in one static State that they reach through Platform().
 * FitCanvas gives the tracker the surface by which mouse positions are converted too, so it must
 * have run before input arrives; CreateContext runs it once for that, and the frame loop keeps it
 * current.
 */
#include "app/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/pointer.h"
#include "engine/input/primary_touch.h"

extern "C" {
void if_web_sync_data();
void if_web_frame_drawn();
void if_web_query(const char* name, char* out, int size);
void if_web_canvas_origin(double* left, double* top);
void if_web_enable_gl_extensions();
void if_web_vibrate(int ms);
}

namespace app::web {
namespace {

constexpr const char* kCanvas = "#canvas";

struct State {
  engine::PrimaryTouch touch;
  // In device pixels, while cssSize is in CSS pixels. Both are remembered so that FitCanvas can
  // tell when nothing changed.
  glm::ivec2 framebuffer{0};
  glm::vec2 cssSize{0.0f};
  // True only between a press that began on the canvas and its release, wherever that happens.
  bool mouseDown = false;
  std::function<void()> onHidden;
  std::function<void()> onShown;
  std::function<void()> onContextLost;
  std::function<void()> onContextRestored;
};

State& Platform() {
  static State state;
  return state;
}

// Measured from the canvas's corner in CSS pixels, the same space OnMouse computes for the mouse.
glm::vec2 TouchPosition(const EmscriptenTouchPoint& t) {
  return {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  engine::PrimaryTouch& touch = Platform().touch;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // An event lists the fingers still held as well as the one that caused it. With finger 0 down
    // and finger 1 landing, both are in the list but only 1 is marked changed; without this test
    // finger 0 would start again.
    if (!t.isChanged) continue;
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        touch.Start(t.identifier, TouchPosition(t));
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        touch.Move(t.identifier, TouchPosition(t));
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        touch.End(t.identifier, TouchPosition(t));
        break;
      // Only touchcancel is left of the four registered types; it ends the touch without a
      // position.
      default:
        touch.Cancel(t.identifier);
        break;
    }
  }
  // Handled: the page neither scrolls nor makes mouse events out of the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  State& s = Platform();
  // A tracked finger owns the pointer, so the mouse can't move it meanwhile. Plain moves report
  // button 0 and pass this test; presses of the other buttons don't.
  if (s.touch.active() || e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) s.mouseDown = true;
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // The release is heard on the whole window, so it may end a press made outside the canvas,
    // which is no input for the game.
    if (!s.mouseDown) return EM_FALSE;
    s.mouseDown = false;
  }
  // Moves and releases are heard on the whole page so a drag that leaves the canvas still ends;
  // their positions are measured from the canvas all the same.
  double left = 0.0, top = 0.0;
  // The mouse event is relative to the viewport: clientX 150 with the canvas at 40 becomes 110 on
  // the canvas.
  if_web_canvas_origin(&left, &top);
  const glm::vec2 css(static_cast<float>(e->clientX - left), static_cast<float>(e->clientY - top));
  const glm::vec2 p = s.touch.ToPointer(css);
  engine::Pointer::SetLiveState(s.mouseDown, p.x, p.y);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  State& s = Platform();
  engine::Runtime& rt = engine::Runtime::Instance();
  // The two branches mirror each other. On hiding, the pause notification goes first because the
  // caller's onHidden counts on its save being done before it stops the frame loop; on showing,
  // the loop is resumed before the game is told.
  if (e->hidden) {
    rt.SendApplicationPause(true);
    if (s.onHidden) s.onHidden();
  } else {
    if (s.onShown) s.onShown();
    rt.SendApplicationPause(false);
  }
  return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
  State& s = Platform();
  if (s.onContextLost) s.onContextLost();
  return EM_TRUE;  // handled: the browser then restores the context when it can
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  State& s = Platform();
  // Extensions belong to a context and a restored one starts with none enabled, so this must come
  // before the handler that rebuilds the renderer.
  if_web_enable_gl_extensions();
  if (s.onContextRestored) s.onContextRestored();
  return EM_TRUE;
}

}  // namespace

engine::Status CreateContext() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  // Opaque: with alpha the page shows through wherever the UI blends, and the HUD goes dark.
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;  // shadows darken each floor pixel once through the stencil
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.preserveDrawingBuffer = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) return engine::Fail("this browser offers no WebGL2 context");
  emscripten_webgl_make_context_current(context);
  // Sizes the screen and the touch surface now, before the renderer is made and the first frame
  // runs.
  FitCanvas();
  return engine::Ok();
}

// Rounds to the nearest whole pixel: a 390 x 844 box at ratio 2.625 is 1023.75 x 2215.5 and
// becomes 1024 x 2216.
glm::ivec2 FitCanvas() {
  State& s = Platform();
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const glm::ivec2 size(static_cast<int>(std::lround(cssWidth * ratio)),
                        static_cast<int>(std::lround(cssHeight * ratio)));
  const glm::vec2 css(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
  if (size.x <= 0 || size.y <= 0) return s.framebuffer;  // hidden: keep the last size
  // The CSS size is compared too, since 400 at ratio 2 and 800 at ratio 1 both give 800 pixels but
  // map touches differently. Unchanged frames skip the block because setting a canvas's size
  // clears it, even to the same value.
  if (size != s.framebuffer || css != s.cssSize) {
    emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    engine::Screen::SetSize(size.x, size.y);
    s.touch.SetSurface(css, glm::vec2(size));
    s.framebuffer = size;
    s.cssSize = css;
  }
  return s.framebuffer;
}

// The handlers are stored before any callback is registered, and they stay in the static State, so
// whatever they capture must live as long as the page.
void InstallEventHandlers(std::function<void()> onHidden, std::function<void()> onShown) {
  State& s = Platform();
  s.onHidden = std::move(onHidden);
  s.onShown = std::move(onShown);
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void InstallContextHandlers(std::function<void()> onLost, std::function<void()> onRestored) {
  State& s = Platform();
  s.onContextLost = std::move(onLost);
  s.onContextRestored = std::move(onRestored);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, OnContextRestored);
}

void SyncDataFolder() {
  if_web_sync_data();
}

void MarkFrameDrawn() {
  if_web_frame_drawn();
}

std::string QueryParameter(const std::string& name) {
  // Zeroed so that it reads as an empty string if nothing is written; there is room for 255
  // characters and the terminator.
  char value[256] = {};
  if_web_query(name.c_str(), value, static_cast<int>(sizeof value));
  return value;
}

void Vibrate(int ms) {
  if_web_vibrate(ms);
}

}  // namespace app::web
