#pragma once
// The window's world resolution chosen frame by frame from how long frames take, so a slow
// rasteriser (or a busy machine) keeps the frame rate while the world goes a little softer:
// down a step as soon as frames run over their budget, back up a step only after frames have
// had room to spare for a while, and more slowly each time a step up had to be taken back.
// The world's labels and the UI are drawn at full size whatever the scale. Pure logic.
#include <array>
#include <cstddef>

namespace app {

class AdaptiveScale {
 public:
  // Frames of room to spare before the first step up (a second at 60 frames a second); each
  // bounce doubles it, up to kLongestUpWait.
  static constexpr int kFirstUpWait = 60;
  static constexpr int kLongestUpWait = 960;
  // The scales tried, largest first: whole steps of the pixels shaded, not one per frame, so the
  // offscreen target is rarely made anew and the picture does not shimmer.
  static constexpr std::array<float, 6> kSteps{1.0f, 0.85f, 0.75f, 0.67f, 0.58f, 0.5f};

  // Reads the work time of the frame just drawn (its start to its swap, without the wait for
  // the next one) and the time a frame may take (1/60 s for 60 frames a second); returns the
  // scale to draw the next frame at. O(1).
  float AfterFrame(double workSeconds, double budgetSeconds);
  // The scale the next frame is drawn at.
  float scale() const { return kSteps[step_]; }

 private:
  double smoothed_ = -1.0;  // below 0 until the first frame
  std::size_t step_ = 0;
  int sinceChange_ = 0;
  int upWait_ = kFirstUpWait;  // frames of room to spare before a step up
  int sinceStepUp_ = -1;  // frames since the last step up, -1 when it has held
};

}  // namespace app
