#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

using Clock = FramePacer::Clock;
using Ms = std::chrono::duration<double, std::milli>;

// Plays frames that each take the given milliseconds of work; returns each frame's start, in
// milliseconds from the first.
std::vector<double> Starts(const std::vector<double>& workMs, int fps = 60) {
  FramePacer pacer;
  const Clock::time_point origin = Clock::now();
  Clock::time_point start = origin;
  std::vector<double> starts;
  for (double work : workMs) {
    starts.push_back(Ms(start - origin).count());
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(Ms(work));
    start = std::max(end, pacer.NextStart(end, fps));
  }
  return starts;
}

TEST(FramePacerTest, QuickFramesKeepTheGridAndLateOnesStartTheNextAtOnce) {
  struct Case {
    const char* what;
    std::vector<double> workMs;
    std::vector<double> startsMs;
  };
  const double p = 1000.0 / 60.0;
  const std::vector<Case> cases = {
      // The grid starts where the first frame (often a long one: the level loading) ends.
      {"quick frames: one period apart", {5, 5, 5, 5}, {0, 5, 5 + p, 5 + 2 * p}},
      {"uneven but quick: still the grid", {2, 15, 9, 16}, {0, 2, 2 + p, 2 + 2 * p}},
      // 20 ms of work a frame is 50 frames a second, not 30: no whole period is waited after.
      {"every frame late: back to back", {20, 20, 20, 20}, {0, 20, 40, 60}},
      // One stall: the frames after it go on from where it ended, without racing to catch up.
      {"one stall", {5, 5, 50, 5, 5}, {0, 5, 5 + p, 55 + p, 55 + 2 * p}},
  };
  for (const Case& c : cases) {
    const std::vector<double> starts = Starts(c.workMs);
    ASSERT_EQ(starts.size(), c.startsMs.size()) << c.what;
    for (std::size_t i = 0; i < starts.size(); ++i)
      EXPECT_NEAR(starts[i], c.startsMs[i], 0.01) << c.what << ", frame " << i;
  }
}

TEST(FramePacerTest, NoTargetFrameRateMeansNoWait) {
  const std::vector<double> starts = Starts({3, 3, 3}, 0);
  EXPECT_NEAR(starts[1], 3.0, 0.01);
  EXPECT_NEAR(starts[2], 6.0, 0.01);
}

}  // namespace
}  // namespace app
