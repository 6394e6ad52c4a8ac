// An event's handlers run in order; what handlers do to the list (or to the event itself)
// while it runs takes effect from the next invocation.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

TEST(EventTest, ChangesMadeWhileInvokingTakeEffectNextTime) {
  Event<int> event;
  std::string calls;
  Event<int>::HandlerId second = 0;
  event.AddListener([&](int n) {
    calls += "a" + std::to_string(n);
    event.RemoveListener(second);                                         // still runs this time
    event.AddListener([&](int m) { calls += "c" + std::to_string(m); });  // runs next time
  });
  second = event.AddListener([&](int n) { calls += "b" + std::to_string(n); });

  event.Invoke(1);
  EXPECT_EQ(calls, "a1b1");
  EXPECT_EQ(event.Count(), 2u);
  calls.clear();
  event.Invoke(2);  // a adds another c
  EXPECT_EQ(calls, "a2c2");
  EXPECT_EQ(event.Count(), 3u);
}

TEST(EventTest, AHandlerMayDestroyTheEventItRunsFrom) {
  auto event = std::make_unique<Event<>>();
  int after = 0;
  event->AddListener([&] { event.reset(); });
  event->AddListener([&] { ++after; });  // the running invocation still holds its list
  event->Invoke();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(EventTest, ACopyIsIndependentOfItsOriginal) {
  Event<> original;
  int a = 0, b = 0;
  original.AddListener([&] { ++a; });
  Event<> copy = original;
  copy.AddListener([&] { ++b; });
  original.RemoveAllListeners();
  original.Invoke();
  copy.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(original.Empty());
  EXPECT_EQ(copy.Count(), 2u);
}

}  // namespace
}  // namespace engine
