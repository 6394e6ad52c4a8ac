/*
 * Pins the delivery rules of the event hub on a runtime that is set up anew for each test.
 * TriggerEvent runs the listeners of a key before it returns, while QueueEvent holds an event
 * until frames advance. Coroutines that wait on an EventWaiter are served by the same trigger but
 * do not count as listeners. Listeners leave their traces in `calls` or in local counters, so the
 * order of registering, triggering and advancing frames decides what a test sees.
 */
#include "game/framework/event_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "game/framework/debugger.h"
#include "game/framework/game_event.h"
#include "game/framework/singleton.h"
#include "game/framework/sys_event.h"
#include "support/runtime_fixture.h"

namespace {

using BV::EEventType;
using BV::EventHandle;
using BV::GameEvent;
using BV::IEvent;

constexpr std::int32_t kKey = 42;

// The base class has to be set up before the hub is made and torn down after the singletons are
// reset, so both overrides nest their own work inside the base calls.
class EventManagerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    BV::ResetSingletons();  // the Debugger starts over
    engine::Scenes().CreateScene("Level");
    hub = BV::EventManager::Instance();
  }
  void TearDown() override {
    BV::ResetSingletons();  // the Debugger starts over
    RuntimeTest::TearDown();
  }
  // A listener that appends `name` to `calls`.
  EventHandle Recorder(std::string name) {
    // Captures `this`, so a recorder must not be triggered after the fixture is gone. Each call
    // builds a new callback: two recorders with the same name do not match each other in
    // DetachListener.
    return EventHandle([this, name](const IEvent&) {
      calls.push_back(name);
      return true;
    });
  }
  int Count(const std::string& fragment) {
    int n = 0;
    // Counts messages, not occurrences: a message holding the fragment twice adds one.
    for (const auto& m : log.Messages())
      if (m.find(fragment) != std::string::npos) ++n;
    return n;
  }

  BV::EventManager* hub = nullptr;
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, HubIsAPersistentSingleton) {
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject()->name(), "EventManager");
  EXPECT_EQ(BV::EventManager::Instance(), hub);
  EXPECT_FALSE(hub->m_limitQueueProcesing);
  EXPECT_EQ(hub->m_queueProcessTime, 0.0f);
}

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderWithTheEvent) {
  std::vector<int> params;
  hub->AddListener(EEventType::Logic_AddItem, Recorder("a"));
  hub->AddListener(EEventType::Logic_AddItem, EventHandle([&](const IEvent& e) {
                     params.push_back(e.Param1As<int>().value_or(-1));
                     params.push_back(e.Param2As<int>().value_or(-1));
                     // A parameter is read only as the type it was stored with. The int 120 asked
                     // for as bool gives an empty result, not true.
                     EXPECT_FALSE(e.Param1As<bool>());
                     // Returning false neither stops "c" from running nor changes the result of
                     // TriggerEvent.
                     return false;
                   }));
  hub->AddListener(EEventType::Logic_AddItem, Recorder("c"));
  EXPECT_TRUE(hub->TriggerEvent(GameEvent(EEventType::Logic_AddItem, 120, 20)));
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(params, (std::vector<int>{120, 20}));
}

TEST_F(EventManagerTest, EventShapesCarryTheirKeysAndParameters) {
  GameEvent keyOnly(EEventType::Game_Win);
  // A key may be a plain int or an EEventType, and both end up as an int. The numbers checked
  // below, 3 for Game_Win and 5 for System_Shop, are therefore keys that a plain int could also
  // name.
  GameEvent oneParam(7, true);
  BV::SysEvent sys(EEventType::System_Shop, 1, std::string("x"));
  EXPECT_EQ(keyOnly.GetKey(), 3);
  EXPECT_FALSE(keyOnly.GetParam1().has_value());
  EXPECT_FALSE(keyOnly.GetParam2().has_value());
  EXPECT_EQ(oneParam.GetKey(), 7);
  EXPECT_EQ(oneParam.Param1As<bool>(), true);
  EXPECT_FALSE(oneParam.GetParam2().has_value());
  EXPECT_EQ(sys.GetKey(), 5);
  EXPECT_EQ(sys.Param2As<std::string>(), "x");
}

TEST_F(EventManagerTest, TriggerResultDependsOnTheKeyHavingAList) {
  EXPECT_FALSE(hub->TriggerEvent(GameEvent(kKey)));
  EventHandle h = Recorder("a");
  hub->AddListener(kKey, h);
  ASSERT_TRUE(hub->DetachListener(kKey, h));
  // Detaching the last listener leaves an empty list behind, so the count is 0 and not -1.
  // TriggerEvent reports whether the key has a list, not whether anything ran, hence false before
  // and true after.
  EXPECT_EQ(hub->ListenerCount(kKey), 0);
  EXPECT_TRUE(hub->TriggerEvent(GameEvent(kKey)));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(EventManagerTest, MissingCallbackIsRefusedWithAWarning) {
  // The test reads the warnings back from the log. The reset in TearDown keeps this setting from
  // reaching the next test.
  BV::Debugger::SetLogSwitch(true);
  EXPECT_FALSE(hub->AddListener(kKey, EventHandle()));
  EXPECT_FALSE(hub->AddListener(EEventType::Game_Win, nullptr, hub->gameObject()));
  // -1 means the key has no list. A refused registration must not create an empty one, or a later
  // trigger of the key would return true.
  EXPECT_EQ(hub->ListenerCount(kKey), -1);
  const auto warnings = log.Messages(engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  // The call with an int key and the call with an EEventType word their warnings differently: only
  // the first carries the tag. Matching from "]: " onwards pins that difference.
  EXPECT_NE(warnings[0].find("]: [Brenvo] AddListener failed due to no listener or event key "
                             "specified."),
            std::string::npos);
  EXPECT_NE(warnings[1].find("]: AddListener failed due to no listener or event key specified."),
            std::string::npos);
}

TEST_F(EventManagerTest, ThrowingListenerIsLoggedAndTheRestStillRun) {
  auto waiter = std::make_shared<BV::EventWaiter>(kKey);
  // No frame passes before the trigger, so the coroutine has to register its waiter while it is
  // being started.
  hub->StartCoroutine(hub->WaitEvent(waiter));
  hub->AddListener(
      kKey, EventHandle([](const IEvent&) -> bool { throw std::runtime_error("bad listener"); }));
  hub->AddListener(kKey, Recorder("after"));
  // An int is not a std::exception, so catching that type alone would let this one escape from
  // TriggerEvent.
  hub->AddListener(kKey, EventHandle([](const IEvent&) -> bool { throw 5; }));
  EXPECT_TRUE(hub->TriggerEvent(GameEvent(kKey)));
  EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
  EXPECT_EQ(Count("Exception in EventTrigger: std::runtime_error: bad listener"), 1);
  // The shorter fragment matches both failures, the longer one above only the failure that has a
  // type and a text to report.
  EXPECT_EQ(Count("Exception in EventTrigger: "), 2);
  EXPECT_NE(waiter->m_event, nullptr);
}

TEST_F(EventManagerTest, SnapshotRulesDuringADispatch) {
  EventHandle late = Recorder("late");
  EventHandle second = Recorder("second");
  hub->AddListener(kKey, EventHandle([&](const IEvent&) {
                     calls.push_back("first");
                     // True in both dispatches, because `calls` is cleared between them. The
                     // second dispatch registers `late` once more, but its snapshot was taken
                     // before that, so "late" is still recorded a single time.
                     if (calls.size() == 1) {
                       hub->AddListener(kKey, late);
                       hub->DetachListener(kKey, second);
                     }
                     return true;
                   }));
  hub->AddListener(kKey, second);
  hub->TriggerEvent(GameEvent(kKey));
  // The detached listener still ran from the snapshot; the added one did not.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventManagerTest, NestedTriggerOfTheSameKeyFromAListener) {
  int depth = 0;
  hub->AddListener(kKey, EventHandle([&](const IEvent&) {
                     calls.push_back("outer" + std::to_string(depth));
                     // `depth` is raised before the nested trigger starts, which ends the
                     // recursion after one level. The nested dispatch runs to its end first:
                     // outer0, outer1 and its tail, then the tail of the outer dispatch.
                     if (depth++ == 0) hub->TriggerEvent(GameEvent(kKey));
                     return true;
                   }));
  hub->AddListener(kKey, Recorder("tail"));
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "tail", "tail"}));
}

TEST_F(EventManagerTest, DestroyedOwnersAreSkippedAndDroppedHiddenOnesStillListen) {
  auto* gone = engine::GameObject::Create("Gone");
  auto* hidden = engine::GameObject::Create("Hidden");
  hub->AddListener(kKey, Recorder("gone"), gone);
  hub->AddListener(kKey, Recorder("hidden"), hidden);
  hub->AddListener(kKey, Recorder("free"));
  // An inactive owner still counts as alive, so its listener is kept and called. Only destruction
  // ends a registration.
  hidden->SetActive(false);
  engine::Destroy(gone);
  // Destroy takes effect with the frame, unlike DestroyImmediate, so the owner is really gone
  // before the trigger.
  Frames(1);
  EXPECT_EQ(hub->ListenerCount(kKey), 3);  // dropped only when the key is next triggered
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "free"}));
  EXPECT_EQ(hub->ListenerCount(kKey), 2);
}

TEST_F(EventManagerTest, DuplicateRegistrationsAndDetach) {
  int hits = 0;
  EventHandle h([&](const IEvent&) {
    ++hits;
    return true;
  });
  // The same handle is stored twice and called twice per trigger. DetachListener takes out one
  // registration at a time, so the hits go from 2 to 3 after it and not to 4.
  hub->AddListener(kKey, h);
  hub->AddListener(kKey, h);
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(hits, 2);
  EXPECT_TRUE(hub->DetachListener(kKey, h));
  EXPECT_EQ(hub->ListenerCount(kKey), 1);
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(hits, 3);
  // Unknown key: false; a callback that is not registered: true and nothing changes.
  EXPECT_FALSE(hub->DetachListener(kKey + 1, h));
  EXPECT_TRUE(hub->DetachListener(kKey, Recorder("stranger")));
  EXPECT_EQ(hub->ListenerCount(kKey), 1);
}

// Two methods with the same signature, so that handles bound to one object can differ in the
// method alone.
struct Panel {
  int hits = 0;
  bool OnEvent(const IEvent&) {
    ++hits;
    return true;
  }
  bool Other(const IEvent&) { return true; }
};

TEST_F(EventManagerTest, BoundMethodsDetachByTargetAndMethod) {
  Panel a, b;
  hub->AddListener(kKey, EventHandle::Bind(&a, &Panel::OnEvent));
  hub->AddListener(kKey, EventHandle::Bind(&b, &Panel::OnEvent));
  hub->DetachListener(kKey, EventHandle::Bind(&a, &Panel::Other));
  EXPECT_EQ(hub->ListenerCount(kKey), 2);
  // This handle is built anew and still matches the registered one, since bound handles compare by
  // target and method. A caller need not keep the handle it registered.
  hub->DetachListener(kKey, EventHandle::Bind(&a, &Panel::OnEvent));
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(a.hits, 0);
  EXPECT_EQ(b.hits, 1);
}

TEST_F(EventManagerTest, QueuedEventsWithoutLimitDrainInOneFrame) {
  hub->AddListener(kKey, EventHandle([&](const IEvent& e) {
                     calls.push_back(std::to_string(e.Param1As<int>().value_or(0)));
                     // Queued during the drain: delivered in the same frame.
                     if (e.Param1As<int>() == 1) hub->QueueEvent(GameEvent(kKey, 9));
                     return true;
                   }));
  EXPECT_TRUE(hub->QueueEvent(GameEvent(kKey, 1)));
  hub->QueueEvent(GameEvent(kKey, 2));
  // Queueing alone delivers nothing; the listeners run once a frame advances.
  EXPECT_TRUE(calls.empty());
  Frames(1);
  // Event 9 joins the end of the queue, behind the 2 that was already waiting.
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "2", "9"}));
  EXPECT_EQ(hub->QueuedCount(), 0u);
}

TEST_F(EventManagerTest, QueueBudgetCountsOneFrameTimePerEvent) {
  struct Case {
    float budget;
    std::size_t perFrame;
  };
  // With 1/60 s frames: floor(budget / dt) + 1 events a frame.
  const Case cases[] = {{0.0f, 1}, {1.0f / 60.0f, 2}, {0.04f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    int delivered = 0;
    hub->AddListener(kKey, EventHandle([&](const IEvent&) {
                       ++delivered;
                       return true;
                     }));
    hub->m_limitQueueProcesing = true;
    hub->m_queueProcessTime = c.budget;
    // Ten events outlast both frames in the largest case, 2 * 3 = 6, so the budget limits the
    // count and not an empty queue.
    for (int i = 0; i < 10; ++i) hub->QueueEvent(GameEvent(kKey));
    Frames(1);
    EXPECT_EQ(delivered, static_cast<int>(c.perFrame));
    Frames(1);
    EXPECT_EQ(delivered, static_cast<int>(2 * c.perFrame));
    // The listener refers to this round's `delivered`, and events are still queued. Starting the
    // runtime over drops both, and `hub` must then be fetched again because the old pointer is
    // dead.
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("Level");
    hub = BV::EventManager::Instance();
  }
}

// The waiter is taken by value so that the coroutine keeps it alive while suspended. `done` points
// at a local of the test and must outlive the routine; it is raised when the wait ends, whether by
// an event or by time.
engine::Routine AwaitWaiter(BV::EventManager* hub, std::shared_ptr<BV::EventWaiter> waiter,
                            int* done) {
  co_await hub->WaitEvent(waiter);
  ++*done;
}

TEST_F(EventManagerTest, WaiterReceivesTheEventEvenWithoutListeners) {
  auto waiter = std::make_shared<BV::EventWaiter>(EEventType::Game_Lose);
  int done = 0;
  hub->StartCoroutine(AwaitWaiter(hub, waiter, &done));
  Frames(3);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::Waiting);
  // False because the key has no listener list, although the waiter receives the event in this
  // very call.
  EXPECT_FALSE(hub->TriggerEvent(GameEvent(EEventType::Game_Lose, 1)));
  ASSERT_NE(waiter->m_event, nullptr);
  EXPECT_EQ(waiter->m_event->Param1As<int>(), 1);
  // The event is stored during the trigger, but the waiting routine gets to go on only when a
  // frame runs.
  Frames(1);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::Received);
  EXPECT_EQ(done, 1);
}

TEST_F(EventManagerTest, WaiterTimesOutAndStaysRegistered) {
  auto waiter = std::make_shared<BV::EventWaiter>(kKey, 0.5f);
  int done = 0;
  hub->StartCoroutine(AwaitWaiter(hub, waiter, &done));
  // 25 frames of 1/60 s are about 0.42 s, short of the 0.5 s limit. The 15 further frames bring it
  // to about 0.67 s.
  Frames(25);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::Waiting);
  Frames(15);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::OutOfTime);
  EXPECT_EQ(done, 1);
  // The next trigger still stores the event in it, but the state stays.
  hub->TriggerEvent(GameEvent(kKey));
  EXPECT_NE(waiter->m_event, nullptr);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::OutOfTime);
}

TEST_F(EventManagerTest, WaiterWithoutTimeOutWaitsForever) {
  EXPECT_EQ(BV::EventWaiter(kKey).m_waitTime, 10.0f);
  auto waiter = std::make_shared<BV::EventWaiter>(kKey, 0.0f);
  int done = 0;
  hub->StartCoroutine(AwaitWaiter(hub, waiter, &done));
  // 900 frames are 15 s, longer than the default of 10, so a zero that fell back to the default
  // would show as a time-out.
  Frames(60 * 15);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::Waiting);
  hub->QueueEvent(GameEvent(kKey));
  // Two frames are enough whether the queue or the coroutine runs first within a frame.
  Frames(2);
  EXPECT_EQ(waiter->m_state, BV::EEventWaiterState::Received);
  EXPECT_EQ(done, 1);
}

TEST_F(EventManagerTest, DestroyedHubEmptiesItsTablesAndCanBeMadeAgain) {
  hub->AddListener(kKey, Recorder("a"));
  hub->QueueEvent(GameEvent(kKey));
  // Immediate destruction, so that the next Instance call cannot return the old hub. Unlike the
  // Manager in persistent_singleton_test.cpp, this hub is created again afterwards, with no list
  // left for the key.
  engine::DestroyImmediate(hub->gameObject());
  BV::EventManager* again = BV::EventManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ListenerCount(kKey), -1);
  Frames(1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
