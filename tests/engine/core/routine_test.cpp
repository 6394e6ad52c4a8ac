// Step routines: every wait, at time scales 1, 0.5 and 0, and stopping rules.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"
#include "support/runtime_fixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

// Drives coroutines through a fixture that advances the runtime a chosen number of frames, then
// compares counters, frame numbers and an event list with the expected ones. The fixture makes a
// fresh scene and a host component per test, and routines started on that host report back through
// pointers to locals of the test body or through the shared trace. Starting a routine runs its
// body at once up to the first wait, so expectations are set both right after the start and after
// each batch of frames. The frame numbers rest on a step of one sixtieth of a second per frame.
// The later half covers ways a routine ends early: its owner goes, it is stopped, it throws, or
// its own wait condition interferes.
class Host : public engine::Component {};

// One list shared by the routines, built on first use. It outlives a single test, so the fixture
// has to clear it or the next test would see old entries.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// Writes the frame number only after the wait, so a target that started at 0 and still holds 0
// means the routine never resumed.
Routine WaitSeconds(float seconds, std::uint64_t* resumedAt) {
  co_await engine::WaitForSeconds(seconds);
  *resumedAt = engine::Time::frameCount();
}

Routine WaitRealSeconds(float seconds, std::uint64_t* resumedAt) {
  co_await engine::WaitForSecondsRealtime(seconds);
  *resumedAt = engine::Time::frameCount();
}

// Never ends by itself. It counts once at the start and once per resume, so after a start and n
// frames the counter holds 1 + n.
Routine Counter(int* count) {
  for (;;) {
    ++*count;
    co_await engine::NextFrame();
  }
}

// The name is taken by value so the coroutine frame holds its own copy. A reference to the
// temporary string would dangle once the child suspends, and the ".end" line is built after that.
Routine Child(std::string name) {
  Trace().push_back(name + ".begin");
  co_await engine::NextFrame();
  Trace().push_back(name + ".end");
}

// With one wait in each child this takes two frames: the first ends c1 and begins c2, the second
// ends c2 and the parent.
Routine Parent() {
  Trace().push_back("parent.begin");
  co_await Child("c1");
  Trace().push_back("parent.after-c1");
  co_await Child("c2");
  Trace().push_back("parent.end");
}

// The co_return is what makes this a coroutine, as there is no wait in it. It finishes during its
// very first run.
Routine Immediate() {
  Trace().push_back("immediate");
  co_return;
}

Routine ParentOfImmediate() {
  co_await Immediate();
  Trace().push_back("parent-continues");
}

class RoutineTest : public testing_support::RuntimeTest {
 protected:
  // The base set-up must come first, and the scene must exist before the host object is created in
  // it.
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("S");
    host = GameObject::Create("Host")->AddComponent<Host>();
    Trace().clear();
  }
  Host* host = nullptr;
};

// The scale is applied before the routine starts, and expectedFrame is the absolute frame count at
// the resume, not the number of frames waited.
struct SecondsCase {
  float scale;
  float seconds;
  std::uint64_t expectedFrame;  // 0: never
};

class RoutineSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

}  // namespace

TEST_F(RoutineTest, StartingRunsToTheFirstWaitAndNextFrameResumesOnALaterFrame) {
  int count = 0;
  Frames(1);
  // The first increment happens inside this call, before any further frame, hence 1 right after
  // it. One frame then gives 2 and three more give 5.
  host->StartCoroutine(Counter(&count));
  EXPECT_EQ(count, 1);
  Frames(1);
  EXPECT_EQ(count, 2);
  Frames(3);
  EXPECT_EQ(count, 5);
}

TEST_P(RoutineSecondsTest, SecondsCountScaledTimeFromTheEndOfTheFrame) {
  const SecondsCase& c = GetParam();
  Frames(1);  // frame 1
  engine::Time::SetTimeScale(c.scale);
  std::uint64_t resumed = 0;
  host->StartCoroutine(WaitSeconds(c.seconds, &resumed));
  // Long enough for the slowest finite case, which needs 120 frames after frame 1. In the stopped
  // case the result stays at its initial 0.
  Frames(300);
  EXPECT_EQ(resumed, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineSecondsTest,
                         ::testing::Values(SecondsCase{1.0f, 1.0f, 61},    // 60 frames after frame 1
                                           SecondsCase{0.5f, 1.0f, 121},   // half speed: 120 frames
                                           SecondsCase{0.0f, 1.0f, 0},     // stopped time: never
                                           SecondsCase{1.0f, 0.0f, 2},     // zero: the next frame
                                           SecondsCase{1.0f, 0.5f, 31}));

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
  Frames(1);
  engine::Time::SetTimeScale(0.0f);
  std::uint64_t resumed = 0;
  // Half a second is 30 frames, so a start after frame 1 resumes on frame 31 although scaled time
  // stands still.
  host->StartCoroutine(WaitRealSeconds(0.5f, &resumed));
  Frames(100);
  EXPECT_EQ(resumed, 31u);
}

TEST_F(RoutineTest, WaitUntilIsCheckedOncePerFrameAfterUpdates) {
  bool flag = false;
  int checks = 0;
  bool done = false;
  // The routine is a static function with pointer parameters because parameters are copied into
  // the coroutine frame. Captures of a coroutine lambda would stay in the closure object, which
  // may be gone by the resume.
  struct Local {
    static Routine Run(bool* flag, int* checks, bool* done) {
      co_await engine::WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
      });
      *done = true;
    }
  };
  host->StartCoroutine(Local::Run(&flag, &checks, &done));
  Frames(3);
  // Three frames give three checks, so starting the routine does not ask the condition itself. The
  // fourth check sees the flag and the routine goes on in that same frame.
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(done);
  flag = true;
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(checks, 4);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterUpdates) {
  std::uint64_t frameSeen = 0;
  struct Local {
    static Routine Run(std::uint64_t* seen) {
      co_await engine::WaitForEndOfFrame();
      *seen = engine::Time::frameCount();
    }
  };
  struct Starter : engine::Component {
    std::uint64_t* seen = nullptr;
    bool started = false;
    void Update() override {
      // The started flag keeps frame 2 from launching a second routine, which would overwrite the
      // recorded 1 with 2.
      if (!started) StartCoroutine(Local::Run(seen));
      started = true;
    }
  };
  auto* s = GameObject::Create("Starter")->AddComponent<Starter>();
  // Set after AddComponent but before the first frame, since the first Update already passes this
  // pointer on.
  s->seen = &frameSeen;
  Frames(2);  // Start on frame 1, first Update on frame 1 too
  EXPECT_EQ(frameSeen, 1u);
}

TEST_F(RoutineTest, AwaitingAChildRoutineEndsWhenItEnds) {
  host->StartCoroutine(Parent());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"parent.begin", "c1.begin"}));
  // One frame carries the chain across the child's end: c1 finishes, the parent continues and c2
  // starts, with no extra frame lost between them.
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"parent.begin", "c1.begin", "c1.end", "parent.after-c1",
                                               "c2.begin"}));
  Frames(1);
  EXPECT_EQ(Trace().back(), "parent.end");
}

TEST_F(RoutineTest, AChildThatEndsAtOnceLetsTheParentGoOnWithoutWaiting) {
  host->StartCoroutine(ParentOfImmediate());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"immediate", "parent-continues"}));
  // Both routines have finished within the start call, so the scheduler must not keep an entry for
  // either.
  EXPECT_EQ(engine::Runtime::Instance().routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingAHandleOfAnotherRoutine) {
  std::uint64_t resumed = 0;
  // This routine runs on its own under the scheduler, and the second one merely waits for its
  // handle. Both are started at frame 0, and the waiter goes on in the same sixth frame in which
  // the first ends.
  auto handle = host->StartCoroutine(WaitSeconds(0.1f, &resumed));
  bool after = false;
  struct Local {
    static Routine Run(engine::RoutineHandle h, bool* after) {
      co_await h;
      *after = true;
    }
  };
  host->StartCoroutine(Local::Run(handle, &after));
  Frames(5);  // 0.1 s is six frames
  EXPECT_FALSE(after);
  Frames(1);
  EXPECT_TRUE(after);
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsRoutinesButDisablingDoesNot) {
  int count = 0;
  host->StartCoroutine(Counter(&count));
  host->SetEnabled(false);
  Frames(2);
  // The start gives 1 and the two frames with the component disabled add 2.
  EXPECT_EQ(count, 3);  // disabling does not stop it
  host->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_EQ(count, 3);
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(count, 3);  // a stopped routine stays stopped
  EXPECT_EQ(engine::Runtime::Instance().routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndFreesNestedOnes) {
  host->StartCoroutine(Parent());
  // The parent and the child it is waiting for are counted separately.
  EXPECT_EQ(engine::Runtime::Instance().routines().Count(), 2u);
  // Destruction is deferred: the routines are still resumed during the next frame, which is why
  // c1.end and c2.begin are in the trace. They are gone by the end of that frame, so c2.end never
  // appears.
  engine::Destroy(host->gameObject());
  Frames(1);
  EXPECT_EQ(engine::Runtime::Instance().routines().Count(), 0u);
  Frames(2);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"parent.begin", "c1.begin", "c1.end", "parent.after-c1",
                                               "c2.begin"}));
}

TEST_F(RoutineTest, StopCoroutineFromInsideTheRoutineIsSafe) {
  struct Local {
    // The handle comes in by pointer because it does not exist yet while the first part runs
    // inside StartCoroutine. It is read only after the first wait, when the caller has assigned
    // it.
    static Routine Run(Host* h, engine::RoutineHandle* self, int* steps) {
      ++*steps;
      co_await engine::NextFrame();
      ++*steps;
      h->StopCoroutine(*self);
      co_await engine::NextFrame();
      ++*steps;  // never reached
    }
  };
  engine::RoutineHandle self;
  int steps = 0;
  self = host->StartCoroutine(Local::Run(host, &self, &steps));
  Frames(4);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, StartCoroutineOnAnInactiveObjectIsRefused) {
  int count = 0;
  host->gameObject()->SetActive(false);
  auto h = host->StartCoroutine(Counter(&count));
  // The returned handle is empty and the body has not run even to its first wait, so the counter
  // is still 0.
  EXPECT_FALSE(h);
  EXPECT_EQ(count, 0);
}

TEST_F(RoutineTest, DelayedCallsRunAtOrAfterTheirDelayAndRepeat) {
  std::vector<std::uint64_t> frames;
  Frames(1);
  host->Invoke([&] { frames.push_back(engine::Time::frameCount()); }, 0.0f);
  // The first call is due 30 frames after frame 1, on frame 31, and the next 15 frames later, on
  // frame 46. Adding 100 tells these entries apart from the plain call, giving 131 and 146.
  auto repeating = host->InvokeRepeating([&] { frames.push_back(100 + engine::Time::frameCount()); }, 0.5f, 0.25f);
  Frames(46);  // up to frame 47
  host->CancelInvoke(repeating);
  // Without the cancel, calls on frames 61 and 76 would add 161 and 176 in this stretch.
  Frames(30);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 131, 146}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnExceptionLine) {
  struct Local {
    static Routine Run() {
      co_await engine::NextFrame();
      throw std::runtime_error("boom");
    }
  };
  host->StartCoroutine(Local::Run());
  // The throw happens in the first of these frames. The second shows that the loop carries on, and
  // the message is still logged just once.
  Frames(2);
  EXPECT_EQ(log.Messages(engine::LogType::Exception), (std::vector<std::string>{"boom"}));
  EXPECT_EQ(engine::Runtime::Instance().routines().Count(), 0u);
}

// A wait condition is game code: it may start many routines (the scheduler's storage grows
// under it), stop its own routine or destroy the routine's owner. The condition's routine then
// resumes once when the condition held and it is still running, and never otherwise; the
// condition is not asked again after it held.
enum class ConditionAction { StartMany, StopOwnRoutine, DestroyOwner, DisableOwnerObject };

// The name becomes the suffix of the generated test name, so it must be unique and made of
// letters, digits or underscores.
struct ConditionCase {
  const char* name;
  ConditionAction action;
  bool resumes;
};

class RoutineConditionTest : public RoutineTest,
                             public ::testing::WithParamInterface<ConditionCase> {};

namespace {
// Lives in the test body and is reached by pointer, so the counts can still be read after the
// routine or its owner is gone.
struct ConditionRun {
  Host* host = nullptr;
  ConditionAction action{};
  engine::RoutineHandle self;
  int checks = 0;
  int resumed = 0;
  int started = 0;
};

// Counts before its wait, so each start shows at once. The 100 seconds are far beyond the five
// frames run here, so sleepers stay in the scheduler.
Routine Sleeper(int* started) {
  ++*started;
  co_await engine::WaitForSeconds(100.0f);
}

Routine RunCondition(ConditionRun* run) {
  co_await engine::WaitUntil([run] {
    if (++run->checks > 1) return true;  // asked again after it held: counted as a fault
    switch (run->action) {
      case ConditionAction::StartMany:
        // These starts happen while the scheduler is in the middle of asking this condition, which
        // forces its storage to change under the call.
        for (int i = 0; i < 64; ++i) run->host->StartCoroutine(Sleeper(&run->started));
        break;
      case ConditionAction::StopOwnRoutine: run->host->StopCoroutine(run->self); break;
      // Destroys the host at once, not at the end of the frame. Neither run->host nor the
      // fixture's host pointer may be used after this.
      case ConditionAction::DestroyOwner: engine::DestroyImmediate(run->host->gameObject()); break;
      case ConditionAction::DisableOwnerObject: run->host->gameObject()->SetActive(false); break;
    }
    // The condition holds in every case, so whether the routine resumes depends only on whether it
    // is still running.
    return true;
  });
  ++run->resumed;
}
}  // namespace

TEST_P(RoutineConditionTest, AConditionThatChangesTheRoutinesIsSafe) {
  ConditionRun run;
  run.host = host;
  run.action = GetParam().action;
  // The handle is stored before the condition can use it, because a condition is first asked in a
  // later frame and not during the start.
  run.self = host->StartCoroutine(RunCondition(&run));
  Frames(5);
  // A second question would raise this to 2, also in the cases where the routine has been stopped.
  EXPECT_EQ(run.checks, 1);
  EXPECT_EQ(run.resumed, GetParam().resumes ? 1 : 0);
  if (run.action == ConditionAction::StartMany) {
    EXPECT_EQ(run.started, 64);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RoutineConditionTest,
    ::testing::Values(ConditionCase{"StartMany", ConditionAction::StartMany, true},
                      ConditionCase{"StopOwnRoutine", ConditionAction::StopOwnRoutine, false},
                      ConditionCase{"DestroyOwner", ConditionAction::DestroyOwner, false},
                      ConditionCase{"DisableOwnerObject", ConditionAction::DisableOwnerObject, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });
