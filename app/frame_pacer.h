#pragma once
// When the window's next frame starts: on a steady grid of the target frame rate while frames
// are quick, at once after a late one (the grid starts again from there, so a run of late frames
// is not followed by a race of quick ones to catch up). Pure logic; the caller sleeps.
#include <chrono>

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The time the next frame should start, given the time now (a frame just ended) and the
  // target frame rate; `now` itself when the frame is due already, or when `fps` is 0 or less
  // (no pacing). O(1).
  Clock::time_point NextStart(Clock::time_point now, int fps);

 private:
  Clock::time_point next_{};  // when the frame that just ended was due to start
};

}  // namespace app
