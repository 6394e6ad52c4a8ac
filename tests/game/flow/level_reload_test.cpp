// A level reloaded in place from its scene file: what the player has comes over (gold, paid
// unlocks and what was paid into one still open, machine and player levels, the goods in
// hand), the old level's objects are gone, and a broken file leaves the running level as it was.
#include "game/flow/level_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/find.h"
#include "engine/core/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/producer.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Walks the loaded objects that carry a T, inactive ones too, since a machine not yet unlocked may
// be switched off. The first match by name wins, and a name that matches nothing gives nullptr,
// which most callers below dereference unchecked.
template <class T>
T* ObjectNamed(const std::string& name) {
  for (T* c : engine::FindObjectsOfType<T>(true))
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

// Each test runs on its own copy of the level file, so a test can rewrite that file and have the
// reload read the change without touching the shared asset.
class LevelReloadTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    game::RegisterGameComponents();
    // The copy has to exist before the load below. copy_file reports an error if the target is
    // already there, so the folder must start without one.
    std::filesystem::copy_file(IF_SOURCE_DIR "/assets/scenes/Level1.json", scene());
    auto loaded = engine::Runtime::Instance().scenes().LoadScene(scene().string());
    // A fatal failure here keeps the test body from running on a level that never loaded.
    ASSERT_TRUE(loaded) << loaded.error();
    Frames(3);
  }
  std::filesystem::path scene() const { return folder.path() / "Level1.json"; }
  // Asked anew on each call, so after a reload it gives the new level's player. Pointers taken
  // before the reload must be looked up again.
  game::Player* player() const { return game::GameManager::Instance()->GetPlayer(); }

  testing_support::ScratchFolder folder{"level_reload"};
};

TEST_F(LevelReloadTest, KeepsWhatThePlayerHasAndDropsTheOldObjects) {
  game::GameManager::CurrentGold()->SetNowMoney(500);
  ObjectNamed<game::UnlockArea>("UnlockPartsMachine3")->UnlockObj();
  game::UnlockArea* truck = ObjectNamed<game::UnlockArea>("UnlockTruck2");
  // The area stores what is left to pay, so this stands for 300 gold already paid.
  truck->SetRestGoldForUnlock(truck->GoldForUnlock() - 300);
  Frames(1);  // the unlocked machine starts
  ObjectNamed<game::Producer>("PartsMachine3")->UpgradeProducer();
  player()->GetComponent<game::PlayerMove2>()->SetMoveLevel(1);
  // Open floor between the parts machines and the packing column, clear of every pad.
  player()->transform()->SetPosition({-2.5f, 0.0f, 3.0f});
  // A Ref can be tested after its object is destroyed, where a raw pointer would dangle.
  const engine::Ref<game::Player> old(player());

  ASSERT_EQ(game::ReloadLevelInPlace(), "");
  Frames(2);
  EXPECT_FALSE(old);
  // The amount must match exactly, so neither the direct unlock and upgrade calls nor the restore
  // may charge for a purchase.
  EXPECT_EQ(game::GameManager::CurrentGold()->NowMoney(), 500);
  EXPECT_TRUE(ObjectNamed<game::UnlockArea>("UnlockPartsMachine3")->IsUnlocked());
  game::Producer* machine = ObjectNamed<game::Producer>("PartsMachine3");
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->gameObject()->activeInHierarchy());
  EXPECT_EQ(machine->NowLevel(), 1);
  truck = ObjectNamed<game::UnlockArea>("UnlockTruck2");
  EXPECT_EQ(truck->RestGoldForUnlock(), truck->GoldForUnlock() - 300);
  EXPECT_FALSE(truck->IsUnlocked());
  EXPECT_EQ(player()->GetComponent<game::PlayerMove2>()->MoveLevel(), 1);
  EXPECT_FLOAT_EQ(player()->transform()->position().x, -2.5f);
  EXPECT_FLOAT_EQ(player()->transform()->position().z, 3.0f);
  EXPECT_EQ(engine::FindObjectsOfType<game::LevelRestorer>(true).size(), 0u);  // gone once done
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // entry.
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << log.Messages(engine::LogType::Error).front();
}

// What carries over is the amount paid, not the rest. The truck had 300 of 700 paid, so at 1000 it
// still asks 700. The machine had 50 of 60 paid, which covers the new price of 40, so it opens.
TEST_F(LevelReloadTest, APriceRaisedOverWhatWasPaidLeavesTheRestToPayAndOneLoweredUnderItUnlocks) {
  game::UnlockArea* truck = ObjectNamed<game::UnlockArea>("UnlockTruck2");
  truck->SetRestGoldForUnlock(truck->GoldForUnlock() - 300);
  game::UnlockArea* machine = ObjectNamed<game::UnlockArea>("UnlockPartsMachine3");
  machine->SetRestGoldForUnlock(machine->GoldForUnlock() - 50);
  // The designer's edit: the truck dearer, the third parts machine cheaper than what was paid.
  std::ifstream in(scene());
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A plain text replacement of the first match, so it depends on the file's spacing and on these
  // prices occurring first at the intended areas.
  for (auto [from, to] : {std::pair{"\"goldForUnlock\": 700", "\"goldForUnlock\": 1000"},
                          std::pair{"\"goldForUnlock\": 60", "\"goldForUnlock\": 40"}}) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, std::string(from).size(), to);
  }
  // The temporary stream closes at the end of this statement, so the full text is on disk before
  // the reload reads it.
  std::ofstream(scene()) << text;

  ASSERT_EQ(game::ReloadLevelInPlace(), "");
  Frames(2);
  EXPECT_EQ(ObjectNamed<game::UnlockArea>("UnlockTruck2")->RestGoldForUnlock(), 700);
  EXPECT_TRUE(ObjectNamed<game::UnlockArea>("UnlockPartsMachine3")->IsUnlocked());
  EXPECT_TRUE(ObjectNamed<game::Producer>("PartsMachine3")->gameObject()->activeInHierarchy());
}

TEST_F(LevelReloadTest, ABrokenSceneFileLeavesTheRunningLevel) {
  game::GameManager::CurrentGold()->SetNowMoney(70);
  const engine::Ref<game::Player> running(player());
  // The array is never closed, so parsing fails.
  std::ofstream(scene()) << "{\"objects\": [";
  const std::string error = game::ReloadLevelInPlace();
  EXPECT_NE(error.find("Level1.json"), std::string::npos) << error;
  // Gives any teardown put off to the next frame a chance to show before the player is checked.
  Frames(1);
  EXPECT_TRUE(running);
  EXPECT_EQ(game::GameManager::CurrentGold()->NowMoney(), 70);
}

TEST_F(LevelReloadTest, CarriedGoodsComeBackInHand) {
  game::Collector* hand = player()->GetCollector();
  game::Producer* parts = ObjectNamed<game::Producer>("PartsMachine1");
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* good = engine::Instantiate(parts->finalPart.Get());
    // Switched on explicitly, so the test does not depend on whether the template is active.
    good->SetActive(true);
    hand->OnCollect(good);
  }
  ASSERT_EQ(hand->ItemsCountInHand(), 3);
  ASSERT_EQ(game::ReloadLevelInPlace(), "");
  Frames(1);
  // The old collector went with the old player, so the hand is fetched again.
  hand = player()->GetCollector();
  ASSERT_NE(hand, nullptr);
  ASSERT_EQ(hand->ItemsCountInHand(), 3);
  for (const auto& good : hand->CollectedItemList())
    EXPECT_EQ(good->GetComponent<game::CollectableItem>()->CollectableItemType(), game::ECollectableItemType::Parts);
}

}  // namespace
