#pragma once
// A pointer script: recorded or hand-written pointer events that headless runs and tests play
// instead of a mouse or a finger. The file is a JSON array of events:
//
//   [{"frame": 10, "action": "down", "x": 540, "y": 400},
//    {"frame": 20, "action": "move", "x": 540, "y": 700},
//    {"frame": 30, "action": "up",   "x": 540, "y": 700},
//    {"frame": 90, "action": "pause"}]
//
// - "frame": the Time::frameCount() of the frame whose input phase applies the event (the first
//   frame is 1; 0 means "before the first frame"). Frames must not decrease along the file.
// - "action": "down", "move" or "up" move the primary pointer; they need "x" and "y" in screen
//   pixels (origin bottom left, y up). Between events the pointer stays where it was, held while
//   it is down. A "move" while up only moves the hover position.
// - Application notifications, for headless runs ("x" and "y" are not allowed): "pause" and
//   "resume" (OnApplicationPause true / false), "focus" and "blur" (OnApplicationFocus true /
//   false), "quit" (asks the run to end after this frame, like Application::Quit), "reload"
//   (asks the run to reload the level it plays from its files: Pointer::reloadRequested).
// A bad file is refused as a whole with one line naming the file, the event (counted from 0)
// and the field.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace engine {

enum class PointerAction : std::uint8_t { Down, Move, Up, Pause, Resume, Focus, Blur, Quit, Reload };

// The script's name of an action ("down", "pause", ...).
const char* ToString(PointerAction action);

struct PointerEvent {
  std::uint64_t frame = 0;
  PointerAction action = PointerAction::Move;
  glm::vec2 position{0.0f};  // only for down, move and up
};

struct PointerScript {
  std::vector<PointerEvent> events;  // in file order, frames never decreasing
};

// Parses script text, or fails with one line naming the file and the place; `fileName` only
// names the source in the error line. O(events).
Result<PointerScript> ParsePointerScript(const std::string& text, const std::string& fileName);
// Reads and parses a script file. O(file size).
Result<PointerScript> LoadPointerScript(const std::string& path);

}  // namespace engine
