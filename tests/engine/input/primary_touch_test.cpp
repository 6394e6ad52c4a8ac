// Touches as the browser reports them, fed to the primary pointer: CSS pixels to framebuffer
// pixels with y up, the first finger only.
#include "engine/input/primary_touch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "support/runtime_fixture.h"

namespace {

struct Seen {
  bool began, held, ended;
  glm::vec2 position;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.began << s.held << s.ended << " " << s.position.x << "," << s.position.y
            << "}";
}

class PointerWatcher : public engine::Component {
 public:
  void Update() override {
    seen.push_back({engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
                    engine::Input::GetMouseButtonUp(0), glm::vec2(engine::Input::mousePosition())});
  }
  std::vector<Seen> seen;
};

class PrimaryTouchTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
    watcher = engine::GameObject::Create("watcher")->AddComponent<PointerWatcher>();
    // A phone page of 390x844 CSS pixels drawn at a device pixel ratio of 2.
    touch.SetSurface({390.0f, 844.0f}, {780.0f, 1688.0f});
  }
  PointerWatcher* watcher = nullptr;
  engine::PrimaryTouch touch;
};

TEST_F(PrimaryTouchTest, OneFingerDragMovesThePointerInFramebufferPixelsWithYUp) {
  touch.Start(7, {100.0f, 800.0f});
  Frames(1);
  touch.Move(7, {100.0f, 700.0f});  // finger slides up the screen
  Frames(1);
  touch.Move(7, {150.0f, 700.0f});  // then right
  Frames(1);
  touch.End(7, {160.0f, 690.0f});
  Frames(1);
  const std::vector<Seen> expected{
      {true, true, false, {200, 88}},
      {false, true, false, {200, 288}},
      {false, true, false, {300, 288}},
      {false, false, true, {320, 308}},
  };
  EXPECT_EQ(watcher->seen, expected);
}

TEST_F(PrimaryTouchTest, OtherFingersAreIgnoredAndACancelLiftsWhereThePointerWas) {
  EXPECT_TRUE(touch.Start(1, {10.0f, 10.0f}));
  EXPECT_FALSE(touch.Start(2, {300.0f, 300.0f}));
  EXPECT_FALSE(touch.Move(2, {310.0f, 310.0f}));
  EXPECT_FALSE(touch.End(2, {310.0f, 310.0f}));
  Frames(1);
  EXPECT_TRUE(touch.Move(1, {20.0f, 10.0f}));
  EXPECT_TRUE(touch.Cancel(1));
  Frames(1);
  // The second finger, still down, does not take over; a new touch does.
  EXPECT_FALSE(touch.Move(2, {320.0f, 320.0f}));
  EXPECT_TRUE(touch.Start(3, {0.0f, 844.0f}));
  Frames(1);
  const std::vector<Seen> expected{
      {true, true, false, {20, 1668}},
      {false, false, true, {40, 1668}},
      {true, true, false, {0, 0}},
  };
  EXPECT_EQ(watcher->seen, expected);
}

TEST_F(PrimaryTouchTest, ACollapsedSurfaceKeepsTheLastScale) {
  touch.SetSurface({0.0f, 0.0f}, {0.0f, 0.0f});
  EXPECT_EQ(touch.ToPointer({195.0f, 422.0f}), glm::vec2(390.0f, 844.0f));
}

}  // namespace
