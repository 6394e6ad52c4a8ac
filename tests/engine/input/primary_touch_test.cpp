// Touches as the browser reports them, fed to the primary pointer: CSS pixels to framebuffer
// pixels with y up, the first finger only.
#include "engine/input/primary_touch.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/input/pointer.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Pointer;

// The pointer as the frame just stepped saw it: began, held, ended, position.
using Sample = std::tuple<bool, bool, bool, glm::vec2>;

class PrimaryTouchTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
    // A phone page of 390x844 CSS pixels drawn at a device pixel ratio of 2.
    touch.SetSurface({390.0f, 844.0f}, {780.0f, 1688.0f});
  }
  // Steps one frame and records what the pointer reads in it.
  void Step() {
    Frames(1);
    const Pointer& p = Pointer::Current();
    seen.emplace_back(p.began(), p.held(), p.ended(), p.position());
  }
  engine::PrimaryTouch touch;
  std::vector<Sample> seen;
};

TEST_F(PrimaryTouchTest, OneFingerDragMovesThePointerInFramebufferPixelsWithYUp) {
  touch.Start(7, {100.0f, 800.0f});
  Step();
  touch.Move(7, {100.0f, 700.0f});  // finger slides up the screen
  Step();
  touch.Move(7, {150.0f, 700.0f});  // then right
  Step();
  touch.End(7, {160.0f, 690.0f});
  Step();
  const std::vector<Sample> expected{
      {true, true, false, {200, 88}},
      {false, true, false, {200, 288}},
      {false, true, false, {300, 288}},
      {false, false, true, {320, 308}},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(PrimaryTouchTest, OtherFingersAreIgnoredAndACancelLiftsWhereThePointerWas) {
  EXPECT_TRUE(touch.Start(1, {10.0f, 10.0f}));
  EXPECT_FALSE(touch.Start(2, {300.0f, 300.0f}));
  EXPECT_FALSE(touch.Move(2, {310.0f, 310.0f}));
  EXPECT_FALSE(touch.End(2, {310.0f, 310.0f}));
  Step();
  EXPECT_TRUE(touch.Move(1, {20.0f, 10.0f}));
  EXPECT_TRUE(touch.Cancel(1));
  Step();
  // The second finger, still down, does not take over; a new touch does.
  EXPECT_FALSE(touch.Move(2, {320.0f, 320.0f}));
  EXPECT_TRUE(touch.Start(3, {0.0f, 844.0f}));
  Step();
  const std::vector<Sample> expected{
      {true, true, false, {20, 1668}},
      {false, false, true, {40, 1668}},
      {true, true, false, {0, 0}},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(PrimaryTouchTest, ACollapsedSurfaceKeepsTheLastScale) {
  touch.SetSurface({0.0f, 0.0f}, {0.0f, 0.0f});
  EXPECT_EQ(touch.ToPointer({195.0f, 422.0f}), glm::vec2(390.0f, 844.0f));
}

}  // namespace
