/*
 * Steps a CommonTimer by hand with chosen time deltas, without a manager or a runtime. Each tick
 * reports the whole seconds that were left when the second just passed began, and the finish
 * callback fires once when the time is used up. Stop() and time spent in the background change
 * that course, and a timer built without a duration has no end.
 */
#include "game/framework/common_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CommonTimerTest, ThreeSecondsReportThreeTwoOneAndFinishInTheThirdFrame) {
  std::vector<int> ticks;
  int finished = 0;
  BV::CommonTimer timer(
      3.0f, [&](std::int32_t s) { ticks.push_back(s); }, false, [&] { ++finished; }, nullptr);
  timer.Update(1.0f);
  timer.Update(1.0f);
  EXPECT_FALSE(timer.m_finish);
  timer.Update(1.0f);
  // The count is taken before the second is subtracted, so the last tick says 1, not 0, and comes
  // in the same update as the finish.
  EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(timer.m_finish);
  EXPECT_EQ(finished, 1);
  // A finished timer ignores further updates: no second finish and no extra tick.
  timer.Update(1.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(CommonTimerTest, PlayPerActionStartReportsTheWholeSecondsAtOnce) {
  std::vector<int> ticks;
  BV::CommonTimer timer(
      4.7f, [&](std::int32_t s) { ticks.push_back(s); }, true, nullptr, nullptr);
  // The first report comes from the constructor itself, before any Update, and 4.7 is cut to 4.
  EXPECT_EQ(ticks, (std::vector<int>{4}));
  BV::CommonTimer quiet(
      4.7f, [&](std::int32_t s) { ticks.push_back(s); }, false, nullptr, nullptr);
  EXPECT_EQ(ticks.size(), 1u);
}

TEST(CommonTimerTest, SmallFramesTickOncePerSecond) {
  std::vector<int> ticks;
  BV::CommonTimer timer(
      2.5f, [&](std::int32_t s) { ticks.push_back(s); }, false, nullptr, nullptr);
  // 0.25 is exact in binary, so the sums carry no rounding error. Ticks fall on updates 4 and 8,
  // reporting 2.5 as 2 and 1.5 as 1; the last half second ends the timer without a tick.
  for (int i = 0; i < 10; ++i) timer.Update(0.25f);  // 2.5 s
  EXPECT_EQ(ticks, (std::vector<int>{2, 1}));
  EXPECT_TRUE(timer.m_finish);
}

TEST(CommonTimerTest, BackgroundCreditGivesOneTickAndFinishes) {
  std::vector<int> ticks;
  std::vector<int> away;
  int finished = 0;
  BV::CommonTimer timer(
      4.0f, [&](std::int32_t s) { ticks.push_back(s); }, false, [&] { ++finished; },
      [&](std::int32_t s) { away.push_back(s); });
  timer.OnGameRunInForeground(10.0f);
  EXPECT_EQ(away, (std::vector<int>{10}));
  // 10 s against 4 s stops at 0 instead of going negative.
  EXPECT_EQ(timer.m_remainTime, 0.0f);
  // The second counter is filled up, so even a delta of 1/60 s completes a second and triggers the
  // tick.
  EXPECT_EQ(timer.m_secondsTime, 1.0f);
  timer.Update(1.0f / 60.0f);
  EXPECT_EQ(ticks, (std::vector<int>{0}));
  EXPECT_EQ(finished, 1);
}

TEST(CommonTimerTest, EndlessTickerNeverFinishesAndReportsASaneCount) {
  std::vector<int> ticks;
  BV::CommonTimer timer([&](std::int32_t s) { ticks.push_back(s); }, false, nullptr);
  for (int i = 0; i < 5; ++i) timer.Update(1.0f);
  EXPECT_FALSE(timer.m_finish);
  ASSERT_EQ(ticks.size(), 5u);
  // Without a duration the first count is the largest std::int32_t, so a listener gets a defined,
  // positive number.
  EXPECT_EQ(ticks[0], std::numeric_limits<std::int32_t>::max());
}

TEST(CommonTimerTest, StopEndsTheTimerWithoutItsFinishCallback) {
  int finished = 0;
  int ticks = 0;
  BV::CommonTimer timer(
      3.0f, [&](std::int32_t) { ++ticks; }, false, [&] { ++finished; }, nullptr);
  timer.Stop();
  // 5 s would exceed the whole 3 s, yet neither callback runs after Stop().
  timer.Update(5.0f);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
