// A machine's upgrade area: the same drain as an unlock area, priced at the machine's next
// level; each completion raises the machine one level and re-arms at the next price, and the
// area hides itself once the machine is at its last level.
#include "game/gameplay/economy/producer_upgrade_area.h"

#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/economy/economy_scene.h"
#include "game/gameplay/economy/upgrade_state.h"
#include "support/runtime_fixture.h"

namespace {

// Walks a player in and out of a machine's upgrade area and follows the gold into machine levels.
// SetUp gives the player 1000 gold and the machine three levels, priced 40, then 75, then nothing,
// with the area taking 10 a frame. Visit moves the player onto the area for some frames and away
// again; the tests then compare gold, level and labels. Payment made on one visit counts toward
// the next.
constexpr glm::vec3 kAreaAt{4.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAway{-8.0f, 0.0f, 0.0f};

class ProducerUpgradeAreaTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
    counter = economy_test::MakeGold(1000);
    player = carry_test::MakePlayer();
    player.go->transform()->SetPosition(kAway);
    engine::GameObject* machineGo = engine::GameObject::Create("PartsMachine");
    // The machine sleeps until its level table and its area are in place; both must be readable
    // when it wakes.
    machineGo->SetActive(false);
    machine = machineGo->AddComponent<carry_test::TestProducer>();
    for (int level = 0; level < 3; ++level) {
      game::ProducerData row;
      row.level = level;
      // The price sits on the level being left: 40 leads from level 0 to 1 and 75 from 1 to 2. The
      // last row has no next level, hence 0.
      row.goldForUpdate = level == 0 ? 40 : level == 1 ? 75 : 0;
      machine->producerDatasList.push_back(row);
    }
    area = economy_test::MakeArea(kAreaAt, 10);
    // Under a machine that is still off, the area stays asleep even after its own activation
    // below, so the upgrade component can still be added and linked in time.
    area.go->transform()->SetParent(machineGo->transform(), true);
    area.go->SetActive(true);
    upgrade = area.go->AddComponent<game::ProducerUpgradeArea>();
    upgrade->producer = machine;
    levelLabel = engine::GameObject::Create("Level")->AddComponent<engine::Text>();
    upgrade->levelText = levelLabel;
    machine->upgradeArea = area.go;
    machineGo->SetActive(true);
    Frames(2);
  }

  void Visit(int frames) {
    player.go->transform()->SetPosition(kAreaAt);
    Frames(frames);
    // The final frame away lets the area notice the exit, so the following visit counts as a new
    // arrival.
    player.go->transform()->SetPosition(kAway);
    Frames(1);
  }

  game::GoldManager* counter = nullptr;
  carry_test::PlayerRig player;
  carry_test::TestProducer* machine = nullptr;
  economy_test::AreaRig area;
  game::ProducerUpgradeArea* upgrade = nullptr;
  engine::Text* levelLabel = nullptr;
};

TEST_F(ProducerUpgradeAreaTest, EachFullPaymentRaisesTheMachineAndAsksTheNextPrice) {
  EXPECT_EQ(area.label->text, "40");
  EXPECT_EQ(levelLabel->text, "Lv.1");
  Visit(3);
  EXPECT_EQ(counter->NowMoney(), 970) << "three frames of 10; not yet paid";
  EXPECT_EQ(machine->NowLevel(), 0);
  // After 30 of 40 only 10 is owed, so two frames take 10 and not 20.
  Visit(2);
  EXPECT_EQ(counter->NowMoney(), 960);
  EXPECT_EQ(machine->NowLevel(), 1);
  EXPECT_EQ(area.label->text, "75");
  EXPECT_EQ(levelLabel->text, "Lv.2");
  EXPECT_TRUE(area.go->activeSelf());
  // Coming back drains the next price; the last level hides the area.
  player.go->transform()->SetPosition(kAreaAt);
  // 75 at 10 a frame needs eight frames, the last taking just 5: 960 - 75 = 885.
  Frames(9);
  EXPECT_EQ(machine->NowLevel(), 2);
  EXPECT_EQ(counter->NowMoney(), 885);
  EXPECT_FALSE(area.go->activeSelf()) << "the last level hides the area";
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());

  nlohmann::ordered_json line;
  game::AppendUpgradeState(line);
  ASSERT_EQ(line["upgradeAreas"].size(), 1u);
  EXPECT_EQ(line["upgradeAreas"][0]["machine"], "PartsMachine");
  EXPECT_EQ(line["upgradeAreas"][0]["level"], 2);
  EXPECT_EQ(line["upgradeAreas"][0]["done"], true);
}

TEST_F(ProducerUpgradeAreaTest, ThePushedPlayerMustLeaveBeforeTheNextLevelDrains) {
  player.go->transform()->SetPosition(kAreaAt);
  Frames(30);
  EXPECT_EQ(machine->NowLevel(), 1);
  EXPECT_EQ(counter->NowMoney(), 960);
  EXPECT_EQ(upgrade->RestGoldForUnlock(), 75);
  // The push leaves the player just off the pad: one step back buys the next level.
  player.go->transform()->Translate(glm::vec3(0.0f, 0.0f, 0.3f));
  Frames(9);
  EXPECT_EQ(machine->NowLevel(), 2);
}

TEST_F(ProducerUpgradeAreaTest, AMachineSwitchedOnReportsItsPriceFromItsFirstStateLine) {
  // A second machine, hidden like one behind an unlock area, switched on in mid-frame.
  engine::GameObject* hidden = engine::GameObject::Create("HiddenMachine");
  hidden->SetActive(false);
  auto* second = hidden->AddComponent<carry_test::TestProducer>();
  second->producerDatasList = machine->producerDatasList;
  economy_test::AreaRig pad = economy_test::MakeArea(kAreaAt + glm::vec3(0, 0, 6), 10);
  pad.go->transform()->SetParent(hidden->transform(), true);
  pad.go->SetActive(true);
  pad.go->AddComponent<game::ProducerUpgradeArea>()->producer = second;
  Frames(1);
  hidden->SetActive(true);
  nlohmann::ordered_json line;
  game::AppendUpgradeState(line);
  ASSERT_EQ(line["upgradeAreas"].size(), 2u);
  EXPECT_EQ(line["upgradeAreas"][1]["machine"], "HiddenMachine");
  EXPECT_EQ(line["upgradeAreas"][1]["rest"], 40) << "not paid: it was never shown";
}

}  // namespace
