#pragma once
// The browser as the game's platform (emscripten builds only): a WebGL2 context on the page's
// canvas, the canvas sized to its CSS box times the device pixel ratio, touches and the mouse
// fed to the primary pointer, the page's visibility as application pause and resume, and the
// data folder kept on the page's IndexedDB storage. Main thread only.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace app::web {

// The folder the page mounts on IndexedDB before the game starts (see web/index.html).
inline constexpr const char* kDataFolder = "/data";
// True when `folder` is the data folder or a folder inside it. O(length).
inline bool InDataFolder(std::string_view folder) {
  const std::string_view data = kDataFolder;
  return folder.substr(0, data.size()) == data &&
         (folder.size() == data.size() || folder[data.size()] == '/');
}
// Where the page's data file puts the game's assets.
inline constexpr const char* kAssetsFolder = "/assets";

// Makes an opaque WebGL2 context with a depth buffer on #canvas current. Fails with a reason
// when the browser has no WebGL2.
engine::Status CreateContext();
// Sizes the canvas's drawing buffer to its CSS box times the device pixel ratio, and tells the
// screen and the touch mapping. Returns the drawing buffer size. Cheap; call once per frame.
glm::ivec2 FitCanvas();
// Installs the touch, mouse and visibility handlers. onHidden runs when the page is hidden
// (after the pause notification); onShown when it shows again (before the resume
// notification). Events arrive between frames.
void InstallEventHandlers(std::function<void()> onHidden, std::function<void()> onShown);
// Installs the WebGL context handlers: onLost when the context goes away (the browser is told
// a restore is wanted), onRestored once it is back (extensions enabled again), to rebuild
// every GPU object. Events arrive between frames.
void InstallContextHandlers(std::function<void()> onLost, std::function<void()> onRestored);
// Mirrors the data folder to IndexedDB; calls made while one runs are folded into one more
// run after it. Returns at once.
void SyncDataFolder();
// Tells the page that a frame has been drawn (window.idleFactory.ready).
void MarkFrameDrawn();
// The value of a query parameter of the page's address, or empty.
std::string QueryParameter(const std::string& name);
// A short vibration of `ms` milliseconds where the browser has one. O(1).
void Vibrate(int ms);

}  // namespace app::web
