// The conservation rules of a long run: every good made is somewhere or was used, and no worker
// stands still for long while a job it could do is open.
#include "app/autoplay/goods_ledger.h"

#include <gtest/gtest.h>

#include "app/autoplay/worker_watch.h"

namespace app::autoplay {
namespace {

MachineFacts Machine(const char* name, MachineKind kind, long long made, long long taken,
                     int inputGoods, int outputGoods) {
  MachineFacts m;
  m.name = name;
  m.kind = kind;
  m.made = made;
  m.taken = taken;
  m.inputCount = m.inputGoods = inputGoods;
  m.outputCount = m.outputGoods = outputGoods;
  m.maxInput = 10;
  return m;
}

// A floor in balance: 12 parts made (3 on the stack, 2 in hand, 4 on the package input, 3
// used), 3 boxes made (1 on the stack, 1 on the truck's input, 1 pulled in), 5 bundles made (2
// lying, 3 cashed).
WorldFacts Balanced() {
  WorldFacts f;
  f.inLevel = true;
  f.frame = 100;
  f.machines = {Machine("Parts", MachineKind::Parts, 12, 0, 0, 3),
                Machine("Package", MachineKind::Package, 3, 3, 4, 1),
                Machine("Truck", MachineKind::Truck, 5, 1, 1, 0)};
  CarrierFacts player;
  player.name = "Player";
  player.parts = 2;
  f.carriers = {player};
  f.money = {glm::vec3(0.0f), glm::vec3(1.0f)};
  f.cashed = 3;
  return f;
}

TEST(GoodsLedgerTest, ABalancedFloorPassesAndEachKindOutOfBalanceIsNamed) {
  EXPECT_FALSE(CheckLedger(Balanced()));
  struct Case {
    const char* what;
    void (*spoil)(WorldFacts&);
    const char* kind;
  };
  const Case cases[] = {
      {"a part lost from a stack", [](WorldFacts& f) { --f.machines[0].outputGoods; }, "parts"},
      {"a part from nowhere in a hand", [](WorldFacts& f) { ++f.carriers[0].parts; }, "parts"},
      {"a box taken twice", [](WorldFacts& f) { ++f.machines[2].taken; }, "boxes"},
      {"a bundle gone uncashed", [](WorldFacts& f) { f.money.pop_back(); }, "money bundles"},
  };
  for (const Case& c : cases) {
    WorldFacts f = Balanced();
    c.spoil(f);
    auto broken = CheckLedger(f);
    ASSERT_TRUE(broken) << c.what;
    EXPECT_EQ(broken->invariant, "goods");
    EXPECT_EQ(broken->objects.rfind(c.kind, 0), 0u) << broken->objects;
  }
}

TEST(WorkerWatchTest, AWorkerStandingStillTenSecondsWithAJobOpenIsReported) {
  WorldFacts f = Balanced();
  CarrierFacts worker;
  worker.name = "Worker";
  worker.id = 7;
  worker.worker = true;
  worker.parts = 3;  // the package machine has room: a delivery is open
  f.carriers.push_back(worker);
  WorkerWatch watch;
  std::optional<Broken> broken;
  for (std::uint64_t frame = 1; frame <= WorkerWatch::kLongestStillFrames + 1 && !broken; ++frame) {
    f.frame = frame;
    broken = watch.Check(f);
  }
  EXPECT_FALSE(broken) << "ten seconds are allowed";
  f.frame += 1;
  broken = watch.Check(f);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->invariant, "worker");

  // Moving, or standing while nothing is open for it (every input full), is fine.
  WorkerWatch fresh;
  f.machines[1].inputCount = f.machines[1].maxInput;
  for (std::uint64_t frame = 1; frame <= 3 * WorkerWatch::kLongestStillFrames; ++frame) {
    f.frame = frame;
    ASSERT_FALSE(fresh.Check(f)) << frame;
  }
}

TEST(WorkerWatchTest, ASourceHeldByAnotherWorkerIsNoJobForAnEmptyHand) {
  WorldFacts f = Balanced();
  CarrierFacts worker;
  worker.worker = true;
  f.machines[0].outputClaimed = true;  // the parts on the stack are someone else's job
  f.machines[1].outputClaimed = true;  // and so is the box
  EXPECT_FALSE(JobOpenFor(worker, f));
  worker.takeFrom = "Package";  // its own claim
  EXPECT_TRUE(JobOpenFor(worker, f));
}

}  // namespace
}  // namespace app::autoplay
