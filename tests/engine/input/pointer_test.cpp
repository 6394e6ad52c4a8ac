// The primary pointer across frames: began / held / ended from a script and from the window's
// live states, and application notifications injected by a script.
#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Pointer;

// What one frame's Update saw of the pointer.
struct Seen {
  bool began, held, ended;
  glm::vec2 position;
  // Positions are compared exactly as well, so expected values must be ones the pointer reproduces
  // without rounding.
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets googletest print a readable value on a mismatch. The flags come out as digits: began and
// held at 100,200 prints as {110 100,200}.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.began << s.held << s.ended << " " << s.position.x << "," << s.position.y
            << "}";
}

// Records what game code would see. Each Update appends one entry, so the length of seen is also
// the number of frames this component was updated in.
class PointerWatcher : public engine::Component {
 public:
  void Update() override {
    seen.push_back({engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
                    engine::Input::GetMouseButtonUp(0), glm::vec2(engine::Input::mousePosition())});
  }
  void OnApplicationPause(bool paused) override { notes.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { notes.push_back(focused ? "focus" : "blur"); }
  std::vector<Seen> seen;
  std::vector<std::string> notes;
};

class PointerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
    watcher = engine::GameObject::Create("watcher")->AddComponent<PointerWatcher>();
  }
  // Script frames count from 1: when Play comes before any stepping, an event on frame n shows up
  // in seen[n - 1]. A failed assert here returns from Play only, not from the calling test.
  void Play(const std::string& text) {
    auto parsed = engine::ParsePointerScript(text, "t.json");
    ASSERT_TRUE(parsed) << parsed.error();
    Pointer::Current().PlayScript(*parsed);
  }
  // Non-owning; the component belongs to the game object created in SetUp.
  PointerWatcher* watcher = nullptr;
};

TEST_F(PointerTest, ScriptGivesBeganHeldEndedOnTheirFramesAndHoldsBetweenEvents) {
  Play(R"([{"frame": 2, "action": "down", "x": 100, "y": 200},
           {"frame": 4, "action": "move", "x": 160, "y": 280},
           {"frame": 6, "action": "up", "x": 170, "y": 290}])");
  Frames(7);
  // The press on frame 2 is entry 1. Frames 3 and 5 have no event and repeat the last position,
  // and after the release the pointer stays at 170,290.
  const std::vector<Seen> expected{
      {false, false, false, {0, 0}},     {true, true, false, {100, 200}},
      {false, true, false, {100, 200}},  {false, true, false, {160, 280}},
      {false, true, false, {160, 280}},  {false, false, true, {170, 290}},
      {false, false, false, {170, 290}},
  };
  EXPECT_EQ(watcher->seen, expected);
  EXPECT_EQ(Pointer::Current().pendingScriptEvents(), 0u);
}

// Held describes the state at the end of the frame's events, so it is false here although began is
// true. The position is that of the last event, the release.
TEST_F(PointerTest, PressAndReleaseInOneFrameGiveBeganAndEndedButNotHeld) {
  Play(R"([{"frame": 1, "action": "down", "x": 5, "y": 5},
           {"frame": 1, "action": "up", "x": 6, "y": 6}])");
  Frames(2);
  ASSERT_EQ(watcher->seen.size(), 2u);
  EXPECT_EQ(watcher->seen[0], (Seen{true, false, true, {6, 6}}));
  EXPECT_EQ(watcher->seen[1], (Seen{false, false, false, {6, 6}}));
}

TEST_F(PointerTest, HeldFramesCountFromTheBeganFrame) {
  Play(R"([{"frame": 1, "action": "down", "x": 0, "y": 0},
           {"frame": 4, "action": "up", "x": 0, "y": 0}])");
  std::vector<std::uint64_t> counts;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    counts.push_back(Pointer::Current().heldFrames());
  }
  // The press frame reads 0, the next two read 1 and 2, and the release on frame 4 puts the count
  // back to 0.
  EXPECT_EQ(counts, (std::vector<std::uint64_t>{0, 1, 2, 0}));
}

// Press, move and release all arrive before the second frame, so the final live state alone would
// show nothing. The frame must still report both edges, at the last position 14,24. The second
// press then spans two frames and ends on the fifth.
TEST_F(PointerTest, LiveTapBetweenTwoFramesIsNotLost) {
  Frames(1);
  Pointer::SetLiveState(true, 10, 20);
  Pointer::SetLiveState(true, 12, 22);  // a cursor move while down
  Pointer::SetLiveState(false, 14, 24);
  Frames(1);
  Pointer::SetLiveState(true, 30, 40);
  Frames(2);
  Pointer::SetLiveState(false, 30, 40);
  Frames(1);
  const std::vector<Seen> expected{
      {false, false, false, {0, 0}},  {true, false, true, {14, 24}},  {true, true, false, {30, 40}},
      {false, true, false, {30, 40}}, {false, false, true, {30, 40}},
  };
  EXPECT_EQ(watcher->seen, expected);
}

// The live press made before Play must not leak into the first frame, and the live release must
// not end the scripted press: frame 4 still holds at 50,60.
TEST_F(PointerTest, ScriptReplacesTheLiveSource) {
  Pointer::SetLiveState(true, 1, 1);
  Play(R"([{"frame": 3, "action": "down", "x": 50, "y": 60}])");
  Frames(3);
  Pointer::SetLiveState(false, 0, 0);  // ignored while a script plays
  Frames(1);
  ASSERT_EQ(watcher->seen.size(), 4u);
  EXPECT_FALSE(watcher->seen[0].held);
  EXPECT_TRUE(watcher->seen[2].began);
  EXPECT_EQ(watcher->seen[3], (Seen{false, true, false, {50, 60}}));
}

TEST_F(PointerTest, TouchZeroMirrorsThePrimaryPointer) {
  Play(R"([{"frame": 1, "action": "down", "x": 10, "y": 10},
           {"frame": 2, "action": "move", "x": 15, "y": 10},
           {"frame": 4, "action": "up", "x": 15, "y": 10}])");
  std::vector<engine::TouchPhase> phases;
  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    counts.push_back(engine::Input::touchCount());
    if (engine::Input::touchCount() > 0) phases.push_back(engine::Input::GetTouch(0).phase);
  }
  using P = engine::TouchPhase;
  // The touch still exists on the release frame, with phase Ended, and is gone on the one after.
  // Frame 3 has no event, hence Stationary.
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 0}));
  EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Stationary, P::Ended}));
  // Asking for a touch that does not exist yields a Stationary one.
  EXPECT_EQ(engine::Input::GetTouch(1).phase, P::Stationary);
  EXPECT_FALSE(engine::Input::GetMouseButton(1));
}

TEST_F(PointerTest, ScriptDeliversApplicationNotificationsAndQuitOnTheirFrames) {
  Play(R"([{"frame": 2, "action": "pause"}, {"frame": 2, "action": "resume"},
           {"frame": 3, "action": "blur"}, {"frame": 4, "action": "focus"},
           {"frame": 5, "action": "quit"}])");
  Frames(2);
  // Both notifications fall on frame 2 and must arrive in script order, without cancelling each
  // other out.
  EXPECT_EQ(watcher->notes, (std::vector<std::string>{"pause", "resume"}));
  Frames(2);
  EXPECT_EQ(watcher->notes, (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
  EXPECT_FALSE(engine::Runtime::Instance().quitRequested());
  // Four frames have run, so the quit on frame 5 comes in the first of these ten.
  engine::Runtime::Instance().RunFrames(10);
  EXPECT_TRUE(engine::Runtime::Instance().quitRequested());
  EXPECT_EQ(watcher->seen.size(), 5u);  // RunFrames stops after the quitting frame
}

}  // namespace
