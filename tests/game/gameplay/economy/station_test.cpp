// The upgrade stations: binding the shared menu when play starts, the page shown only while
// the player stands in the zone, masks and tints refreshed on entering and after a purchase,
// prices and "MAX" per track, hiring copies of the worker template and upgrades that reach
// the template and every hired worker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/find.h"
#include "game/flow/game_controller.h"
#include "game/gameplay/economy/director.h"
#include "game/gameplay/economy/economy_scene.h"
#include "game/gameplay/economy/hr.h"
#include "game/gameplay/economy/ui_target.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"
#include "support/runtime_fixture.h"

namespace {

// Runs the two upgrade stations, one for the player and one for workers, against a single shared
// menu. Build assembles gold, worker registry, player, menu, stations and worker template in that
// order, then steps frames so the stations can bind. Tests walk the player into a zone with Enter,
// press the menu's buttons or call the purchase methods directly, and compare gold, levels, prices
// and masks. The two zones and the waiting spot lie far apart, so the player is never in two at
// once.
constexpr glm::vec3 kDirectorZone{10.0f, 0.0f, 0.0f};
constexpr glm::vec3 kHrZone{-10.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAwayFromStation{0.0f, 0.0f, -10.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Attaches without keeping the world position, so the child sits at its parent's origin.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Wires one menu row. Button and entry share an object, while the mask is a separate child whose
// active state is what Masked reads.
game::UpgradeUI* MakeEntry(engine::GameObject* page, const char* name) {
  engine::GameObject* go = Child(page, name);
  auto* entry = go->AddComponent<game::UpgradeUI>();
  entry->button = go->AddComponent<engine::Button>();
  entry->tMP_Text = Child(go, "Price")->AddComponent<engine::Text>();
  entry->mask = Child(go, "Mask");
  return entry;
}

// Volume of 2 x 1 x 2 around the point. It must be a trigger: the player has to stand inside it,
// not bump against it.
game::TriggerCallBack* MakeZone(const glm::vec3& at) {
  engine::GameObject* go = engine::GameObject::Create("Zone");
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = glm::vec3(2.0f, 1.0f, 2.0f);
  return go->AddComponent<game::TriggerCallBack>();
}

class StationTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    game::RegisterWorkerComponents();
    engine::Scenes().CreateScene("T");
  }
  void TearDown() override { RuntimeTest::TearDown(); }

  // Gold, a player with speeds at 100 / 200 and capacities at 150, the worker registry with
  // `hirePrices`, the shared menu, both stations and a worker template with two speed and two
  // capacity levels.
  void Build(int gold, std::vector<int> hirePrices = {50, 80, 0}, bool withMenu = true) {
    counter = economy_test::MakeGold(gold);
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    workers = managers->AddComponent<game::WorkerManager>();
    // Each entry is the price of the next hire; a closing 0 means no further hire, so 50, 80, 0
    // allows two workers.
    for (int price : hirePrices) workers->workerDatasList.push_back({price});
    player = carry_test::MakePlayer();
    player.go->transform()->SetPosition(kAwayFromStation);
    // Rows hold level, speed and the price of leaving that level: 100 buys speed 5 and 200 buys
    // speed 6. The last price is 0 because nothing follows. Capacity rows work the same way, with
    // 150 raising 4 to 6.
    player.move->moveDataList = {{0, 4.0f, 100}, {1, 5.0f, 200}, {2, 6.0f, 0}};
    player.collector->collectorDataList = {{0, 4, 150}, {1, 6, 0}};
    player.collector->SetCollectorLevel(0);  // the collector read its first table when it woke
    if (withMenu) MakeMenu();
    engine::GameObject* stations = engine::GameObject::Create("Stations");
    // The parent stays off until the zones, the worker parent and the template are assigned, so
    // neither station wakes with half its links.
    stations->SetActive(false);
    director = Child(stations, "Director")->AddComponent<game::Director>();
    director->showUIZone = MakeZone(kDirectorZone);
    director->notEnoughMoneyColor = kRed;
    hr = Child(stations, "HR")->AddComponent<game::HR>();
    hr->showUIZone = MakeZone(kHrZone);
    hr->notEnoughMoneyColor = kRed;
    workerParent = Child(stations, "Workers")->transform();
    hr->workerParent = workerParent;
    hr->workerTemplate = MakeTemplate(stations);
    stations->SetActive(true);
    // Binding is not immediate: the menu is found in one frame and used in a later one, so tests
    // may expect a bound station only after these frames.
    Frames(3);
  }

  void MakeMenu() {
    engine::GameObject* go = engine::GameObject::Create("Menu");
    menu = go->AddComponent<game::UITarget>();
    menu->backgroundMenu = Child(go, "Background");
    engine::GameObject* playerPage = Child(go, "PlayerPage");
    menu->playerUpgradeSubmenu = playerPage;
    // Entry names repeat across the two pages, so the stations rely on these links and not on a
    // search by name.
    menu->playerSpeed = MakeEntry(playerPage, "Speed");
    menu->playerCapacity = MakeEntry(playerPage, "Capacity");
    engine::GameObject* workerPage = Child(go, "WorkerPage");
    menu->workerUpgradeSubmenu = workerPage;
    menu->workerHire = MakeEntry(workerPage, "Hire");
    menu->workerSpeed = MakeEntry(workerPage, "Speed");
    menu->workerCapacity = MakeEntry(workerPage, "Capacity");
  }

  engine::GameObject* MakeTemplate(engine::GameObject* parent) const {
    engine::GameObject* go = Child(parent, "WorkerTemplate");
    // Read while Build runs, so a test that wants a sleeping template has to clear the flag before
    // calling Build.
    go->SetActive(templateActive);
    // Far from both zones, and recognisable: a hired copy is expected to start at exactly this
    // position.
    go->transform()->SetPosition(glm::vec3(3.0f, 0.0f, 30.0f));
    // Three speed rows give two purchases, at 70 and 90; the two capacity rows below give a single
    // one at 60, raising the load from 2 to 4.
    go->AddComponent<game::WorkerMove>()->moveDataList = {
        {0, 3.0f, 70}, {1, 4.0f, 90}, {2, 5.0f, 0}};
    auto* hand = go->AddComponent<game::Collector>();
    hand->collectorDataList = {{0, 2, 60}, {1, 4, 0}};
    go->AddComponent<game::Worker>();
    return go;
  }

  // Moves the player at once and steps one frame, enough for the zone to report the contact and
  // the station to react. Leave does the same for the exit.
  void Enter(const glm::vec3& zone) {
    player.go->transform()->SetPosition(zone);
    Frames(1);
  }
  void Leave() {
    player.go->transform()->SetPosition(kAwayFromStation);
    Frames(1);
  }

  static bool Masked(const game::UpgradeUI* entry) { return entry->Mask()->activeSelf(); }

  // Looks only under the worker parent. The template hangs beside it under the stations object, so
  // it is never counted as hired.
  std::vector<game::Worker*> HiredWorkers() const {
    std::vector<game::Worker*> out;
    for (std::size_t i = 0; i < workerParent->childCount(); ++i)
      if (auto* w = workerParent->GetChild(i)->gameObject()->GetComponent<game::Worker>())
        out.push_back(w);
    return out;
  }

  game::GoldManager* counter = nullptr;
  game::WorkerManager* workers = nullptr;
  carry_test::PlayerRig player;
  game::UITarget* menu = nullptr;
  game::Director* director = nullptr;
  game::HR* hr = nullptr;
  engine::Transform* workerParent = nullptr;
  bool templateActive = true;
};

TEST_F(StationTest, ThePageShowsOnlyWhileThePlayerStandsInTheZone) {
  Build(1000);
  ASSERT_TRUE(director->IsBound());
  EXPECT_TRUE(log.Contains("<color=green>-Debug- 重设UI成功</color>"));
  EXPECT_FALSE(menu->BackgroundMenu()->activeSelf()) << "bound and hidden";
  EXPECT_FALSE(menu->PlayerUpgradeSubmenu()->activeSelf());
  Enter(kDirectorZone);
  EXPECT_TRUE(director->IsShown());
  EXPECT_TRUE(menu->BackgroundMenu()->activeSelf());
  // Both pages share the background, so the other station's page has to be checked separately.
  EXPECT_FALSE(menu->WorkerUpgradeSubmenu()->activeSelf()) << "only the station's own page";
  EXPECT_FALSE(hr->IsShown());
  Leave();
  EXPECT_FALSE(director->IsShown());
  Enter(kHrZone);
  EXPECT_TRUE(hr->IsShown());
  EXPECT_FALSE(menu->PlayerUpgradeSubmenu()->activeSelf());
}

TEST_F(StationTest, MasksAndTintsChangeOnEnteringAndAfterAPurchaseOnly) {
  // One coin short of the speed price of 100, the closest amount that must still be refused.
  Build(99);
  game::UpgradeUI* speed = menu->PlayerSpeed();
  EXPECT_EQ(speed->TMP_Text()->text, "100");
  EXPECT_EQ(menu->PlayerCapacity()->TMP_Text()->text, "150");
  Enter(kDirectorZone);
  EXPECT_TRUE(Masked(speed));
  EXPECT_EQ(speed->TMP_Text()->color, kRed);
  speed->Button()->Click();
  EXPECT_EQ(counter->NowMoney(), 99) << "a press without enough gold does nothing";
  EXPECT_EQ(player.move->MoveLevel(), 0);
  // Gold that arrives while the player stands there leaves the entry as it was...
  counter->SetNowMoney(400);
  Frames(5);
  EXPECT_TRUE(Masked(speed));
  EXPECT_EQ(speed->TMP_Text()->color, kRed);
  // ...until the player enters again.
  Leave();
  Enter(kDirectorZone);
  EXPECT_FALSE(Masked(speed));
  EXPECT_EQ(speed->TMP_Text()->color, engine::Color::White());
  // A purchase pays the whole price at once and refreshes every entry against the rest.
  speed->Button()->Click();
  // 400 - 100 = 300, which covers both the next speed price of 200 and the capacity price of 150,
  // so neither entry is masked. Buying capacity then leaves 150 and the speed entry must turn red
  // without a new visit.
  EXPECT_EQ(counter->NowMoney(), 300);
  EXPECT_EQ(player.move->MoveLevel(), 1);
  EXPECT_EQ(speed->TMP_Text()->text, "200");
  EXPECT_FALSE(Masked(speed));
  EXPECT_FALSE(Masked(menu->PlayerCapacity()));
  menu->PlayerCapacity()->Button()->Click();
  EXPECT_EQ(counter->NowMoney(), 150);
  EXPECT_TRUE(Masked(speed)) << "150 no longer covers 200";
  EXPECT_EQ(speed->TMP_Text()->color, kRed);
  EXPECT_TRUE(log.Contains("<color=orange>升级玩家速度</color>"));
  EXPECT_TRUE(log.Contains("<color=orange>升级玩家容量</color>"));
}

TEST_F(StationTest, EachPlayerTrackReachesMaxOnItsOwn) {
  Build(10000);
  Enter(kDirectorZone);
  game::UpgradeUI* speed = menu->PlayerSpeed();
  game::UpgradeUI* capacity = menu->PlayerCapacity();
  // Capacity has a single upgrade in the player's table, so one press takes this track to its end
  // while speed still has two to go.
  capacity->Button()->Click();
  EXPECT_EQ(capacity->TMP_Text()->text, "MAX");
  EXPECT_FALSE(capacity->Button()->interactable);
  EXPECT_TRUE(Masked(capacity));
  EXPECT_EQ(speed->TMP_Text()->text, "100") << "the speed track keeps its own price";
  EXPECT_TRUE(speed->Button()->interactable);
  speed->Button()->Click();
  speed->Button()->Click();  // the purchase at the next-to-last level
  EXPECT_EQ(speed->TMP_Text()->text, "MAX");
  EXPECT_FALSE(speed->Button()->interactable);
  EXPECT_EQ(counter->NowMoney(), 10000 - 150 - 100 - 200);
  // At the last level the upgrade itself refuses and charges nothing.
  log.Clear();
  // Calling the station directly goes around the disabled button, so this tests the refusal in the
  // purchase itself. The gold stays at 9550.
  EXPECT_FALSE(director->BuySpeed());
  EXPECT_EQ(counter->NowMoney(), 10000 - 450);
  EXPECT_TRUE(log.Contains("<color=grey>玩家速度已经满级了</color>"));
}

TEST_F(StationTest, HiringChargesEachEntryUntilMax) {
  Build(1000, {50, 80, 0});
  Enter(kHrZone);
  game::UpgradeUI* hire = menu->WorkerHire();
  EXPECT_EQ(hire->TMP_Text()->text, "50");
  hire->Button()->Click();
  EXPECT_EQ(counter->NowMoney(), 950);
  EXPECT_EQ(hire->TMP_Text()->text, "80");
  hire->Button()->Click();
  EXPECT_EQ(counter->NowMoney(), 870);
  EXPECT_EQ(hire->TMP_Text()->text, "MAX");
  EXPECT_FALSE(hire->Button()->interactable);
  EXPECT_TRUE(Masked(hire));
  // Neither gold nor the number of workers may change, as the checks that follow confirm.
  hire->Button()->Click();  // a press reaching the disabled button directly
  EXPECT_EQ(counter->NowMoney(), 870);

  const auto hired = HiredWorkers();
  ASSERT_EQ(hired.size(), 2u);
  EXPECT_EQ(workers->WorkerCount(), 2);
  ASSERT_EQ(workers->WorkersList().size(), 2u);
  for (std::size_t i = 0; i < hired.size(); ++i) {
    // The registry must hold the very objects found under the worker parent, in the order they
    // were hired, not further copies.
    EXPECT_EQ(workers->WorkersList()[i].Get(), hired[i]);
    EXPECT_TRUE(hired[i]->gameObject()->activeInHierarchy());
    EXPECT_EQ(hired[i]->transform()->position(), glm::vec3(3.0f, 0.0f, 30.0f)) << "at the template";
  }
  // The template was built active, so the station itself must have switched it off, while the
  // copies made from it are active.
  EXPECT_FALSE(hr->workerTemplate->activeSelf()) << "the template stays off";
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
  EXPECT_TRUE(log.Contains("<color=orange>雇佣新工人</color>"));
}

TEST_F(StationTest, WorkerUpgradesReachTheTemplateAndEveryHiredWorker) {
  Build(10000);
  Enter(kHrZone);
  // Hire first and upgrade afterwards: the new levels have to reach workers that already exist,
  // not just later copies.
  hr->BuyHire();
  hr->BuyHire();
  ASSERT_EQ(HiredWorkers().size(), 2u);
  auto* tmplHand = hr->workerTemplate->GetComponent<game::Collector>();
  auto* tmplMove = hr->workerTemplate->GetComponent<game::WorkerMove>();
  EXPECT_EQ(menu->WorkerCapacity()->TMP_Text()->text, "60");
  menu->WorkerCapacity()->Button()->Click();
  // The template is upgraded too, because later hires are copied from it and the menu prices
  // follow its level.
  EXPECT_EQ(tmplHand->CollectorLevel(), 1);
  for (game::Worker* w : HiredWorkers()) {
    EXPECT_EQ(w->GetComponent<game::Collector>()->CollectorLevel(), 1);
    EXPECT_EQ(w->GetComponent<game::Collector>()->MaxCountInHand(), 4);
  }
  EXPECT_EQ(menu->WorkerCapacity()->TMP_Text()->text, "MAX");
  menu->WorkerSpeed()->Button()->Click();
  EXPECT_EQ(tmplMove->MoveLevel(), 1);
  for (game::Worker* w : HiredWorkers())
    EXPECT_FLOAT_EQ(w->GetComponent<game::WorkerMove>()->MoveSpeed(), 4.0f);
  EXPECT_EQ(menu->WorkerSpeed()->TMP_Text()->text, "90");
  // Both hires cost 130 and the two upgrades another 130, charged once each however many workers
  // receive them: 9740 remains.
  EXPECT_EQ(counter->NowMoney(), 10000 - 50 - 80 - 60 - 70);
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
  // A few more frames make sure that neither the upgrades nor the hires have woken the template
  // again.
  Frames(3);
  EXPECT_FALSE(hr->workerTemplate->activeSelf());
}

TEST_F(StationTest, ATemplateKeptInactiveAsksItsRealCapacityPrice) {
  // Set before Build, so the template's components are never active on their own; the price must
  // still come from its table and not from an unread level.
  templateActive = false;
  Build(1000);
  Enter(kHrZone);
  EXPECT_EQ(menu->WorkerCapacity()->TMP_Text()->text, "60");
  hr->BuyCapacity();
  // 1000 - 60 = 940, and the level rises on the sleeping template, which has to stay asleep.
  EXPECT_EQ(counter->NowMoney(), 940);
  EXPECT_EQ(hr->workerTemplate->GetComponent<game::Collector>()->CollectorLevel(), 1);
  EXPECT_FALSE(hr->workerTemplate->activeSelf());
}

TEST_F(StationTest, AWorkerHiredAfterUpgradesStartsAtTheLevelsBought) {
  // The price of hiring is kept low and flat, since this test is about levels and not about cost.
  Build(10000, {10, 10, 10, 0});
  Enter(kHrZone);
  // Upgrades are bought while no worker exists, so the template is the one place the levels can be
  // kept until the hire copies them.
  hr->BuySpeed();
  hr->BuyCapacity();
  hr->BuyHire();
  ASSERT_EQ(HiredWorkers().size(), 1u);
  game::Worker* late = HiredWorkers()[0];
  // Checks the resulting load and speed besides the level, because a copy could carry the level
  // number without the values that belong to it.
  EXPECT_EQ(late->GetComponent<game::Collector>()->MaxCountInHand(), 4);
  EXPECT_EQ(late->GetComponent<game::WorkerMove>()->MoveLevel(), 1);
  EXPECT_FLOAT_EQ(late->GetComponent<game::WorkerMove>()->MoveSpeed(), 4.0f);
}

TEST_F(StationTest, WithoutAMenuHolderTheBindingFailsAndSaysSo) {
  Build(1000, {50, 0}, /*withMenu=*/false);
  EXPECT_FALSE(director->IsBound());
  EXPECT_FALSE(hr->IsBound());
  // One error from each station, as both look for the menu on their own. Entering the zone
  // afterwards must stay harmless and show nothing.
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            (std::vector<std::string>{"场景里没有UITarget", "场景里没有UITarget"}));
  EXPECT_TRUE(log.Contains("<color=green>-Debug- 重设UI失败</color>"));
  Enter(kDirectorZone);
  EXPECT_FALSE(director->IsShown());
}

TEST_F(StationTest, InTheStartUpFlowTheMenuBindsOnceTheGameIsPlaying) {
  // The start-up flow's state machine exists, so the level runs in the start-up flow.
  auto* controller =
      engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
  // Set before Build, so the stations wake while the game is still preparing and have to wait.
  controller->UpdateState(game::EGameState::GamePrepare);
  Build(1000);
  // Together with the frames inside Build this is 13 frames, far more than binding needs, so the
  // game state alone is holding it back.
  Frames(10);
  EXPECT_FALSE(director->IsBound());
  EXPECT_FALSE(log.Contains("<color=green>-Debug- 重设UI</color>"));
  controller->UpdateState(game::EGameState::GamePlaying);
  // The first playing frame only finds the menu and logs the start of the binding; both stations
  // are bound after the second.
  Frames(1);
  EXPECT_TRUE(log.Contains("<color=green>-Debug- 重设UI</color>"));
  EXPECT_FALSE(director->IsBound()) << "one frame between finding the menu and using it";
  Frames(1);
  EXPECT_TRUE(director->IsBound());
  EXPECT_TRUE(hr->IsBound());
}

}  // namespace
