#include "game/framework/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Counted : BV::Singleton<Counted> {
  Counted() { ++constructed; }
  static inline std::atomic<int> constructed{0};
  int value = 0;
};

struct Slow : BV::Singleton<Slow> {
  Slow() {
    ++constructed;
    // Widens the window in which a second thread could slip past the first check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static inline std::atomic<int> constructed{0};
};

TEST(SingletonTest, InstanceIsCreatedOnceAndKept) {
  Counted& first = Counted::Instance();
  first.value = 7;
  EXPECT_EQ(&Counted::Instance(), &first);
  EXPECT_EQ(Counted::Instance().value, 7);
  EXPECT_EQ(Counted::constructed.load(), 1);
}

TEST(SingletonTest, ConcurrentFirstCallsCreateOneInstance) {
  std::vector<std::thread> threads;
  std::vector<Slow*> seen(8, nullptr);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Slow::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Slow::constructed.load(), 1);
  for (Slow* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
