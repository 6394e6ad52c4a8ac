#include "app/adaptive_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace app {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// The work time of a frame drawn at a scale, in seconds.
using Cost = std::function<double(float scale, int frame)>;

// The scale each frame of `frames` is drawn at when frames cost what `cost` says.
std::vector<float> Play(const Cost& cost, int frames) {
  AdaptiveScale adaptive;
  std::vector<float> scales;
  for (int i = 0; i < frames; ++i) {
    scales.push_back(adaptive.scale());
    const float next = adaptive.AfterFrame(cost(adaptive.scale(), i), kBudget);
    EXPECT_FLOAT_EQ(next, adaptive.scale());
  }
  return scales;
}

// A frame's time as a fixed part plus a part that grows with the pixels shaded.
Cost FixedAndPixels(double fixedMs, double pixelsMsAtFull) {
  return [=](float s, int) { return (fixedMs + pixelsMsAtFull * s * s) / 1000.0; };
}

// How often the scale changed between frame `from` and frame `to` (the end when -1).
int Changes(const std::vector<float>& scales, int from, int to = -1) {
  const std::size_t end = to < 0 ? scales.size() : static_cast<std::size_t>(to) + 1;
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(from) + 1; i < end; ++i)
    n += scales[i] != scales[i - 1];
  return n;
}

TEST(AdaptiveScaleTest, SettlesOnTheLargestScaleThatKeepsTheBudget) {
  struct Case {
    const char* what;
    Cost cost;
    float settled;
  };
  const std::vector<Case> cases = {
      {"room to spare at full size", FixedAndPixels(4, 8), 1.0f},
      {"full size just late", FixedAndPixels(8, 8), 0.85f},
      // 0.75 costs 15.9 ms, over nine tenths of the budget; 0.67 costs 14.3 ms.
      {"most of the time in pixels", FixedAndPixels(8, 14), 0.67f},
      {"late even at the smallest", FixedAndPixels(20, 10), 0.5f},
  };
  for (const Case& c : cases) {
    const std::vector<float> scales = Play(c.cost, 3600);
    EXPECT_FLOAT_EQ(scales.back(), c.settled) << c.what;
    // Settled within the first ten seconds and held there: no shimmer from step to step.
    EXPECT_EQ(Changes(scales, 600), 0) << c.what;
  }
}

TEST(AdaptiveScaleTest, StepsDownAtOnceAndBackUpWhenTheMachineFreesUp) {
  // A busy machine for the first ten seconds: every frame takes twice as long.
  const Cost cost = [](float s, int frame) {
    return (frame < 600 ? 2.0 : 1.0) * (4.0 + 8.0 * s * s) / 1000.0;
  };
  const std::vector<float> scales = Play(cost, 1800);
  // Four steps down, each as soon as the last one shows: 0.58 costs 13.4 ms, 0.67 15.2 ms.
  EXPECT_FLOAT_EQ(scales[60], 0.58f);
  EXPECT_EQ(Changes(scales, 60, 599), 0);
  EXPECT_FLOAT_EQ(scales[599], 0.58f);
  // Back to full size within ten seconds of the load going, one step at a time.
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
  EXPECT_EQ(Changes(scales, 599), 4);
}

TEST(AdaptiveScaleTest, AStepUpThatIsTakenBackWaitsLongerEachTime) {
  // Anything above two thirds of the size costs twice the budget, which the pixel count alone
  // does not foretell: each step up from 0.67 is a bounce.
  const Cost cost = [](float s, int) { return s > 0.7f ? 2.0 * kBudget : 0.2 * kBudget; };
  const std::vector<float> scales = Play(cost, 60 * 60);
  std::vector<int> ups;
  for (std::size_t i = 1; i < scales.size(); ++i)
    if (scales[i] > scales[i - 1]) ups.push_back(static_cast<int>(i));
  ASSERT_GE(ups.size(), 4u);
  for (std::size_t i = 2; i < ups.size(); ++i) {
    const int gap = ups[i] - ups[i - 1], previous = ups[i - 1] - ups[i - 2];
    EXPECT_GE(gap, std::min(2 * previous - 16, AdaptiveScale::kLongestUpWait)) << i;
  }
  // A minute of it tries the larger size a handful of times, not every second.
  EXPECT_LE(ups.size(), 10u);
  for (float s : scales) EXPECT_GE(s, 0.67f);
}

}  // namespace
}  // namespace app
