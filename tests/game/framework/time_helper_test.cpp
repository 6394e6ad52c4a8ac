/*
 * Checks the static time helpers against known inputs: a fixed wall clock for the current stamp, a
 * table for duration text, and the shared time manager, set to a known time, for the calls that
 * forward to it.
 */
#include "game/framework/time_helper.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/scene_manager.h"
#include "support/fixed_wall_clock.h"
#include "support/runtime_fixture.h"

namespace {

using BV::TimeHelper;

class TimeHelperTest : public testing_support::RuntimeTest {};

TEST_F(TimeHelperTest, TimeStampIsMillisecondsSince1970NowToTheNearest) {
  struct Case {
    std::int64_t utcMicros;
    const char* stamp;
  };
  // Microseconds round to the nearest millisecond: 123'499 gives 123, 123'500 gives 124, and
  // 999'700 carries into the next second.
  const Case cases[] = {{1'700'000'000'123'499, "1700000000123"},
                        {1'700'000'000'123'500, "1700000000124"},
                        {1'700'000'000'999'700, "1700000001000"}};
  for (const Case& c : cases) {
    // The zone does not move a UTC stamp.
    testing_support::FixedWallClock clock(c.utcMicros, 9 * 3600);
    EXPECT_EQ(TimeHelper::GetTimeStamp(), c.stamp);
  }
}

TEST_F(TimeHelperTest, ConvertTimeStrUsesTotalHours) {
  struct Case {
    std::int32_t seconds;
    const char* text;
  };
  // Hours do not wrap at a day, so 90000 s reads 25:00:00, and a negative value keeps its sign on
  // the seconds.
  const Case cases[] = {{0, "00:00:00"},     {5, "00:00:05"},     {3725, "01:02:05"},
                        {90000, "25:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"},
                        {-5, "00:00:-05"}};
  for (const Case& c : cases) EXPECT_EQ(TimeHelper::ConvertTimeStr(c.seconds), c.text);
}

TEST_F(TimeHelperTest, ForwardsToTheCommonTimeManager) {
  engine::Scenes().CreateScene("Level");
  // Starts the manager at 100 s; the stamp read back is 28800 s, or eight hours, ahead of that.
  BV::CommonTimeMgr::Instance()->Init(100);
  EXPECT_EQ(TimeHelper::GetTimeStampInt(), 100 + 28800);
  EXPECT_EQ(TimeHelper::TimeToString(3725), "01:02:05");
  EXPECT_EQ(TimeHelper::TimeToShortString(75), "01:15");
  EXPECT_EQ(TimeHelper::TimeToShortString(5), "05");
  EXPECT_EQ(TimeHelper::TimeToShortString(5, true, false), "00:05");
  EXPECT_EQ(TimeHelper::MillSecondTimeToShortString(5.25f), "05.25");
  EXPECT_EQ(TimeHelper::TimeToString_Chinese(3661), "1时1分1秒");
  EXPECT_EQ(TimeHelper::GetTimeStamp(TimeHelper::GetDateTime(12345)), 12345);
}

TEST_F(TimeHelperTest, DateTimeInDayIsMidnight) {
  using namespace std::chrono;
  // 4000 s into the fourth day falls back to its midnight, 4 January, and an exact midnight stays
  // on its own day.
  EXPECT_EQ(TimeHelper::GetDateTimeInDay(86400 * 3 + 4000), sys_days(year(1970) / 1 / 4));
  EXPECT_EQ(TimeHelper::GetDateTimeInDay(86400 * 3), sys_days(year(1970) / 1 / 4));
}

}  // namespace
