#include "app/adaptive_scale.h"

#include <algorithm>

namespace app {
namespace {

// Frames the smoothed time is taken over (roughly): one slow frame does not move the scale.
constexpr double kSmoothing = 0.2;
// Frames to wait after a change before another step down: the new size has to show in the
// smoothed time first.
constexpr int kDownWait = 8;
// A step up taken back within this many frames was a bounce: the next one waits twice as long.
constexpr int kBounceFrames = 120;
// Over this part of the budget the frame is late enough to step down.
constexpr double kHighWater = 0.9;
// A step up is tried when the frame would stay under this part of the budget even if all its
// time grew with the pixels shaded. It does not (lists, vertices and the UI stay), so a step
// up that passes this rarely has to be taken back.
constexpr double kLowWater = 0.85;

}  // namespace

float AdaptiveScale::AfterFrame(double workSeconds, double budgetSeconds) {
  smoothed_ = smoothed_ < 0.0 ? workSeconds : smoothed_ + kSmoothing * (workSeconds - smoothed_);
  ++sinceChange_;
  if (sinceStepUp_ >= 0 && ++sinceStepUp_ > kBounceFrames) {
    sinceStepUp_ = -1;
    upWait_ = kFirstUpWait;
  }
  const bool late = smoothed_ > budgetSeconds * kHighWater;
  if (late && step_ + 1 < kSteps.size() && sinceChange_ >= kDownWait) {
    if (sinceStepUp_ >= 0) {
      upWait_ = std::min(upWait_ * 2, kLongestUpWait);
      sinceStepUp_ = -1;
    }
    ++step_;
    sinceChange_ = 0;
  } else if (!late && step_ > 0 && sinceChange_ >= upWait_) {
    const double grow = double(kSteps[step_ - 1]) / double(kSteps[step_]);
    if (smoothed_ * grow * grow < budgetSeconds * kLowWater) {
      --step_;
      sinceChange_ = 0;
      sinceStepUp_ = 0;
    }
  }
  return scale();
}

}  // namespace app
