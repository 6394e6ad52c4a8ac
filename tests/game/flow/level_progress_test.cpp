// Purchases of the first level copied into a save record and put back into a freshly loaded
// copy of the level: unlock areas done or partly paid, machine levels with what their upgrade
// areas hold, and the station tracks with the hired workers.
#include "game/flow/level_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/system/wall_clock.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_progress_keeper.h"
#include "game/flow/rise_in.h"
#include "game/game_setup.h"
#include "game/gameplay/economy/director.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/hr.h"
#include "game/gameplay/economy/producer_upgrade_area.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/production/producer.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"
#include "game/save/game_saver.h"
#include "game/save/save_test_support.h"
#include "support/runtime_fixture.h"

namespace {

template <class T>
T* Named(const std::string& path) {
  for (T* found : engine::FindObjectsOfType<T>(true))
    if (game::ScenePath(*found->gameObject()) == path) return found;
  return nullptr;
}

game::ProducerUpgradeArea* UpgradeAreaOf(const std::string& machine) {
  for (auto* area : engine::FindObjectsOfType<game::ProducerUpgradeArea>(true))
    if (area->GetProducer() && game::ScenePath(*area->GetProducer()->gameObject()) == machine)
      return area;
  return nullptr;
}

class LevelProgressTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    game::RegisterGameComponents();
    LoadLevel();
  }

  void LoadLevel() {
    auto loaded =
        engine::Runtime::Instance().scenes().LoadScene(IF_SOURCE_DIR "/assets/scenes/Level1.json");
    ASSERT_TRUE(loaded) << loaded.error();
    Frames(2);
  }

  // Puts a saved record back the way the start-up flow does: areas, a frame, the rest.
  void Restore(const game::ObjLevelProgress& progress) {
    game::RestoreUnlockAreas(progress);
    Frames(1);
    game::RestorePurchases(progress);
    Frames(1);
  }

  static game::GoldManager* Gold() { return game::GameManager::Instance()->GetGoldManager(); }
};

TEST_F(LevelProgressTest, PurchasesComeBackInAFreshCopyOfTheLevel) {
  Gold()->SetNowMoney(100000);
  Named<game::UnlockArea>("UnlockPartsMachine3")->UnlockObj();
  game::UnlockArea* partly = Named<game::UnlockArea>("UnlockPackageMachine2");
  partly->SetRestGoldForUnlock(partly->GoldForUnlock() - 100);
  game::ProducerUpgradeArea* press = UpgradeAreaOf("PartsMachine1");
  ASSERT_NE(press, nullptr);
  press->UpgradeProducer();
  press->SetRestGoldForUnlock(press->RestGoldForUnlock() - 10);
  auto* hr = engine::FindObjectOfType<game::HR>();
  auto* director = engine::FindObjectOfType<game::Director>();
  ASSERT_TRUE(hr && director);
  ASSERT_TRUE(hr->BuySpeed());
  ASSERT_TRUE(hr->BuyHire());
  ASSERT_TRUE(director->BuyCapacity());
  Frames(2);

  game::ObjLevelProgress saved;
  game::CaptureLevelProgress(saved);
  const std::int32_t pressRest = press->RestGoldForUnlock();
  LoadLevel();
  ASSERT_FALSE(Named<game::UnlockArea>("UnlockPartsMachine3")->IsUnlocked());
  Restore(saved);

  EXPECT_TRUE(Named<game::UnlockArea>("UnlockPartsMachine3")->IsUnlocked());
  EXPECT_TRUE(Named<game::Producer>("PartsMachine3")->gameObject()->activeInHierarchy());
  for (auto* model : Named<game::Producer>("PartsMachine3")
                         ->gameObject()
                         ->GetComponentsInChildren<game::RiseIn>())
    EXPECT_FALSE(model->rising()) << "a machine put back rises again";
  partly = Named<game::UnlockArea>("UnlockPackageMachine2");
  EXPECT_EQ(partly->RestGoldForUnlock(), partly->GoldForUnlock() - 100);
  EXPECT_FALSE(partly->IsUnlocked());
  EXPECT_EQ(Named<game::Producer>("PartsMachine1")->NowLevel(), 1);
  EXPECT_EQ(UpgradeAreaOf("PartsMachine1")->RestGoldForUnlock(), pressRest);
  hr = engine::FindObjectOfType<game::HR>();
  game::WorkerManager* workers = hr->GetWorkerManager();
  ASSERT_EQ(workers->WorkerCount(), 1);
  ASSERT_EQ(workers->WorkersList().size(), 1u);
  EXPECT_EQ(workers->WorkersList()[0]->GetComponent<game::WorkerMove>()->MoveLevel(), 1);
  EXPECT_EQ(hr->RestGoldForHire(), hr->GoldForHire());  // the next hire asks the next price
  EXPECT_EQ(engine::FindObjectOfType<game::Director>()->TrackLevel(1), 1);

  game::ObjLevelProgress again;
  game::CaptureLevelProgress(again);
  EXPECT_EQ(engine::ToSaveJson(again), engine::ToSaveJson(saved));
}

// A record of a level whose scene changed since: entries that match nothing are skipped, a
// level beyond the machine's table stops at its last level, a rest beyond the price is held
// to it, and nothing of the fresh level changes besides.
TEST_F(LevelProgressTest, EntriesThatNoLongerFitTheSceneAreHeldOrSkipped) {
  game::ObjLevelProgress fresh;
  game::CaptureLevelProgress(fresh);
  game::ObjLevelProgress odd = fresh;
  odd.unlockAreas.push_back({"Gone/Area", 0, true});
  odd.tracks.push_back({"HR", "juggling", 4});
  for (auto& machine : odd.machines)
    if (machine.path == "PartsMachine1") machine = {machine.path, 999, 1000000};
  for (auto& area : odd.unlockAreas)
    if (area.path == "UnlockTruck2") area.rest = 1000000;
  Restore(odd);

  game::Producer* press = Named<game::Producer>("PartsMachine1");
  EXPECT_TRUE(press->IsFullLevel());
  auto* truckArea = Named<game::UnlockArea>("UnlockTruck2");
  EXPECT_EQ(truckArea->RestGoldForUnlock(), truckArea->GoldForUnlock());
  game::ObjLevelProgress after;
  game::CaptureLevelProgress(after);
  for (std::size_t i = 0; i < after.tracks.size(); ++i)
    EXPECT_EQ(after.tracks[i].level, fresh.tracks[i].level) << after.tracks[i].track;
  EXPECT_EQ(after.unlockAreas.size(), fresh.unlockAreas.size());
}

// The keeper in the start-up flow's order: a level loads, its record is put back over two
// frames, saves copy the purchases in from then on, and another level's load starts fresh.
class LevelProgressKeeperTest : public save_test::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    game::RegisterGameComponents();
    Load();
  }
  void Load() {
    auto loaded =
        engine::Runtime::Instance().scenes().LoadScene(IF_SOURCE_DIR "/assets/scenes/Level1.json");
    ASSERT_TRUE(loaded) << loaded.error();
    Frames(2);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Instance().Step();
  }
  void TearDown() override {
    engine::WallClock::ClearForTests();
    SaveTest::TearDown();
  }
  static game::ObjLevelProgress& Saved() {
    return game::GameSaver::Instance().Record().levelProgress;
  }
  // A new run of the game on the same data folder: the level loads and is put back.
  void StartAgain() {
    NewRun();
    engine::Runtime::Reset();
    game::RegisterGameComponents();
    Load();
    game::LevelProgressKeeper::Instance()->OnLevelLoaded(3010101);
    Frames(2);
  }
};

TEST_F(LevelProgressKeeperTest, ALevelIsPutBackAfterTwoFramesAndSavedOnlyOnceItIs) {
  Saved().StartFresh(3010101);
  Saved().unlockAreas = {{"UnlockPartsMachine3", 0, true}};
  auto* keeper = game::LevelProgressKeeper::Instance();
  keeper->OnLevelLoaded(3010101);
  // A save before the level is back must not replace the record with the fresh scene.
  game::GameSaver::Instance().Save();
  ASSERT_EQ(Saved().unlockAreas.size(), 1u);
  EXPECT_FALSE(keeper->IsLive());
  Frames(2);
  EXPECT_TRUE(keeper->IsLive());
  EXPECT_TRUE(Named<game::UnlockArea>("UnlockPartsMachine3")->IsUnlocked());

  Named<game::UnlockArea>("UnlockTruck2")->SetRestGoldForUnlock(7);
  game::GameSaver::Instance().Save();
  EXPECT_EQ(Saved().FindUnlockArea("UnlockTruck2")->rest, 7);
  EXPECT_EQ(Saved().levelID, 3010101);

  Named<game::UnlockArea>("UnlockTruck2")->SetRestGoldForUnlock(5);
  keeper->OnLevelLeaving();
  EXPECT_EQ(Saved().FindUnlockArea("UnlockTruck2")->rest, 5);
  EXPECT_FALSE(keeper->IsLive());
}

TEST_F(LevelProgressKeeperTest, AnotherLevelsRecordStartsTheLevelFresh) {
  Saved().StartFresh(3010101);
  Saved().unlockAreas = {{"UnlockPartsMachine3", 0, true}};
  auto* keeper = game::LevelProgressKeeper::Instance();
  keeper->OnLevelLoaded(3010102);
  EXPECT_TRUE(keeper->IsLive());
  Frames(2);
  EXPECT_FALSE(Named<game::UnlockArea>("UnlockPartsMachine3")->IsUnlocked());
  EXPECT_EQ(Saved().levelID, 3010102);
  EXPECT_TRUE(Saved().unlockAreas.empty());
}

// One hour away at one gold a second with a worker hired: the earning waits through a run
// that ends without saving (killed), is paid once by Collect, and a start right after pays
// nothing more.
TEST_F(LevelProgressKeeperTest, AnEarningAwayIsPaidOnceAcrossAKilledRun) {
  constexpr std::int64_t kSavedAt = 1'800'000'000'000;
  engine::WallClock::SetForTests(kSavedAt * 1000, 0);
  Saved().StartFresh(3010101);
  Saved().tracks = {{"HR", "hire", 1}};
  Saved().workerGold = 600;
  Saved().workerMillis = 600'000;
  Saved().savedAt = std::to_string(kSavedAt);
  game::GameSaver::Instance().Save();
  engine::WallClock::AdvanceForTests(3600LL * 1'000'000);

  StartAgain();
  auto* keeper = game::LevelProgressKeeper::Instance();
  EXPECT_EQ(keeper->AwaySeconds(), 3600);
  EXPECT_EQ(keeper->AwayGold(), 3600);
  EXPECT_TRUE(keeper->AwayShown());

  StartAgain();  // the run before ended without a save
  keeper = game::LevelProgressKeeper::Instance();
  EXPECT_EQ(keeper->AwayGold(), 3600);
  game::GoldManager* gold = game::GameManager::Instance()->GetGoldManager();
  const std::int32_t before = gold->NowMoney();
  std::int32_t told = 0;
  keeper->OnAwayCollected.AddListener([&](std::int32_t paid) { told = paid; });
  EXPECT_EQ(keeper->CollectAway(), 3600);
  EXPECT_EQ(gold->NowMoney(), before + 3600);
  EXPECT_EQ(told, 3600);
  EXPECT_FALSE(keeper->AwayShown());
  EXPECT_EQ(keeper->CollectAway(), 0);
  EXPECT_EQ(gold->NowMoney(), before + 3600);

  engine::WallClock::AdvanceForTests(30LL * 1'000'000);
  StartAgain();
  keeper = game::LevelProgressKeeper::Instance();
  EXPECT_EQ(keeper->AwayGold(), 0);
  EXPECT_FALSE(keeper->AwayShown());
}

// Back from the background: the time since the pause's save is credited at the resume.
TEST_F(LevelProgressKeeperTest, AResumeAfterALongPauseCreditsThePause) {
  constexpr std::int64_t kNow = 1'800'000'000'000;
  engine::WallClock::SetForTests(kNow * 1000, 0);
  Saved().StartFresh(3010101);
  Saved().tracks = {{"HR", "hire", 1}};
  Saved().workerGold = 300;
  Saved().workerMillis = 600'000;
  auto* keeper = game::LevelProgressKeeper::Instance();
  keeper->OnLevelLoaded(3010101);
  Frames(2);
  ASSERT_TRUE(keeper->IsLive());
  game::GameSaver::Instance().Save();  // what the pause does
  engine::WallClock::AdvanceForTests(600LL * 1'000'000);
  keeper->OnApplicationPause(false);
  EXPECT_EQ(keeper->AwaySeconds(), 600);
  EXPECT_NEAR(keeper->AwayGold(), 300, 3);  // the rate moved a little over the two frames
}

}  // namespace
