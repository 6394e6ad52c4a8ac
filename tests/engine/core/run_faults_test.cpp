// Failures of a run: each told once, repeats of the same line counted and told when the kind
// clears, changes or the run ends; the run has failed while any kind stands.
#include "engine/core/run_faults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "support/runtime_fixture.h"

namespace {

class RunFaultsTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::RunFaults::SetReporter([this](const std::string& line) { told.push_back(line); });
  }
  void TearDown() override {
    engine::RunFaults::SetReporter({});
    RuntimeTest::TearDown();
  }
  std::vector<std::string> told;
};

TEST_F(RunFaultsTest, RepeatsAreCountedAndAStandingKindFailsTheRun) {
  EXPECT_FALSE(engine::RunFaults::AnyStanding());
  for (int i = 0; i < 990; ++i) engine::RunFaults::Report("save", "progress not saved: disk full");
  EXPECT_EQ(told, (std::vector<std::string>{"progress not saved: disk full"}));
  EXPECT_TRUE(engine::RunFaults::AnyStanding());
  EXPECT_EQ(engine::RunFaults::LineOf("save"), "progress not saved: disk full");

  engine::RunFaults::Report("save", "progress not saved: read-only");  // a new cause is told
  engine::RunFaults::Clear("save");
  EXPECT_FALSE(engine::RunFaults::AnyStanding());
  EXPECT_EQ(engine::RunFaults::LineOf("save"), "");
  engine::RunFaults::TellRepeats();
  EXPECT_EQ(told, (std::vector<std::string>{"progress not saved: disk full",
                                            "progress not saved: disk full (989 more times)",
                                            "progress not saved: read-only"}));

  // Kinds stand apart; the end of the run tells the counts still untold.
  engine::RunFaults::Report("level", "level 9 could not be loaded");
  engine::RunFaults::Report("level", "level 9 could not be loaded");
  engine::RunFaults::Clear("save");
  EXPECT_TRUE(engine::RunFaults::AnyStanding());
  engine::RunFaults::TellRepeats();
  EXPECT_EQ(told.back(), "level 9 could not be loaded (1 more times)");
}

TEST_F(RunFaultsTest, ANewRuntimeStartsWithoutFaults) {
  engine::RunFaults::Report("save", "x");
  engine::Runtime::Reset();
  EXPECT_FALSE(engine::RunFaults::AnyStanding());
}

}  // namespace
