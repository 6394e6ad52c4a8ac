#include "app/save_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Feeds frames of one gold value each; returns the frames (from 0) at which a save was due.
std::vector<int> DueFrames(SaveSchedule& schedule, const std::vector<std::optional<std::int64_t>>& golds,
                           double frameSeconds = kFrame) {
  std::vector<int> due;
  for (int i = 0; i < static_cast<int>(golds.size()); ++i)
    if (schedule.Due(frameSeconds, golds[i])) due.push_back(i);
  return due;
}

TEST(SaveScheduleTest, PurchasesSaveOnceTheGoldStopsFalling) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::int64_t>> golds;
    std::vector<int> due;
  };
  const std::vector<Case> cases = {
      {"earning only", {10, 20, 30, 30, 40}, {}},
      {"one payment", {50, 40, 40, 40}, {2}},
      {"a pad drains over frames", {50, 45, 40, 35, 35, 35}, {4}},
      {"the drain ends in cashing", {50, 45, 40, 60, 60}, {3}},
      {"two purchases", {50, 40, 40, 40, 30, 30}, {2, 5}},
      {"the first frame of a save is no purchase", {std::nullopt, 80, 80}, {}},
      {"no save loaded", {std::nullopt, std::nullopt}, {}},
  };
  for (const Case& c : cases) {
    SaveSchedule schedule;
    EXPECT_EQ(DueFrames(schedule, c.golds), c.due) << c.what;
  }
}

TEST(SaveScheduleTest, PlaySavesEveryPeriodAndHiddenTimeDoesNotCount) {
  // Quarter-second frames add up exactly: saves after 30 and 60 seconds.
  SaveSchedule schedule(30.0);
  std::vector<std::optional<std::int64_t>> golds(250, std::int64_t{5});
  EXPECT_EQ(DueFrames(schedule, golds, 0.25), (std::vector<int>{119, 239}));

  // A frame after ten hidden minutes counts as a short one.
  SaveSchedule afterHidden(30.0);
  EXPECT_FALSE(afterHidden.Due(600.0, 5));
  // A save made on pausing starts the period over.
  SaveSchedule paused(0.5);
  EXPECT_FALSE(paused.Due(0.25, 5));
  paused.Saved();
  EXPECT_FALSE(paused.Due(0.25, 5));
  EXPECT_TRUE(paused.Due(0.25, 5));
}

TEST(SaveScheduleTest, NoSaveIsDueWhileNothingIsLoaded) {
  SaveSchedule schedule(1.0);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(schedule.Due(0.25, std::nullopt));
  // Once a save is loaded, the time played before counts.
  EXPECT_TRUE(schedule.Due(0.0, 7));
}

}  // namespace
}  // namespace app
