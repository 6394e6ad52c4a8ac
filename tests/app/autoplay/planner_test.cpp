// The bot's carrying choices on a small chain: one parts machine, one package machine, one
// truck. Goods join the hands of whoever stands on a stack, so the choices must never leave
// the hands full of goods no machine takes.
#include "app/autoplay/planner.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace app::autoplay {
namespace {

const glm::vec3 kPartsOut{-5, 0, 0}, kPackageIn{0, 0, 5}, kPackageOut{5, 0, 5}, kTruckIn{8, 0, 0};

WorldView Chain(int partsStack, int packageIn, int packageMaxIn, int boxStack, int truckIn,
                std::vector<std::string> hands, int capacity) {
  WorldView w;
  w.gameState = "GamePlaying";
  w.levelId = "1";
  w.hasPlayer = true;
  w.player = {0, 0, -5};
  w.carrying = std::move(hands);
  w.capacity = capacity;
  w.machines.push_back({"PartsMachine", "Part", std::nullopt, kPartsOut, 0, partsStack, 0, 20, 0});
  w.machines.push_back({"PackageMachine", "Package", kPackageIn, kPackageOut, packageIn, boxStack,
                        packageMaxIn, 8, 0});
  w.machines.push_back({"Truck", "Truck", kTruckIn, std::nullopt, truckIn, 0, 10, 0, 0});
  return w;
}

std::vector<std::string> Goods(int parts, int boxes) {
  std::vector<std::string> out(static_cast<std::size_t>(parts), "Parts");
  out.insert(out.end(), static_cast<std::size_t>(boxes), "Boxes");
  return out;
}

TEST(PlannerTest, ChoosesTheCarryingJobTheChainNeeds) {
  struct Case {
    const char* name;
    WorldView world;
    std::string what;  // the start of the intent's purpose
  };
  const Case cases[] = {
      {"empty hands and boxes waiting: boxes first", Chain(10, 2, 12, 4, 0, {}, 8),
       "take Boxes from PackageMachine"},
      {"empty hands, no boxes: parts", Chain(10, 2, 12, 0, 0, {}, 8),
       "take Parts from PartsMachine"},
      {"parts in hand and room for them: deliver", Chain(10, 2, 12, 0, 0, Goods(3, 0), 8),
       "carry to PackageMachine"},
      {"boxes in hand: to the truck", Chain(10, 2, 12, 3, 0, Goods(0, 2), 8), "carry to Truck"},
      // The lock: parts in hand, the package input full and its box stack full. The free places
      // in the hands take boxes, which frees the machine.
      {"parts in hand, input full, box stack full", Chain(10, 12, 12, 8, 0, Goods(5, 0), 8),
       "take Boxes from PackageMachine"},
      {"the package input full: no parts taken", Chain(10, 12, 12, 0, 0, {}, 8),
       "wait at PackageMachine"},
      {"the truck full: no boxes taken", Chain(0, 12, 12, 8, 10, {}, 8), "wait at PackageMachine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planner planner;
    const Intent intent = planner.Decide(c.world);
    EXPECT_EQ(intent.what, c.what);
  }
}

TEST(PlannerTest, LeavesAPartsStackOnceTheHandsHoldWhatThePackageInputTakes) {
  Planner planner;
  WorldView w = Chain(20, 9, 12, 0, 0, {}, 10);  // room for 3 parts
  w.player = kPartsOut;
  Intent intent = planner.Decide(w);
  ASSERT_EQ(intent.what, "take Parts from PartsMachine");
  for (int taken = 1; taken <= 3; ++taken) {
    w.time += 0.2;
    w.carrying = Goods(taken, 0);
    intent = planner.Decide(w);
  }
  EXPECT_EQ(intent.what, "carry to PackageMachine");
}

TEST(PlannerTest, BuysTheFirstUnlockBeforeASmallerUpgradeNearlyAsDear) {
  Planner planner;
  WorldView w = Chain(0, 0, 12, 0, 0, {}, 8);
  w.gold = 130;
  w.unlocks.push_back({"UnlockMachine", {0, 0, 10}, 150, 150, false});
  w.upgrades.push_back({"UpgradeArea", {-8, 0, 0}, 120, 120, false});
  EXPECT_NE(planner.Decide(w).what, "upgrade UpgradeArea");  // saving for the unlock
  w.unlocks.back().rest = w.unlocks.back().price = 1000;
  EXPECT_EQ(planner.Decide(w).what, "upgrade UpgradeArea");  // the unlock is far off
}

}  // namespace
}  // namespace app::autoplay
