/*
 * Turns live pointer reports or a recorded script into one steady pointer state per frame. Live
 * reports wait in a queue until Sample runs in the input phase; a script's events are applied
 * there once their frame has come. Both go through ApplyPointer, which derives the press and
 * release edges.
 */
#include "engine/input/pointer.h"

#include <utility>

namespace engine {

Pointer::Pointer(Runtime& runtime) : runtime_(runtime) {
  // Order 0: the pointer is read before any other input-phase system (the UI routes it).
  system_ =
      runtime_.AddSystem(FramePhase::Input, 0, [this] { Sample(runtime_.time().frameCount); });
}

Pointer::~Pointer() {
  // The system's callback holds `this`, so it must not outlive the pointer.
  runtime_.RemoveSystem(system_);
}

Pointer& Pointer::Current() {
  return Runtime::Instance().GetService<Pointer>();
}

void Pointer::SetLiveState(bool down, float x, float y) {
  Current().QueueLive(down, {x, y});
}

void Pointer::QueueLive(bool down, glm::vec2 position) {
  // Cursor moves between frames collapse into one entry; only press changes must all be kept.
  if (!liveQueue_.empty() && liveQueue_.back().down == down) {
    liveQueue_.back().position = position;
    return;
  }
  // A press and release between two frames stay two entries, so a quick tap sets both began_ and
  // ended_.
  liveQueue_.push_back({down, position});
}

void Pointer::PlayScript(PointerScript script) {
  script_ = std::move(script);
  nextEvent_ = 0;
  scripted_ = true;
  // Live reports still waiting are dropped, as Sample reads only the script from here on.
  liveQueue_.clear();
}

void Pointer::Sample(std::uint64_t frame) {
  previousPosition_ = position_;
  began_ = false;
  ended_ = false;
  const bool wasDown = down_;
  if (scripted_) {
    // Events must be in ascending frame order, since the first one still in the future stops the
    // loop. Overdue ones are caught up.
    while (nextEvent_ < script_.events.size() && script_.events[nextEvent_].frame <= frame)
      ApplyScriptEvent(script_.events[nextEvent_++]);
  } else {
    for (const LiveState& s : liveQueue_) ApplyPointer(s.down, s.position);
    liveQueue_.clear();
  }
  // Pressed in frame 10 and still down in frame 12 gives 2; a release and new press within one
  // frame starts again at 0.
  if (down_ && wasDown && !began_)
    ++heldFrames_;
  else
    heldFrames_ = 0;
}

void Pointer::ApplyPointer(bool down, glm::vec2 position) {
  position_ = position;
  // Only a change of state makes an edge, so a repeated press just moves the pointer.
  if (down && !down_) began_ = true;
  if (!down && down_) ended_ = true;
  down_ = down;
}

void Pointer::ApplyScriptEvent(const PointerEvent& event) {
  switch (event.action) {
    case PointerAction::Down:
      ApplyPointer(true, event.position);
      break;
    case PointerAction::Move:
      ApplyPointer(down_, event.position);
      break;
    case PointerAction::Up:
      ApplyPointer(false, event.position);
      break;
    case PointerAction::Pause:
      runtime_.SendApplicationPause(true);
      break;
    case PointerAction::Resume:
      runtime_.SendApplicationPause(false);
      break;
    case PointerAction::Focus:
      runtime_.SendApplicationFocus(true);
      break;
    case PointerAction::Blur:
      runtime_.SendApplicationFocus(false);
      break;
    case PointerAction::Quit:
      runtime_.RequestQuit();
      break;
    case PointerAction::Reload:
      reloadRequested.Invoke();
      break;
  }
}

}  // namespace engine
