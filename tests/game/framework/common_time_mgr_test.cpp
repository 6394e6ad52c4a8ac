/*
 * Tests the manager's three jobs: turning seconds into texts, keeping a clock, and updating timers
 * each frame. The clock is local wall time until Init anchors it to a given stamp, after which
 * real time moves it on. Timers are advanced by running frames, and are credited with background
 * time through a pause followed by a return of focus.
 */
#include "game/framework/common_time_mgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_manager.h"
#include "support/fixed_wall_clock.h"
#include "support/runtime_fixture.h"

namespace {

using BV::CommonTimer;

// Fetches the manager anew for each test, after the scene is in place.
class CommonTimeMgrTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("Level");
    mgr = BV::CommonTimeMgr::Instance();
  }
  // The application spends `seconds` of real time in the background (no frames run).
  void Background(double seconds) {
    // The order matters: the pause marks the start of the absence, real time then moves on without
    // frames, and the returning focus credits the difference. Focus without a preceding pause
    // credits nothing.
    engine::Runtime::Instance().SendApplicationPause(true);
    engine::Runtime::Instance().time().realtime += seconds;
    engine::Runtime::Instance().SendApplicationPause(false);
    engine::Runtime::Instance().SendApplicationFocus(true);
  }

  BV::CommonTimeMgr* mgr = nullptr;
};

TEST_F(CommonTimeMgrTest, DurationTexts) {
  struct Case {
    std::int32_t seconds;
    bool showMinutes;
    bool showHours;
    const char* full;
    const char* shortText;
    const char* chinese;
  };
  // The full text always has hours and does not wrap at 24, so 90000 s is 25:00:00. The short text
  // drops leading zero parts unless a flag asks for them: 5 s is 05, 00:05 or 00:00:05. The
  // Chinese text leaves out zero parts, so 3605 s has no minutes. A negative value counts as 0
  // except in the short text, which keeps the sign.
  const Case cases[] = {
      {0, false, false, "00:00:00", "00", "0秒"},
      {-5, false, false, "00:00:00", "-05", "0秒"},
      {5, false, false, "00:00:05", "05", "5秒"},
      {5, true, false, "00:00:05", "00:05", "5秒"},
      {5, false, true, "00:00:05", "00:00:05", "5秒"},
      {75, false, false, "00:01:15", "01:15", "1分15秒"},
      {3600, false, false, "01:00:00", "01:00:00", "1时"},
      {3605, false, false, "01:00:05", "01:00:05", "1时5秒"},
      {3661, false, false, "01:01:01", "01:01:01", "1时1分1秒"},
      {3725, false, false, "01:02:05", "01:02:05", "1时2分5秒"},
      {90000, false, false, "25:00:00", "25:00:00", "25时"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(mgr->TimeToString(c.seconds), c.full);
    EXPECT_EQ(mgr->TimeToShortString(c.seconds, c.showMinutes, c.showHours), c.shortText);
    EXPECT_EQ(mgr->TimeToString_Chinese(c.seconds), c.chinese);
  }
  // Two digits of seconds and two decimals; there is no carry into minutes, so 61 s stays 61.00.
  EXPECT_EQ(mgr->MillSecondTimeToShortString(5.25f), "05.25");
  EXPECT_EQ(mgr->MillSecondTimeToShortString(0.5f), "00.50");
  EXPECT_EQ(mgr->MillSecondTimeToShortString(61.0f), "61.00");
}

TEST_F(CommonTimeMgrTest, InitAnchorsTheClockOnceAndRealTimeAdvancesIt) {
  mgr->Init(1000);
  // 28800 is 8 * 3600: the anchored clock runs eight hours ahead of the stamp given to Init.
  EXPECT_EQ(mgr->GetTimeStamp(), 1000 + 28800);
  // Only the first Init counts; a second anchor would give 33800 here.
  mgr->Init(5000);
  EXPECT_EQ(mgr->GetTimeStamp(), 1000 + 28800);
  Frames(61);  // a little over one second of frames
  EXPECT_EQ(mgr->GetTimeStamp(), 1000 + 28800 + 1);
  // Real time spent in the background still counts.
  engine::Runtime::Instance().time().realtime += 100.0;
  Frames(1);
  // Whole seconds only: one from the frames plus the 100 added, with the fraction dropped.
  EXPECT_EQ(mgr->GetTimeStamp(), 1000 + 28800 + 101);
}

TEST_F(CommonTimeMgrTest, ClockBeforeInitIsLocalTimeNow) {
  struct Case {
    std::int64_t utcMicros;
    std::int32_t zoneOffset;
    std::int32_t stamp;
  };
  // Microseconds are cut off, not rounded, so 999999 of them add nothing. The zone offset is then
  // added in seconds: +28800 gives 1700028800 and -18000 gives 1699982000.
  const Case cases[] = {{1'700'000'000'999'999, 0, 1'700'000'000},
                        {1'700'000'000'000'000, 8 * 3600, 1'700'028'800},
                        {1'700'000'000'500'000, -5 * 3600, 1'699'982'000}};
  for (const Case& c : cases) {
    testing_support::FixedWallClock clock(c.utcMicros, c.zoneOffset);
    EXPECT_EQ(mgr->GetTimeStamp(), c.stamp) << c.zoneOffset;
  }
}

TEST_F(CommonTimeMgrTest, DatesAreSecondsSince1970) {
  using namespace std::chrono;
  // 86400 is one day and 3661 is 1 h 1 min 1 s, so the result is 2 January 1970, 01:01:01. No zone
  // offset is applied in either direction, which is why the round trip returns the same number.
  const BV::DateTime dt = mgr->GetDateTime(86400 + 3661);
  EXPECT_EQ(dt, sys_days(year(1970) / 1 / 2) + hours(1) + minutes(1) + seconds(1));
  EXPECT_EQ(mgr->GetTimeStamp(dt), 86400 + 3661);
}

TEST_F(CommonTimeMgrTest, DrivesTimersAndDropsFinishedOnes) {
  std::vector<int> ticks;
  int finished = 0;
  auto timer = std::make_shared<CommonTimer>(
      0.5f, [&](std::int32_t s) { ticks.push_back(s); }, false, [&] { ++finished; }, nullptr);
  mgr->AddTimer(timer);
  // Adding a timer that is already listed is ignored; two entries would advance it twice per
  // frame.
  mgr->AddTimer(timer);
  EXPECT_EQ(mgr->timers().size(), 1u);
  // At 60 frames a second, 29 frames are about 0.483 s and 31 about 0.517 s. Checking on both
  // sides of frame 30 keeps float rounding at exactly 0.5 s out of the result.
  Frames(29);
  EXPECT_EQ(finished, 0);
  Frames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(mgr->timers().empty());
  // The timer ended before its first full second, so it never ticked.
  EXPECT_TRUE(ticks.empty());
}

TEST_F(CommonTimeMgrTest, TimerAddedByACallbackRunsInTheSameFrame) {
  int secondUpdates = 0;
  auto second = std::make_shared<CommonTimer>(
      100.0f, [&](std::int32_t) { ++secondUpdates; }, false, nullptr, nullptr);
  second->m_interval = 1.0f / 120.0f;  // ticks on its first update
  // 0.01 s is shorter than one frame, so this timer finishes in the first frame and its callback
  // adds to the list while the manager is going through it.
  auto first = std::make_shared<CommonTimer>(
      0.01f, nullptr, false, [&] { mgr->AddTimer(second); }, nullptr);
  mgr->AddTimer(first);
  Frames(1);
  // Only one frame has run, so a tick proves that the new timer was reached in the same pass. The
  // finished timer is gone afterwards and only the added one remains.
  EXPECT_GE(secondUpdates, 1);
  EXPECT_EQ(mgr->timers().size(), 1u);
  mgr->RemoveTimer(second);
  EXPECT_TRUE(mgr->timers().empty());
}

TEST_F(CommonTimeMgrTest, BackgroundTimeIsCreditedWhenFocusReturns) {
  std::vector<int> ticks;
  std::vector<int> away;
  int finished = 0;
  auto timer = std::make_shared<CommonTimer>(
      4.0f, [&](std::int32_t s) { ticks.push_back(s); }, false, [&] { ++finished; },
      [&](std::int32_t s) { away.push_back(s); });
  mgr->AddTimer(timer);
  Background(10.0);
  EXPECT_FALSE(mgr->isGamePause());
  // The callback gets the full absence of 10 s, not the 4 s the timer had left.
  EXPECT_EQ(away, (std::vector<int>{10}));
  Frames(1);
  // The credit leaves nothing remaining, so the next frame gives a single tick of 0 and finishes,
  // rather than one tick for each missed second.
  EXPECT_EQ(ticks, (std::vector<int>{0}));
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(mgr->timers().empty());
}

TEST_F(CommonTimeMgrTest, FocusWithoutPauseChangesNothing) {
  int away = 0;
  auto timer =
      std::make_shared<CommonTimer>(4.0f, nullptr, false, nullptr, [&](std::int32_t) { ++away; });
  mgr->AddTimer(timer);
  // Real time alone doesn't touch a timer: without a recorded pause the 4 s stay whole.
  engine::Runtime::Instance().time().realtime += 10.0;
  engine::Runtime::Instance().SendApplicationFocus(true);
  EXPECT_EQ(away, 0);
  EXPECT_EQ(timer->m_remainTime, 4.0f);
  // Losing focus is not a pause either.
  engine::Runtime::Instance().SendApplicationFocus(false);
  engine::Runtime::Instance().SendApplicationFocus(true);
  EXPECT_EQ(away, 0);
}

}  // namespace
