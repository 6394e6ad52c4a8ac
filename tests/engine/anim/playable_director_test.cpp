// The timeline player: play, pause, stop, root speed, the end of the timeline.
#include "engine/anim/playable_director.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "support/runtime_fixture.h"

namespace {

using engine::DirectorWrapMode;
using engine::PlayableDirector;
using engine::PlayState;

// Expected times below count in these steps: Frames(n) is taken to advance the clock by n/60 s, so
// 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

class DirectorTest : public testing_support::RuntimeTest {
 protected:
  // A director of `duration` seconds that does not start by itself.
  PlayableDirector* Make(double duration, DirectorWrapMode mode = DirectorWrapMode::None) {
    engine::Scenes().CreateScene("T");
    auto* go = engine::GameObject::Create("Timeline");
    go->SetActive(false);  // fields first, as a scene file sets them before Awake
    auto* d = go->AddComponent<PlayableDirector>();
    d->duration = duration;
    // Left at its default, the director is already Playing once the object is activated, as the
    // last test shows, and playCount would not start from the test's own Play().
    d->playOnAwake = false;
    d->extrapolationMode = mode;
    go->SetActive(true);
    return d;
  }
};

TEST_F(DirectorTest, PlayAdvancesAfterUpdatesPauseHoldsStopRewinds) {
  PlayableDirector* d = Make(2.0);
  Frames(3);
  // An exact comparison works here because nothing has been added to the time yet; later checks
  // allow 1e-9 for the rounding of summed frames.
  EXPECT_EQ(d->time(), 0.0);
  d->Play();
  EXPECT_EQ(d->state(), PlayState::Playing);
  Frames(30);
  EXPECT_NEAR(d->time(), 30 * kFrame, 1e-9);
  d->Pause();
  Frames(10);
  EXPECT_EQ(d->state(), PlayState::Paused);
  EXPECT_NEAR(d->time(), 0.5, 1e-9);
  d->Play();  // resumes where it paused
  Frames(6);
  EXPECT_NEAR(d->time(), 0.6, 1e-9);
  d->Stop();
  EXPECT_EQ(d->time(), 0.0);
  // Stop and Pause end in the same state; the rewound time is what tells them apart.
  EXPECT_EQ(d->state(), PlayState::Paused);
  // Resuming from a pause counts as a play too: one start and one resume give 2.
  EXPECT_EQ(d->playCount(), 2);
}

TEST_F(DirectorTest, RootSpeedScalesTheAdvanceAndSurvivesStop) {
  PlayableDirector* d = Make(10.0);
  d->Play();
  d->SetSpeed(2.5);  // a timeline of 2.5 s fitted into one second of production
  Frames(60);
  EXPECT_NEAR(d->time(), 2.5, 1e-9);
  d->Stop();
  d->Play();
  Frames(6);
  // 6 frames at speed 2.5 are 6/60 * 2.5 = 0.25 s; a speed reset by Stop would give 0.1.
  EXPECT_NEAR(d->time(), 0.25, 1e-9);
  // A negative speed holds the time where it is and does not rewind it.
  d->SetSpeed(-1.0);  // never runs backwards
  Frames(6);
  EXPECT_NEAR(d->time(), 0.25, 1e-9);
}

TEST_F(DirectorTest, TheEndOfTheTimelineDependsOnTheWrapMode) {
  struct Case {
    DirectorWrapMode mode;
    double time;
    PlayState state;
  };
  // 0.5 s timeline, 40 frames (0.6667 s) of play.
  const std::vector<Case> cases{
      {DirectorWrapMode::None, 0.0, PlayState::Paused},
      {DirectorWrapMode::Hold, 0.5, PlayState::Playing},
      {DirectorWrapMode::Loop, 40 * kFrame - 0.5, PlayState::Playing},
  };
  for (const Case& c : cases) {
    // Make creates scene "T" again in each pass, so the previous pass's runtime is dropped first.
    engine::Runtime::Reset();
    PlayableDirector* d = Make(0.5, c.mode);
    int stops = 0;
    d->stopped.AddListener([&] { ++stops; });
    d->Play();
    Frames(40);
    EXPECT_NEAR(d->time(), c.time, 1e-9) << static_cast<int>(c.mode);
    EXPECT_EQ(d->state(), c.state) << static_cast<int>(c.mode);
    // Reaching the end raises stopped in mode None only; holding at 0.5 s or wrapping round to
    // 0.1667 s does not.
    EXPECT_EQ(stops, c.mode == DirectorWrapMode::None ? 1 : 0);
  }
}

TEST_F(DirectorTest, TimeScaleAndDeactivationHoldTheTimeline) {
  PlayableDirector* d = Make(5.0);
  d->Play();
  Frames(6);
  engine::Time::SetTimeScale(0.0f);
  Frames(6);
  EXPECT_NEAR(d->time(), 0.1, 1e-9);
  engine::Time::SetTimeScale(1.0f);
  d->gameObject()->SetActive(false);
  Frames(6);
  EXPECT_NEAR(d->time(), 0.1, 1e-9);
  // No second Play() is needed: the director goes on from 0.1 s when its object becomes active
  // again.
  d->gameObject()->SetActive(true);
  Frames(6);
  EXPECT_NEAR(d->time(), 0.2, 1e-9);
}

TEST_F(DirectorTest, PlayOnAwakeStartsAtTheInitialTime) {
  engine::Scenes().CreateScene("T");
  auto* go = engine::GameObject::Create("Intro");
  go->SetActive(false);
  auto* d = go->AddComponent<PlayableDirector>();
  d->duration = 3.0;
  d->initialTime = 1.0;
  go->SetActive(true);
  // playOnAwake keeps its default here, so activation alone starts the director at 1.0 s; 60
  // frames later it stands at 2.0 s.
  EXPECT_EQ(d->state(), PlayState::Playing);
  Frames(60);
  EXPECT_NEAR(d->time(), 2.0, 1e-9);
}

}  // namespace
