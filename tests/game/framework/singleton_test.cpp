#include "game/framework/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Counted : BV::Singleton<Counted> {
  Counted() { ++constructed; }
  ~Counted() { ++destroyed; }
  static inline std::atomic<int> constructed{0};
  static inline std::atomic<int> destroyed{0};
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

// Other cases of the process may have made (and reset) the singletons: each case starts over.
TEST(SingletonTest, InstanceIsCreatedOnceAndKept) {
  BV::ResetSingletons();
  const int before = Counted::constructed.load();
  Counted& first = Counted::Instance();
  first.value = 7;
  EXPECT_EQ(&Counted::Instance(), &first);
  EXPECT_EQ(Counted::Instance().value, 7);
  EXPECT_EQ(Counted::constructed.load(), before + 1);
}

TEST(SingletonTest, ResetSingletonsDeletesEveryInstanceAndTheNextCallMakesAFreshOne) {
  Counted::Instance().value = 7;
  const int destroyedBefore = Counted::destroyed.load();
  const int constructedBefore = Counted::constructed.load();
  BV::ResetSingletons();
  EXPECT_EQ(Counted::destroyed.load(), destroyedBefore + 1);
  EXPECT_EQ(Counted::Instance().value, 0);
  EXPECT_EQ(Counted::constructed.load(), constructedBefore + 1);
  BV::ResetSingletons();
  BV::ResetSingletons();  // nothing made since: nothing to delete
  EXPECT_EQ(Counted::destroyed.load(), destroyedBefore + 2);
}

TEST(SingletonTest, ConcurrentFirstCallsCreateOneInstance) {
  BV::ResetSingletons();
  const int before = Slow::constructed.load();
  std::vector<std::thread> threads;
  std::vector<Slow*> seen(8, nullptr);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Slow::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Slow::constructed.load(), before + 1);
  for (Slow* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
