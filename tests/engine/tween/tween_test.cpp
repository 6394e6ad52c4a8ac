// Tween handles: pause and play, restart and rewind, auto-kill, re-entrant callbacks, loop
// counts, and handles that outlive their runtime.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "support/runtime_fixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::TweenManager;

namespace {

// Runs tweens frame by frame and checks what their handles report and do to a box. Each test gets
// a new scene and box, starts a tween that covers 6 units in 60 frames, and steps time with
// Frames, so ten frames are worth 1 unit of x. State is read back through the box position, the
// handle and counters raised in callbacks. The later tests call the handle from inside its own
// callbacks and after the runtime has been reset.
class TweenHandleTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
    box = GameObject::Create("Box")->transform();
  }
  float X() const { return box->position().x; }
  // A linear one-second move of the box from x 0 to x 6.
  Tween Move() {
    return TweenManager::Get().DoMove(box, {6.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  }

  engine::Transform* box = nullptr;
};

class RoutineOwner : public engine::Component {};

// Stores the frame in which the wait ended. The target of resumedAt must outlive the routine,
// since it is written only on resume.
engine::Routine AwaitTween(Tween tween, std::uint64_t* resumedAt) {
  co_await tween.WaitForCompletion();
  *resumedAt = engine::Time::frameCount();
}

}  // namespace

TEST_F(TweenHandleTest, PauseHoldsTheValueAndPlayGoesOnFromThere) {
  Tween t = Move();
  Frames(10);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Frames(20);
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
  t.Play();
  Frames(10);
  EXPECT_NEAR(X(), 2.0f, 1e-4f);
}

TEST_F(TweenHandleTest, RestartReplaysFromTheFirstStartValueWithItsDelay) {
  Tween t = Move().SetDelay(0.25f);
  // The first 15 frames use up the 0.25 s delay, the next 30 are half of the move: 6 * 0.5 = 3.
  Frames(15 + 30);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);
  t.Restart();
  EXPECT_EQ(X(), 0.0f);  // the start read at the first update, not where the box is now
  Frames(15);
  EXPECT_EQ(X(), 0.0f);  // the delay runs again
  Frames(30);
  EXPECT_NEAR(X(), 3.0f, 1e-4f);
}

TEST_F(TweenHandleTest, RewindBeforeTheFirstUpdateFixesTheStartThere) {
  box->SetPosition({2.0f, 0.0f, 0.0f});
  Tween t = Move();
  // Reads the start value (x 2) at once and holds the tween, so the ten frames below leave the box
  // at 5.
  t.Rewind();
  box->SetPosition({5.0f, 0.0f, 0.0f});  // moved while the tween is held
  Frames(10);
  EXPECT_EQ(X(), 5.0f);
  t.Play();
  Frames(30);
  EXPECT_NEAR(X(), 2.0f + 4.0f * 0.5f, 1e-4f);  // from the start read at the rewind
}

TEST_F(TweenHandleTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
  RoutineOwner* host = GameObject::Create("Host")->AddComponent<RoutineOwner>();
  int completed = 0;
  std::uint64_t resumedAt = 0;
  Tween t = Move().SetAutoKill(false).OnComplete([&] { ++completed; });
  host->StartCoroutine(AwaitTween(t, &resumedAt));
  Frames(60);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(completed, 1);
  Frames(1);
  EXPECT_EQ(resumedAt, 61u);  // completion ends the wait even though the tween lives on
  // Completing a tween that is already complete must not fire OnComplete again.
  t.Complete();
  EXPECT_EQ(completed, 1);
  t.Restart();
  Frames(60);
  EXPECT_EQ(completed, 2);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenHandleTest, CallbacksMayCompleteKillOrRestartTheirOwnTween) {
  int completed = 0;
  // Declared before the assignment so that the lambda can capture it by reference; the callback
  // runs only after the handle is filled in.
  Tween self;
  self = Move().OnComplete([&] {
    ++completed;
    self.Complete();
    self.Kill(true);
  });
  self.Complete();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(self.IsActive());

  int laps = 0;
  Tween lap;
  lap = Move().SetAutoKill(false).OnComplete([&] {
    // Laps 1 and 2 restart the tween and lap 3 leaves it complete, so three laps of 60 frames fill
    // the 180 below.
    if (++laps < 3) lap.Restart();
  });
  Frames(180);
  EXPECT_EQ(laps, 3);
  EXPECT_TRUE(lap.IsComplete());
}

TEST_F(TweenHandleTest, SetterThatKillsItsOwnTweenStopsIt) {
  float v = 0.0f;
  Tween t;
  int calls = 0;
  t = TweenManager::Get().DoFloat([&] { return v; },
                                  [&](float x) {
                                    v = x;
                                    // Kills the tween while it is calling this setter; the rest of
                                    // the ten frames must add no fourth call.
                                    if (++calls == 3) t.Kill();
                                  },
                                  1.0f, 1.0f);
  Frames(10);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenHandleTest, LoopCountsBelowOnePassOnceExceptEndless) {
  struct Case {
    int loops;
    bool activeAfterTwoSeconds;
  };
  // A pass takes 60 frames, so after 120 the counts 0, -3 and 1 have ended, -1 runs on, and 3
  // still has a pass to go.
  for (Case c : {Case{0, false}, Case{-3, false}, Case{1, false}, Case{-1, true}, Case{3, true}}) {
    Tween t = Move().SetLoops(c.loops, engine::LoopType::Yoyo);
    Frames(120);
    EXPECT_EQ(t.IsActive(), c.activeAfterTwoSeconds) << "loops " << c.loops;
    t.Kill();
  }
}

TEST_F(TweenHandleTest, HandlesFromAnEarlierRuntimeNameNothing) {
  Tween old = Move();
  engine::Runtime::Reset();
  EXPECT_FALSE(old.IsActive());
  engine::Scenes().CreateScene("T2");
  engine::Transform* other = GameObject::Create("Other")->transform();
  Tween fresh = TweenManager::Get().DoMove(other, {1.0f, 0.0f, 0.0f}, 1.0f);
  // The new tween reuses the slot index, so the index alone cannot tell the handles apart; the old
  // one must still read as inactive and its Kill must not reach the new tween.
  EXPECT_EQ(old.id().index, fresh.id().index);
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}
