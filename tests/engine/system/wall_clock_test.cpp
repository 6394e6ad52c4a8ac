// The wall clock: a set clock is read exactly, and times of day and days fall where the
// calendar puts them, also before 1970.
#include "engine/system/wall_clock.h"

#include <gtest/gtest.h>

#include "support/fixed_wall_clock.h"

namespace {

TEST(WallClockTest, TimeOfDayFromLocalMicros) {
  struct Case {
    std::int64_t micros;
    engine::TimeOfDay expected;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {86'399'999'999, {23, 59, 59, 999}},
      {86'400'000'000 + 3'661'002'000, {1, 1, 1, 2}},
      {-1, {23, 59, 59, 999}},  // the last microsecond of 1969
      {-86'400'000'000 - 1'500'000, {23, 59, 58, 500}},
  };
  for (const Case& c : cases) {
    const engine::TimeOfDay t = engine::TimeOfDayAt(c.micros);
    EXPECT_EQ(t.hour, c.expected.hour) << c.micros;
    EXPECT_EQ(t.minute, c.expected.minute) << c.micros;
    EXPECT_EQ(t.second, c.expected.second) << c.micros;
    EXPECT_EQ(t.millisecond, c.expected.millisecond) << c.micros;
  }
}

TEST(WallClockTest, SetClockIsReadExactlyAndAdvancesOnlyWhenTold) {
  {
    testing_support::FixedWallClock clock(1'700'000'000'000'000, -3 * 3600);
    EXPECT_EQ(engine::WallClock::UtcMicros(), 1'700'000'000'000'000);
    EXPECT_EQ(engine::WallClock::LocalMicros(), 1'700'000'000'000'000 - 3LL * 3600 * 1'000'000);
    engine::WallClock::AdvanceForTests(250);
    EXPECT_EQ(engine::WallClock::UtcMicros(), 1'700'000'000'000'250);
  }
  // Cleared: the operating system's clock again, somewhere after this code was written.
  EXPECT_GT(engine::WallClock::UtcMicros(), 1'750'000'000'000'000);
}

TEST(WallClockTest, StartOfDayIsMidnight) {
  using namespace std::chrono;
  EXPECT_EQ(engine::StartOfDay(sys_days(year(1970) / 1 / 4) + seconds(4000)),
            sys_days(year(1970) / 1 / 4));
  EXPECT_EQ(engine::StartOfDay(sys_days(year(1969) / 12 / 31) + seconds(1)),
            sys_days(year(1969) / 12 / 31));
}

}  // namespace
