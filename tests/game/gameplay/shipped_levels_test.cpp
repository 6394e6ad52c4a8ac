// The three shipped levels as a player meets them: each loads without an error line, binds the
// stations' menu, keeps every locked machine (and its upgrade area) off until its unlock area
// is paid, gives every machine upgrade area its own machine, stacks every column layout high
// enough for its table's largest capacity, and keeps a player who drags towards the camera on
// the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/pointer.h"
#include "engine/physics/character_controller.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/producer_upgrade_area.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/economy/upgrade_area.h"
#include "game/gameplay/economy/upgrade_station.h"
#include "game/gameplay/production/producer.h"
#include "support/runtime_fixture.h"
#include "tests/game/shipped_scene.h"

namespace {

// Plays the level scene named by the test parameter for real frames and checks both how its
// objects are wired and what a player can do in it. Load has to come first in each test, because
// the searches that follow find only what the scene has put in the world. Two tests walk the
// stations, areas and machines found there; the other two drive the player, one through a scripted
// finger and one by setting its position directly.
class ShippedLevelTest : public testing_support::RuntimeTest,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  // Returns void because ASSERT_TRUE leaves the function with a plain return. The three frames let
  // the components start before a test looks at them.
  void Load() {
    auto loaded = testing_support::LoadShippedScene(GetParam());
    ASSERT_TRUE(loaded) << loaded.error();
    Frames(3);
  }
};

TEST_P(ShippedLevelTest, LoadsWithLockedMachinesAndBoundStations) {
  Load();
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty())
      << log.Messages(engine::LogType::Error).front();
  const auto stations = engine::FindObjectsOfType<game::UpgradeStation>();
  ASSERT_EQ(stations.size(), 2u);
  for (const game::UpgradeStation* s : stations)
    EXPECT_TRUE(s->IsBound()) << s->gameObject()->name();

  const auto unlocks = engine::FindObjectsOfType<game::UnlockArea>();
  ASSERT_GE(unlocks.size(), 3u);
  for (const game::UnlockArea* u : unlocks) {
    ASSERT_NE(u->forUnlockObj.Get(), nullptr) << u->gameObject()->name();
    EXPECT_FALSE(u->forUnlockObj->activeSelf())
        << u->gameObject()->name() << " shows its prize already";
    EXPECT_GT(u->GoldForUnlock(), 0);
  }

  // Passing true includes inactive objects, which is needed to reach the areas of machines still
  // locked.
  for (const game::ProducerUpgradeArea* a :
       engine::FindObjectsOfType<game::ProducerUpgradeArea>(true)) {
    const game::Producer* machine = a->GetProducer();
    ASSERT_NE(machine, nullptr) << a->gameObject()->Path();
    // Checked in both directions: if two areas named the same machine, its single upgradeArea
    // could match just one of them and the other would fail.
    EXPECT_EQ(machine->upgradeArea.Get(), a->gameObject()) << machine->gameObject()->name();
  }
}

TEST_P(ShippedLevelTest, EveryColumnLayoutHoldsTheLargestCapacityOfItsTable) {
  Load();
  for (const game::Producer* p : engine::FindObjectsOfType<game::Producer>(true)) {
    const game::StackData& stack = p->OutputStackData();
    if (!stack.useStack) continue;
    int largest = 0;
    for (const game::ProducerData& row : p->producerDatasList)
      largest = std::max(largest, row.maxOutputAreaCount);
    // Capacity is columns times items per column: 4 columns of 10 hold 40, enough for a largest
    // row of 40 but not for 41.
    EXPECT_GE(stack.stackMaxItemsCount * static_cast<int>(stack.parentsList.size()), largest)
        << p->gameObject()->name();
  }
}

TEST_P(ShippedLevelTest, AFingerDraggingDownStopsThePlayerAtTheWall) {
  Load();
  engine::PointerScript script;
  const auto add = [&script](std::uint64_t frame, engine::PointerAction action, glm::vec2 at) {
    engine::PointerEvent e;
    // Event frames are absolute, so the offset is added to the current count, which Load has
    // already moved on.
    e.frame = engine::Time::frameCount() + frame;
    e.action = action;
    e.position = at;
    script.events.push_back(e);
  };
  add(1, engine::PointerAction::Down, {540.0f, 960.0f});
  add(2, engine::PointerAction::Move, {540.0f, 860.0f});
  // The finger stays 100 units below where it pressed until frame 720, the last one the test runs,
  // so the drag is held for nearly the whole 12 seconds.
  add(60 * 12, engine::PointerAction::Up, {540.0f, 860.0f});
  engine::Runtime::Instance().GetService<engine::Pointer>().PlayScript(std::move(script));
  game::Player* player = game::GameManager::Instance()->GetPlayer();
  ASSERT_NE(player, nullptr);
  const float startZ = player->transform()->position().z;
  Frames(60 * 12);
  const glm::vec3 at = player->transform()->position();
  EXPECT_LT(at.z, startZ - 2.0f) << "the drag walked the player towards the camera";
  EXPECT_GT(at.y, -0.5f) << "the player fell off the floor";
  const engine::Bounds floor = engine::GameObject::FindGameObjectsWithTag("Floor")
                                   .front()
                                   ->GetComponent<engine::Collider>()
                                   ->bounds();
  EXPECT_GE(at.z, floor.min().z);
}

TEST_P(ShippedLevelTest, EveryUnlockLeavesWhatItOpensUnpaidUntilThePlayerStepsOnIt) {
  Load();
  game::GoldManager* gold = game::GameManager::CurrentGold();
  game::Player* player = game::GameManager::Instance()->GetPlayer();
  ASSERT_TRUE(gold && player);
  const auto* mover = player->GetComponent<engine::CharacterController>();
  gold->SetNowMoney(1000000);
  // Taken once, before anything is paid: an unlock area that becomes active during the loop is not
  // visited.
  const auto unlocks = engine::FindObjectsOfType<game::UnlockArea>();
  for (game::UnlockArea* unlock : unlocks) {
    SCOPED_TRACE(unlock->gameObject()->name());
    player->transform()->SetPosition(unlock->transform()->position());
    for (int f = 0; f < 60 * 5 && !unlock->IsUnlocked(); ++f) Frames(1);
    ASSERT_TRUE(unlock->IsUnlocked());
    for (const game::UpgradeArea* pad : engine::FindObjectsOfType<game::UpgradeArea>())
      EXPECT_FALSE(pad->GetComponent<engine::Collider>()->bounds().Intersects(mover->bounds()))
          << "the player was left on " << pad->gameObject()->Path();
    // Standing where the unlock left it buys nothing.
    const int goldAfter = gold->NowMoney();
    Frames(60);
    // Gold may rise meanwhile but must not drop, which would mean something took payment.
    EXPECT_GE(gold->NowMoney(), goldAfter);
    const auto opened =
        unlock->forUnlockObj->GetComponentsInChildren<game::ProducerUpgradeArea>(false);
    for (game::ProducerUpgradeArea* area : opened) {
      const game::Producer* machine = area->GetProducer();
      EXPECT_EQ(machine->NowLevel(), 0) << machine->gameObject()->name();
      // The full price still outstanding shows that nothing was paid in while the player stood at
      // the unlock area.
      EXPECT_EQ(area->RestGoldForUnlock(), machine->GoldForUpdate());
      // Stepping onto it from off it pays it.
      player->transform()->SetPosition(area->transform()->position());
      Frames(3);
      // A partial payment is enough, since three frames need not cover the whole price.
      EXPECT_LT(area->RestGoldForUnlock(), machine->GoldForUpdate())
          << machine->gameObject()->name() << " did not take gold when stepped on";
    }
  }
}

// Each of the four tests runs once per name, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::Values("Level1", "Level2", "Level3"));

}  // namespace
