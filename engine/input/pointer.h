#pragma once
// The primary pointer: the left mouse button or the first touch in a window, or a pointer
// script in headless runs and tests. Positions are screen pixels, origin bottom left, y up.
//
// The service samples its source once per frame in the input phase, before anything of the
// frame runs, so every component sees the same flags for the whole frame:
//  - began: the pointer went down this frame;
//  - held: the pointer is down at this frame (true in the began frame too, as the game's drag
//    logic expects a first held frame with a zero drag);
//  - ended: the pointer went up this frame.
// A press and a release that both land in one frame give began and ended, and not held.
// While a script plays, the live (window) source is ignored.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/input/pointer_script.h"

namespace engine {

class Pointer final : public Service {
 public:
  // Registers the input-phase sampler. Created on first use through GetService.
  explicit Pointer(Runtime& runtime);
  ~Pointer() override;
  Pointer(const Pointer&) = delete;
  Pointer& operator=(const Pointer&) = delete;

  // The pointer of the current runtime (created on first use).
  static Pointer& Current();
  // Called by the window on every mouse-button / first-touch event and cursor move. The states
  // are queued and applied at the next frame's input phase, so a quick tap between two frames
  // still gives one began and one ended. O(1).
  static void SetLiveState(bool down, float x, float y);

  // Plays `script` from the next input phase on; replaces a script already playing and drops
  // queued live states. Events whose frame has passed apply at the next sample.
  void PlayScript(PointerScript script);
  // True while a script is installed (also after its last event: the pointer stays put).
  bool playingScript() const { return scripted_; }
  // Events of the script not applied yet.
  std::size_t pendingScriptEvents() const { return script_.events.size() - nextEvent_; }

  // The pointer went down this frame.
  bool began() const { return began_; }
  // The pointer is down at this frame (also in the began frame).
  bool held() const { return down_; }
  // The pointer went up this frame.
  bool ended() const { return ended_; }
  // The pointer position (the last known one while up).
  glm::vec2 position() const { return position_; }
  // The position at the previous frame's sample.
  glm::vec2 previousPosition() const { return previousPosition_; }
  // Frames since the pointer went down (0 in the began frame); 0 while up.
  std::uint64_t heldFrames() const { return heldFrames_; }

  // A script's "reload" event, in the input phase of its frame. The command line listens (it
  // reloads the level between frames); nothing happens without a listener.
  Event<> reloadRequested;

  // Applies the pending events of the source for the frame `frame`. Called by the input-phase
  // system; tests may call it directly between frames. Not re-entrant.
  void Sample(std::uint64_t frame);

 private:
  struct LiveState {
    bool down;
    glm::vec2 position;
  };

  void ApplyPointer(bool down, glm::vec2 position);
  void ApplyScriptEvent(const PointerEvent& event);
  void QueueLive(bool down, glm::vec2 position);

  Runtime& runtime_;
  Runtime::SystemId system_ = 0;
  PointerScript script_;
  std::size_t nextEvent_ = 0;
  bool scripted_ = false;
  std::vector<LiveState> liveQueue_;

  bool down_ = false;
  bool began_ = false;
  bool ended_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  std::uint64_t heldFrames_ = 0;
};

}  // namespace engine
