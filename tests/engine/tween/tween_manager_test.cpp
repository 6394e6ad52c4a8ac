// Value tweens: jumps, moves, rotations, scales and float tweens; start values, loops, links,
// kill and complete, time scale, and routines waiting for tweens.
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/animation_curve.h"
#include "support/runtime_fixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;

namespace {

// Steps tweens frame by frame, 60 frames to the second, and compares the driven values with
// numbers worked out by hand. A tween made through TweenManager reads its start at its first
// update, then moves once per frame in the order of creation until it completes, is killed, or
// loses its target or linked object. The handle returned at creation outlives the tween and from
// then on reports it inactive. Each test builds its own objects in the scene that SetUp creates.
class TweenTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
  }

  static TweenManager& Tweens() { return TweenManager::Get(); }

  static engine::Transform* MakeAt(const char* name, const glm::vec3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->transform();
  }
};

// The tolerance absorbs rounding along the way. Tests that demand an exact landing compare with
// EXPECT_EQ instead.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// 1 when two rotations are the same orientation.
float SameOrientation(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative describe the same rotation, so the dot product of equal
  // orientations may be 1 or -1. Both arguments must have unit length for 1 to mean equal.
  return std::fabs(glm::dot(a, b));
}

}  // namespace

// --- Jumps ---------------------------------------------------------------------------------

TEST_F(TweenTest, JumpLandsExactlyOnItsEndAndPeaksAtItsPowerOncePerHop) {
  struct Case {
    float power;
    int jumps;
    float duration;  // chosen so every hop's middle falls on a frame
  };
  // For example, 4 jumps in 2 s give 120 / 4 = 30 frames per hop, with the top at the 15th. If the
  // top fell between two frames, the highest sample would stay below the power and the peak check
  // would fail.
  const Case cases[] = {
      {1.0f, 1, 1.0f}, {2.5f, 1, 0.5f}, {0.5f, 2, 1.0f}, {3.0f, 3, 1.0f}, {1.5f, 4, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << ", jumps " << c.jumps);
    engine::Transform* tf = MakeAt("Part", {1.0f, 0.0f, -2.0f});
    const glm::vec3 end(5.0f, 0.0f, 2.0f);
    Tween t = Tweens().DoJump(tf, end, c.power, c.jumps, c.duration).SetEase(Ease::Linear);
    // Rounds because the float product may land just under a whole number, which a plain cast
    // would cut to one frame less.
    const int frames = static_cast<int>(std::lround(c.duration * 60.0f));
    float peak = 0.0f;
    int peaks = 0;
    float prev = 0.0f;
    bool rising = true;
    for (int f = 1; f < frames; ++f) {
      Frames(1);
      const glm::vec3 p = tf->position();
      // x and z run evenly from start to end.
      const float s = static_cast<float>(f) / static_cast<float>(frames);
      EXPECT_NEAR(p.x, 1.0f + 4.0f * s, 1e-4f);
      EXPECT_NEAR(p.z, -2.0f + 4.0f * s, 1e-4f);
      // A peak is counted at the first falling sample after a rise. The next hop's first higher
      // sample sets rising again, so each hop counts once, the last one too, as its fall begins
      // before the loop ends.
      if (rising && p.y < prev) ++peaks;
      rising = p.y >= prev;
      prev = p.y;
      peak = std::max(peak, p.y);
      ASSERT_TRUE(t.IsActive());
    }
    EXPECT_NEAR(peak, c.power, 1e-4f);
    EXPECT_EQ(peaks, c.jumps);
    // The loop stopped one frame short, with the tween still active, so this frame alone must both
    // land it and end it.
    Frames(1);
    EXPECT_EQ(tf->position(), end);  // exactly, not nearly
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, JumpHeightRidesOnTheStraightLineBetweenDifferentHeights) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 1.0f, 0.0f});
  Tweens().DoJump(tf, {0.0f, 3.0f, 0.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(tf->position().y, 2.0f + 2.0f, 1e-4f);  // halfway up the line, plus the power
  Frames(15);
  // Three quarters along, the line from 1 to 3 is at 2.5 and the arc 4 x power x s x (1 - s) adds
  // 1.5, which makes 4.
  EXPECT_NEAR(tf->position().y, 2.5f + 4.0f * 2.0f * 0.75f * 0.25f, 1e-4f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndShapesTheWholeJump) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  Tweens().DoJump(tf, {6.0f, 0.0f, 0.0f}, 1.0f, 1, 1.0f);
  Frames(30);
  const float e = engine::EaseValue(Ease::OutQuad, 0.5f);  // 0.75 of the way
  // The eased fraction 0.75 drives both the line and the arc: x is 4.5 and y is 4 x 0.75 x 0.25 =
  // 0.75. Easing the line alone would leave y at its peak of 1.
  ExpectVec(tf->position(), {6.0f * e, 4.0f * e * (1.0f - e), 0.0f});
  Frames(30);
  EXPECT_EQ(tf->position(), glm::vec3(6.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, LocalJumpAndLocalMoveWorkInTheParentsSpace) {
  engine::Transform* parent = MakeAt("Carrier", {10.0f, 0.0f, 0.0f});
  engine::Transform* child = MakeAt("Box", {0.0f, 0.0f, 0.0f});
  child->SetParent(parent, false);
  Tweens().DoLocalJump(child, {0.0f, 2.0f, 0.0f}, 1.0f, 1, 0.5f);
  Frames(30);
  EXPECT_EQ(child->localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
  // The parent stands at x = 10, so the local end (0, 2, 0) lies at (10, 2, 0) in the world. A
  // jump in world space would have ended at x = 0.
  ExpectVec(child->position(), {10.0f, 2.0f, 0.0f});
  Tweens().DoLocalMove(child, {1.0f, 0.0f, 0.0f}, 0.5f);
  Frames(30);
  ExpectVec(child->position(), {11.0f, 0.0f, 0.0f});
}

// --- Start values, delay, zero length ------------------------------------------------------

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateNotWhenTheTweenIsMade) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  Tweens().DoMove(tf, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  tf->SetPosition({4.0f, 0.0f, 0.0f});  // moved by someone else before the tween's first step
  Frames(30);
  // Halfway from 4 to 10. A start stored when the tween was made would give 5.
  ExpectVec(tf->position(), {7.0f, 0.0f, 0.0f});
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayIsOver) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  Tween t = Tweens().DoMove(tf, {10.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  // Still inside the 30 frames of delay. The tween must not write during them, or it would
  // overwrite the move made below.
  Frames(20);
  EXPECT_EQ(tf->position(), glm::vec3(0.0f));
  tf->SetPosition({6.0f, 0.0f, 0.0f});
  Frames(10 + 15);  // delay over, then half the move
  // Halfway from 6, the position when the delay ran out, to 10. The start at creation would give
  // 5.
  ExpectVec(tf->position(), {8.0f, 0.0f, 0.0f});
  Frames(15);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tf->position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, ZeroLengthTweenLandsAtItsEndOnItsFirstUpdate) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  int completed = 0;
  Tween t = Tweens().DoJump(tf, {3.0f, 1.0f, 0.0f}, 2.0f, 1, 0.0f).OnComplete([&] { ++completed; });
  // With no duration there is no fraction to step through, so a single update has to land on the
  // end, call back once and retire the tween.
  Frames(1);
  EXPECT_EQ(tf->position(), glm::vec3(3.0f, 1.0f, 0.0f));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
}

// --- Rotation, scale, floats ---------------------------------------------------------------

TEST_F(TweenTest, RotationTurnsTheShortWayOnEveryAxis) {
  struct Case {
    glm::vec3 start;
    glm::vec3 end;
    glm::vec3 halfway;  // with Linear ease
  };
  // Each axis takes its difference modulo 360 and turns by less than half a circle where it can:
  // 350 to 10 is -340, which becomes +20, and half of that from 350 is 360, the same as 0. In the
  // last row y turns +120 and z turns -40, and both pass 0 at the halfway point.
  const Case cases[] = {
      {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},       // across 0 upwards
      {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},       // across 0 downwards
      {{0, 0, 0}, {0, 370, 0}, {0, 5, 0}},        // end above 360 taken modulo 360
      {{0, 0, 0}, {0, 765, 0}, {0, 22.5f, 0}},    // 765 = 2 x 360 + 45
      {{0, 0, 0}, {0, -90, 0}, {0, -45, 0}},      // negative end
      {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}},       // exactly 180 is not turned round
      {{0, 0, 300}, {0, 0, 30}, {0, 0, 345}},     // z: -270 becomes +90
      {{10, 200, 0}, {30, 20, 0}, {20, 110, 0}},  // y turns exactly 180 back
      {{0, 300, 20}, {0, 60, 340}, {0, 0, 0}},    // two axes across 0 at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "to (" << c.end.x << ", " << c.end.y << ", " << c.end.z << ")");
    engine::Transform* tf = MakeAt("Spinner", {0.0f, 0.0f, 0.0f});
    tf->SetEulerAngles(c.start);
    Tweens().DoRotate(tf, c.end, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Compares orientations rather than angles, since 360 and 0 degrees, or 370 and 10, are the
    // same turn.
    EXPECT_NEAR(SameOrientation(tf->rotation(), engine::Transform::EulerToQuat(c.halfway)), 1.0f,
                1e-5f);
    Frames(30);
    EXPECT_NEAR(SameOrientation(tf->rotation(), engine::Transform::EulerToQuat(c.end)), 1.0f,
                1e-5f);
  }
}

TEST_F(TweenTest, LocalRotationIgnoresTheParentsTurn) {
  engine::Transform* parent = MakeAt("Carrier", {0.0f, 0.0f, 0.0f});
  parent->SetEulerAngles({0.0f, 90.0f, 0.0f});
  engine::Transform* child = MakeAt("Box", {0.0f, 0.0f, 0.0f});
  child->SetParent(parent, false);
  Tweens().DoLocalRotate(child, {0.0f, 180.0f, 0.0f}, 0.5f);
  Frames(30);
  EXPECT_NEAR(SameOrientation(child->localRotation(), engine::Transform::EulerToQuat({0, 180, 0})),
              1.0f, 1e-5f);
  // The parent's 90 degrees come on top of the local 180.
  EXPECT_NEAR(SameOrientation(child->rotation(), engine::Transform::EulerToQuat({0, 270, 0})), 1.0f,
              1e-5f);
}

TEST_F(TweenTest, ScaleAndFloatTweensEaseTheirValues) {
  engine::Transform* tf = MakeAt("Box", {0.0f, 0.0f, 0.0f});
  Tweens().DoScale(tf, glm::vec3(0.0f), 1.0f).SetEase(Ease::InQuad);
  float fill = 0.2f;
  // The getter supplies the start, 0.2, at the first update, and the setter receives each eased
  // value. Both hold fill by reference, so fill must live as long as the tween runs.
  Tweens().DoFloat([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f);
  Frames(30);
  ExpectVec(tf->localScale(), glm::vec3(0.75f));  // 1 - InQuad(0.5)
  EXPECT_NEAR(fill, 0.2f + 0.8f * 0.75f, 1e-5f);  // OutQuad(0.5) of the way
  Frames(30);
  EXPECT_EQ(tf->localScale(), glm::vec3(0.0f));
  EXPECT_EQ(fill, 1.0f);
}

TEST_F(TweenTest, CustomCurveEasesTheTween) {
  engine::Transform* tf = MakeAt("Icon", {0.0f, 0.0f, 0.0f});
  // Overshoots to 1.5 at the middle and comes back.
  engine::AnimationCurve curve;
  curve.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  Tween t = Tweens().DoMove(tf, {2.0f, 0.0f, 0.0f}, 1.0f).SetEase(curve);
  Frames(30);
  // The curve gives 1.5 at half time, so x is 2 x 1.5 = 3. Values beyond the end are not clamped.
  ExpectVec(tf->position(), {3.0f, 0.0f, 0.0f});
  t.SetEase(Ease::Linear);  // a named ease replaces the curve
  Frames(15);
  // Changing the ease keeps the elapsed time: 45 of 60 frames on a straight line is 0.75 x 2 =
  // 1.5.
  ExpectVec(tf->position(), {1.5f, 0.0f, 0.0f});
}

TEST_F(TweenTest, NewerTweenOnTheSameValueTakesOver) {
  float z = 0.0f;
  auto get = [&] { return z; };
  auto set = [&](float v) { z = v; };
  Tweens().DoFloat(get, set, 1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // Nothing stops the older tween: both write z in every frame, and the newer one prevails only
  // because it comes later in the pass.
  Tweens().DoFloat(get, set, -1.0f, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  // The newer tween read its start in frame 31, after the older one had written 31/60.
  const float start = 31.0f / 60.0f;
  // With a start of about 0.5167, halfway to -1 is about -0.2417.
  EXPECT_NEAR(z, start + (-1.0f - start) * 0.5f, 1e-5f);
  Frames(15);
  EXPECT_EQ(z, -1.0f);  // both end in frame 60; the newer writes last
}

// --- Loops ---------------------------------------------------------------------------------

TEST_F(TweenTest, RestartLoopsJumpBackAndYoyoLoopsRunBackwards) {
  struct Case {
    LoopType type;
    int loops;
    float at40;  // x after 40 frames of a 0.5 s linear move from 0 to 3
    float atEnd;
  };
  // Frame 40 is 10 frames into the second pass of 30. Restart is a third of the way up again, at
  // 1, and Yoyo a third of the way back from 3, at 2.
  const Case cases[] = {
      {LoopType::Restart, 2, 1.0f, 3.0f},
      {LoopType::Yoyo, 2, 2.0f, 0.0f},  // even yoyo ends back at the start
      {LoopType::Yoyo, 3, 2.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loops " << c.loops);
    engine::Transform* tf = MakeAt("Box", {0.0f, 0.0f, 0.0f});
    int completed = 0;
    Tween t = Tweens()
                  .DoMove(tf, {3.0f, 0.0f, 0.0f}, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type);
    t.OnComplete([&] { ++completed; });
    Frames(40);
    EXPECT_NEAR(tf->position().x, c.at40, 1e-4f);
    // Stops one frame before the end of the last pass: 19 more frames for two loops, 49 for three.
    // The callback belongs to the whole run, so the passes in between must not have fired it.
    Frames(30 * c.loops - 40 - 1);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tf->position().x, c.atEnd);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndIgnoreComplete) {
  engine::Transform* tf = MakeAt("Bundle", {0.0f, 0.0f, 0.0f});
  // With x at 90 degrees, y and z turn about the same axis, so angles read back from the rotation
  // would be ambiguous. That is why the check below compares orientations.
  tf->SetEulerAngles({90.0f, 0.0f, 0.0f});
  int completed = 0;
  Tween t = Tweens()
                .DoRotate(tf, {90.0f, 180.0f, 0.0f}, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Restart);
  t.OnComplete([&] { ++completed; });
  Frames(60 * 10 + 30);
  EXPECT_TRUE(t.IsActive());
  // Half a loop into the eleventh pass: turned 90 degrees about y, still lying flat.
  EXPECT_NEAR(SameOrientation(tf->rotation(), engine::Transform::EulerToQuat({90, 90, 0})), 1.0f,
              1e-4f);
  // An endless tween has no last value to jump to, so the call must change nothing.
  t.Complete();
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completed, 0);
}

// A move in mid-flight runs on the frame pass's short path; every edit made through the handle
// must still take effect from the next frame on, as it does before the flight starts.
TEST_F(TweenTest, EditsInMidFlightTakeEffectAtTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(Tween&, GameObject* owner)> edit;
    int framesAfter;
    float x;  // of a 1 s linear move from 0 to 6, edited at 1.2 (frame 12)
    bool active;
  };
  engine::AnimationCurve flat;
  // Holds 0.5 at every time, so the move sits at x = 3 whichever frame is checked.
  flat.keys = {{0.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 0.0f}};
  // Each row would fail if the edit were missed. With two loops, frame 72 is 12 frames into the
  // second pass, so x is 1.2 again, while a single loop would have ended at 6. The restarted tween
  // is checked after 29 of its 30 delay frames, so it must still be waiting at 0.
  const Case cases[] = {
      {"pause", [](Tween& t, GameObject*) { t.Pause(); }, 12, 1.2f, true},
      {"two loops", [](Tween& t, GameObject*) { t.SetLoops(2); }, 60, 1.2f, true},
      {"restart after a delay",
       [](Tween& t, GameObject*) { t.SetDelay(0.5f).Restart(); }, 29, 0.0f, true},
      {"rewind", [](Tween& t, GameObject*) { t.Rewind(); }, 12, 0.0f, true},
      {"curve", [&](Tween& t, GameObject*) { t.SetEase(flat); }, 12, 3.0f, true},
      {"link that dies on disable",
       [](Tween& t, GameObject* owner) {
         // The owner is not the object being moved, so only the link can end this tween. It stops
         // where it was, at 1.2.
         t.SetLink(owner, engine::LinkBehaviour::KillOnDisable);
         owner->SetActive(false);
       },
       12, 1.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform* tf = MakeAt("Good", {0.0f, 0.0f, 0.0f});
    GameObject* owner = GameObject::Create("Owner");
    Tween t = Tweens().DoMove(tf, {6.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(12);
    ExpectVec(tf->position(), {1.2f, 0.0f, 0.0f});
    c.edit(t, owner);
    Frames(c.framesAfter);
    ExpectVec(tf->position(), {c.x, 0.0f, 0.0f});
    EXPECT_EQ(t.IsActive(), c.active);
  }
}

// --- Kill, complete, links -----------------------------------------------------------------

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
  engine::Transform* a = MakeAt("A", {0.0f, 0.0f, 0.0f});
  engine::Transform* b = MakeAt("B", {0.0f, 0.0f, 0.0f});
  engine::Transform* c = MakeAt("C", {0.0f, 0.0f, 0.0f});
  int doneA = 0, doneB = 0, doneC = 0;
  Tween ta = Tweens().DoMove(a, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++doneA;
  });
  Tween tb = Tweens().DoMove(b, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++doneB;
  });
  Tween tc = Tweens().DoMove(c, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    ++doneC;
  });
  Frames(15);
  // All three calls act at once, as the checks below run before another frame. A plain Kill keeps
  // the value at 4 x 15/60 = 1 and stays silent, while Kill(true) behaves like Complete and fires
  // the callback.
  ta.Kill();
  tb.Complete();
  tc.Kill(true);
  ExpectVec(a->position(), {1.0f, 0.0f, 0.0f});
  EXPECT_EQ(b->position(), glm::vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(c->position(), glm::vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(doneC, 1);
  for (const Tween* t : {&ta, &tb, &tc}) EXPECT_FALSE(t->IsActive());
  // Runs past the tweens' original end, so a killed tween that was still moving would show.
  Frames(60);
  ExpectVec(a->position(), {1.0f, 0.0f, 0.0f});
  tb.Complete();  // a stale handle does nothing
  EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, CompletingBeforeTheFirstUpdateReadsTheStartFirst) {
  engine::Transform* tf = MakeAt("A", {1.0f, 0.0f, 0.0f});
  Tween t = Tweens().DoMove(tf, {4.0f, 0.0f, 0.0f}, 1.0f).SetLoops(2, LoopType::Yoyo);
  // No frame has run, so Complete has to read the start itself. The even yoyo makes this visible,
  // because it ends on that start value, 1, and not on the target.
  t.Complete();
  EXPECT_EQ(tf->position(), glm::vec3(1.0f, 0.0f, 0.0f));  // an even yoyo ends at its start
}

TEST_F(TweenTest, KillAllKillsEveryTweenOfThatObjectOnly) {
  engine::Transform* good = MakeAt("Good", {0.0f, 0.0f, 0.0f});
  engine::Transform* other = MakeAt("Other", {0.0f, 0.0f, 0.0f});
  float z = 0.0f;
  int completed = 0;
  Tween move = Tweens().DoMove(good, {1.0f, 0.0f, 0.0f}, 1.0f);
  Tween turn = Tweens().DoRotate(good, {0.0f, 90.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
  Tween anchor =
      Tweens().DoFloat([&] { return z; }, [&](float v) { z = v; }, 1.0f, 1.0f, good->gameObject());
  Tween kept = Tweens().DoMove(other, {1.0f, 0.0f, 0.0f}, 1.0f);
  Frames(10);
  EXPECT_EQ(Tweens().KillAll(good->gameObject()), 3);
  EXPECT_FALSE(move.IsActive() || turn.IsActive() || anchor.IsActive());
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(completed, 0);
  // No frame has passed since the kill, yet tweens already dead are not counted again.
  EXPECT_EQ(Tweens().KillAll(good->gameObject()), 0);

  Tween again = Tweens().DoRotate(good, {0.0f, 90.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
  EXPECT_TRUE(again.IsActive());
  EXPECT_EQ(Tweens().KillAll(good->gameObject(), true), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(SameOrientation(good->rotation(), engine::Transform::EulerToQuat({0, 90, 0})), 1.0f,
              1e-5f);
}

// KillAll finds tweens through an index by target: it must not reach a tween that reuses a
// killed one's record for another object, nor one made on the same object by a completion
// callback while it runs.
TEST_F(TweenTest, KillAllSparesReusedRecordsAndTweensMadeByItsCallbacks) {
  engine::Transform* good = MakeAt("Good", {0.0f, 0.0f, 0.0f});
  engine::Transform* other = MakeAt("Other", {0.0f, 0.0f, 0.0f});
  Tweens().DoMove(good, {1.0f, 0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Tweens().KillAll(good->gameObject()), 1);
  Frames(1);                                                        // the record is freed...
  Tween reused = Tweens().DoMove(other, {1.0f, 0.0f, 0.0f}, 1.0f);  // ...and taken again
  EXPECT_EQ(Tweens().KillAll(good->gameObject()), 0);
  EXPECT_TRUE(reused.IsActive());

  // Declared outside the callback, which assigns it while KillAll is still running.
  Tween follow;
  Tweens().DoScale(good, {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] {
    follow = Tweens().DoMove(good, {5.0f, 0.0f, 0.0f}, 1.0f);
  });
  // Counts only the scale tween. The move its callback makes on the same object must survive this
  // call, and the next KillAll must then find it.
  EXPECT_EQ(Tweens().KillAll(good->gameObject(), true), 1);
  EXPECT_TRUE(follow.IsActive());
  EXPECT_EQ(Tweens().KillAll(good->gameObject()), 1);
  EXPECT_FALSE(follow.IsActive());
  EXPECT_TRUE(reused.IsActive());
}

TEST_F(TweenTest, LinkedTweenDiesWhenItsObjectIsDestroyedNotWhenDisabled) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  GameObject* owner = GameObject::Create("Owner");
  Tween t = Tweens().DoMove(tf, {6.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetLink(owner);
  Frames(10);
  owner->SetActive(false);
  Frames(10);
  EXPECT_TRUE(t.IsActive());
  // Disabling the owner neither ends nor pauses a tween with the default link: 20 of 60 frames
  // give 6 x 20/60 = 2.
  ExpectVec(tf->position(), {2.0f, 0.0f, 0.0f});
  engine::Destroy(owner);
  Frames(1);  // removed at the end of this frame's updates
  EXPECT_FALSE(t.IsActive());
  // Taken after the owner is gone, so the test does not depend on whether the tween still moved in
  // that last frame, only that it holds still afterwards.
  const glm::vec3 stopped = tf->position();
  Frames(10);
  EXPECT_EQ(tf->position(), stopped);
}

TEST_F(TweenTest, KillOnDisableLinkDiesWhenTheObjectIsDeactivated) {
  engine::Transform* tf = MakeAt("Box", {0.0f, 0.0f, 0.0f});
  Tween t = Tweens()
                .DoScale(tf, glm::vec3(0.0f), 1.0f)
                .SetLink(tf->gameObject(), engine::LinkBehaviour::KillOnDisable);
  Frames(5);
  EXPECT_TRUE(t.IsActive());
  tf->gameObject()->SetActive(false);
  // Dead as soon as the object is deactivated, without waiting for a frame, and activating it
  // again does not bring the tween back.
  EXPECT_FALSE(t.IsActive());
  tf->gameObject()->SetActive(true);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsWithoutTouchingIt) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  int completed = 0;
  Tween t = Tweens().DoJump(tf, {1.0f, 0.0f, 0.0f}, 1.0f, 1, 0.5f).OnComplete([&] { ++completed; });
  Frames(5);
  engine::DestroyImmediate(tf->gameObject());
  // The target is gone without any frame having run, so the handle must already report the tween
  // as inactive.
  EXPECT_FALSE(t.IsActive());
  Frames(60);  // the sanitizer build catches any write to the freed transform
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, StaleHandlesStayDeadWhenTheirSlotIsReused) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  Tween first = Tweens().DoMove(tf, {1.0f, 0.0f, 0.0f}, 1.0f);
  first.Kill();
  // The slot of a killed tween is freed during a frame. Without this one, the second tween would
  // not take the same index.
  Frames(1);
  Tween second = Tweens().DoMove(tf, {2.0f, 0.0f, 0.0f}, 1.0f);
  // Both handles now share an index, so a handle must carry more than that to tell the two tweens
  // apart.
  EXPECT_EQ(first.id().index, second.id().index);
  EXPECT_FALSE(first.IsActive());
  first.Kill();
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(Tween().IsActive());
  // A null target is accepted and yields an inactive handle.
  EXPECT_FALSE(Tweens().DoMove(nullptr, glm::vec3(0.0f), 1.0f).IsActive());
}

// One pass both advances the tweens and drops dead ones. A completion callback that kills a
// tween the pass already went by, kills one it has yet to reach and makes a new one: the first
// stops where it is, the second never moves, the new one first moves next frame, and the
// freed slots serve new tweens without waking the dead.
TEST_F(TweenTest, KillsAndNewTweensFromCallbacksInThePassStayInOrder) {
  engine::Transform* behind = MakeAt("Behind", {0.0f, 0.0f, 0.0f});
  engine::Transform* done = MakeAt("Done", {0.0f, 0.0f, 0.0f});
  engine::Transform* ahead = MakeAt("Ahead", {0.0f, 0.0f, 0.0f});
  engine::Transform* later = MakeAt("Later", {0.0f, 0.0f, 0.0f});
  Tween first = Tweens().DoMove(behind, {6.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  // Declared first because the callback captures them by reference. next is assigned only after
  // the callback is set, but before the first frame can run it.
  Tween made, next;
  // A duration of zero makes this tween complete in the first pass, so its callback runs between
  // the update of first and that of next.
  Tweens().DoMove(done, {1.0f, 0.0f, 0.0f}, 0.0f).OnComplete([&] {
    first.Kill();
    next.Kill();
    made = Tweens().DoMove(later, {0.0f, 6.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  });
  next = Tweens().DoMove(ahead, {0.0f, 0.0f, 6.0f}, 1.0f);
  Frames(1);
  const glm::vec3 stopped = behind->position();
  EXPECT_GT(stopped.x, 0.0f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(next.IsActive());
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(later->position(), glm::vec3(0.0f));
  // Only the tween made by the callback is left. It counts as active although it has not moved
  // yet.
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
  Frames(1);
  EXPECT_EQ(behind->position(), stopped);
  EXPECT_EQ(ahead->position(), glm::vec3(0.0f));
  // One frame of a 60-frame move: 6/60 = 0.1.
  ExpectVec(later->position(), {0.0f, 0.1f, 0.0f});
  // The three freed slots are taken again; the old handles stay dead.
  Tween again[3] = {Tweens().DoMove(behind, {1.0f, 0.0f, 0.0f}, 1.0f),
                    Tweens().DoMove(ahead, {1.0f, 0.0f, 0.0f}, 1.0f),
                    Tweens().DoMove(done, {1.0f, 0.0f, 0.0f}, 1.0f)};
  Frames(1);
  for (const Tween& t : again) EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(next.IsActive());
  // The three new tweens and the one made in the callback.
  EXPECT_EQ(Tweens().ActiveCount(), 4u);
  // The killed first tween had the same target, but only the new one may be counted.
  EXPECT_EQ(Tweens().KillAll(behind->gameObject()), 1);
}

TEST_F(TweenTest, CallbackMayStartTheNextTweenOnTheSameObject) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  Tween second;
  Tweens().DoMove(tf, {1.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] {
    second = Tweens().DoMove(tf, {1.0f, 5.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  });
  Frames(30);
  // An exact match, because the follow-up tween made in this frame has not written anything yet.
  EXPECT_EQ(tf->position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(second.IsActive());
  Frames(15);  // the new tween first moves in the frame after the callback
  ExpectVec(tf->position(), {1.0f, 2.5f, 0.0f});
}

// --- Time scale ----------------------------------------------------------------------------

TEST_F(TweenTest, TweensFollowTheTimeScaleUnlessUnscaled) {
  engine::Transform* scaled = MakeAt("Scaled", {0.0f, 0.0f, 0.0f});
  engine::Transform* unscaled = MakeAt("Unscaled", {0.0f, 0.0f, 0.0f});
  engine::Time::SetTimeScale(0.5f);
  Tween ts = Tweens().DoMove(scaled, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  Tween tu =
      Tweens().DoMove(unscaled, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Frames(60);
  // At half speed, 60 frames are only 0.5 s of game time, while the unscaled tween has had its
  // full second and ended.
  ExpectVec(scaled->position(), {0.5f, 0.0f, 0.0f});
  EXPECT_FALSE(tu.IsActive());
  engine::Time::SetTimeScale(0.0f);
  Frames(1);
  Tween tu2 = Tweens().DoMove(unscaled, {0.0f, 0.0f, 0.0f}, 0.5f).SetUpdate(true);
  Frames(120);
  // The wider tolerance leaves room for one more step at half speed, 1/120 or about 0.008, around
  // the change of scale.
  ExpectVec(scaled->position(), {0.5f, 0.0f, 0.0f}, 0.01f);  // frozen
  EXPECT_TRUE(ts.IsActive());
  EXPECT_FALSE(tu2.IsActive());
  EXPECT_EQ(unscaled->position(), glm::vec3(0.0f));
  // The scale is set through a static call and does not belong to this test's objects, so it is
  // put back here.
  engine::Time::SetTimeScale(1.0f);
}

// --- Routines ------------------------------------------------------------------------------

namespace {

// Adds nothing of its own: a routine is started on a component, so the test needs one to serve as
// host.
class TweenHost : public engine::Component {};

// Takes the handle by value, so the coroutine keeps its own copy while suspended. The pointer must
// stay valid until the routine has resumed.
engine::Routine AwaitTweenEnd(Tween tween, std::uint64_t* resumedAt) {
  co_await tween.WaitForCompletion();
  *resumedAt = engine::Time::frameCount();
}

}  // namespace

TEST_F(TweenTest, RoutineWaitsUntilTheTweenCompletesOrIsKilled) {
  engine::Transform* tf = MakeAt("Part", {0.0f, 0.0f, 0.0f});
  TweenHost* host = GameObject::Create("TweenHost")->AddComponent<TweenHost>();
  std::uint64_t completedAt = 0, killedAt = 0, goneAt = 0;
  Tween done = Tweens().DoMove(tf, {1.0f, 0.0f, 0.0f}, 0.5f);
  // Five seconds is far longer than the test runs, so only the kill can end this wait.
  Tween killed = Tweens().DoScale(tf, glm::vec3(2.0f), 5.0f);
  Tween gone = Tweens().DoRotate(tf, {0.0f, 10.0f, 0.0f}, 1.0f);
  gone.Kill();
  host->StartCoroutine(AwaitTweenEnd(done, &completedAt));
  host->StartCoroutine(AwaitTweenEnd(killed, &killedAt));
  host->StartCoroutine(AwaitTweenEnd(gone, &goneAt));
  EXPECT_EQ(goneAt, 0u);  // even a dead tween costs one frame
  Frames(1);
  EXPECT_EQ(goneAt, 1u);
  Frames(9);
  // Ten frames have run by now, so the waiting routine notices the kill in frame 11.
  killed.Kill();
  Frames(1);
  EXPECT_EQ(killedAt, 11u);
  // Brings the count to 11 + 19 = 30, the last frame of the half-second move.
  Frames(19);
  EXPECT_EQ(completedAt, 0u);  // frame 30 completes the tween; the routine sees it next frame
  Frames(1);
  EXPECT_EQ(completedAt, 31u);
}
