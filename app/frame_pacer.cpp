#include "app/frame_pacer.h"

namespace app {

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now, int fps) {
  if (fps <= 0) {
    next_ = Clock::time_point{};
    return now;
  }
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  const Clock::time_point due = next_ + period;
  // A frame that ran late does not also wait a whole period after it: the next one starts now.
  // The first frame's end starts the grid.
  next_ = next_ == Clock::time_point{} || due < now ? now : due;
  return next_;
}

}  // namespace app
