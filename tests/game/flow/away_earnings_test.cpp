// The earning while away: time since the last save counted forward only, from the minimum to
// the cap, at the workers' running rate, waiting in the record until collected.
#include "game/flow/away_earnings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr std::int64_t kSavedAt = 1'800'000'000'000;  // Unix milliseconds
constexpr std::int64_t kHour = 3'600'000;

struct Case {
  const char* name;
  std::int64_t awayMillis;      // now - savedAt
  std::int32_t waitingSeconds;  // already counted and not collected
  bool hasWorkers;
  std::int32_t wantSeconds;  // counted in the end
  double wantGold;           // gold added
};

// 0.75 gold a second: 450 gold over ten minutes of play.
game::ObjLevelProgress Record(std::int32_t waitingSeconds) {
  game::ObjLevelProgress progress;
  progress.levelID = 3010101;
  progress.workerGold = 450;
  progress.workerMillis = 600'000;
  progress.savedAt = std::to_string(kSavedAt);
  progress.awaySeconds = waitingSeconds;
  progress.awayGold = static_cast<std::int32_t>(waitingSeconds * 0.75);
  return progress;
}

TEST(AwayEarningsTest, TimeAwayPaysTheRateWithinItsBounds) {
  const game::AwayRules rules;  // 2 hours, 60 s
  const Case cases[] = {
      {"one hour", kHour, 0, true, 3600, 3600 * 0.75},
      {"three hours pay the cap", 3 * kHour, 0, true, 7200, 7200 * 0.75},
      {"a clock moved back", -kHour, 0, true, 0, 0},
      {"under a minute", 59'999, 0, true, 0, 0},
      {"exactly a minute", 60'000, 0, true, 60, 45},
      {"no workers hired", kHour, 0, false, 0, 0},
      {"the cap bounds what waits", kHour, 5400, true, 7200, 1800 * 0.75},
      {"nothing more once the cap waits", kHour, 7200, true, 7200, 0},
  };
  for (const Case& c : cases) {
    game::ObjLevelProgress progress = Record(c.waitingSeconds);
    const std::int32_t before = progress.awayGold;
    const std::int32_t paid =
        game::CreditTimeAway(progress, kSavedAt + c.awayMillis, c.hasWorkers, rules);
    EXPECT_NEAR(paid, c.wantGold, c.wantGold * 0.01 + 0.5) << c.name;
    EXPECT_EQ(progress.awayGold, before + paid) << c.name;
    EXPECT_EQ(progress.awaySeconds, c.wantSeconds) << c.name;
    EXPECT_EQ(progress.savedAt, std::to_string(kSavedAt + c.awayMillis)) << c.name;
  }
}

TEST(AwayEarningsTest, CountingTheSameAbsenceTwiceFindsNothingNew) {
  game::ObjLevelProgress progress = Record(0);
  const game::AwayRules rules;
  EXPECT_EQ(game::CreditTimeAway(progress, kSavedAt + kHour, true, rules), 2700);
  EXPECT_EQ(game::CreditTimeAway(progress, kSavedAt + kHour + 30'000, true, rules), 0);
  EXPECT_EQ(progress.awayGold, 2700);
}

TEST(AwayEarningsTest, NoRateNoStampOrAStampThatIsNoNumberPayNothing) {
  const game::AwayRules rules;
  game::ObjLevelProgress idle = Record(0);
  idle.workerGold = 0;
  EXPECT_EQ(game::CreditTimeAway(idle, kSavedAt + kHour, true, rules), 0);
  EXPECT_EQ(idle.awaySeconds, 0);  // workers that never delivered leave no panel behind
  for (const char* stamp : {"0", "", "12x", "-5"}) {
    game::ObjLevelProgress progress = Record(0);
    progress.savedAt = stamp;
    EXPECT_EQ(game::CreditTimeAway(progress, kSavedAt + kHour, true, rules), 0) << stamp;
    EXPECT_EQ(progress.savedAt, std::to_string(kSavedAt + kHour)) << stamp;
  }
}

}  // namespace
