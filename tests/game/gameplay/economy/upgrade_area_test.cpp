// Unlock areas: the drain frame by frame (whole steps, a last short step, gold running out),
// leaving and coming back, the push to the area's near edge, the unlock itself, the paying
// ring and the refusal of a non-positive drain.
#include "game/gameplay/economy/upgrade_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/economy/economy_scene.h"
#include "game/gameplay/economy/unlock_area.h"
#include "support/runtime_fixture.h"

namespace {

constexpr glm::vec3 kUnlockAreaAt{0.0f, 0.0f, 6.0f};
constexpr glm::vec3 kAwayFromArea{0.0f, 0.0f, -6.0f};

class UnlockAreaTest : public testing_support::RuntimeTest {
 protected:
  void Build(int price, int perFrame, int gold) {
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
    counter = economy_test::MakeGold(gold);
    player = carry_test::MakePlayer();
    player.go->transform()->SetPosition(kAwayFromArea);
    prize = engine::GameObject::Create("HiddenMachine");
    prize->SetActive(false);
    area = economy_test::MakeArea(kUnlockAreaAt, perFrame);
    unlock = area.go->AddComponent<game::UnlockArea>();
    unlock->goldForUnlock = price;
    unlock->forUnlockObj = prize;
    effect = engine::GameObject::Create("Confetti");
    effect->SetActive(false);
    unlock->particleObjList = {effect};
    area.go->SetActive(true);
    Frames(2);
  }

  // Puts the player on the area; the next frame's physics step reports the entry.
  void StepOn(glm::vec3 offset = glm::vec3(0.3f, 0.0f, 0.2f)) {
    player.go->transform()->SetPosition(kUnlockAreaAt + offset);
  }
  void StepOff() { player.go->transform()->SetPosition(kAwayFromArea); }

  game::GoldManager* counter = nullptr;
  carry_test::PlayerRig player;
  engine::GameObject* prize = nullptr;
  engine::GameObject* effect = nullptr;
  economy_test::AreaRig area;
  game::UnlockArea* unlock = nullptr;
};

struct DrainCase {
  const char* name;
  int price, perFrame, gold;
  std::vector<int> goldAfterFrame;  // from the frame of entry on
  int unlockFrame;                  // 0: never
  int rest;
};

TEST_F(UnlockAreaTest, TheDrainTakesWholeStepsAFrameAndNeverOverpays) {
  const std::vector<DrainCase> cases = {
      {"ten steps", 100, 10, 1000, {990, 980, 970, 960, 950, 940, 930, 920, 910, 900, 900}, 11, 0},
      {"a last short step",
       95,
       10,
       1000,
       {990, 980, 970, 960, 950, 940, 930, 920, 910, 905, 905},
       11,
       0},
      {"gold runs out", 100, 10, 35, {25, 15, 5, 0, 0, 0}, 0, 65},
      {"price below one step", 3, 10, 5, {2, 2}, 1, 0},
  };
  for (const DrainCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Build(c.price, c.perFrame, c.gold);
    EXPECT_EQ(area.label->text, std::to_string(c.price));
    StepOn();
    int unlockedAt = 0;
    for (std::size_t f = 0; f < c.goldAfterFrame.size(); ++f) {
      Frames(1);
      EXPECT_EQ(counter->NowMoney(), c.goldAfterFrame[f]) << "frame " << f + 1;
      if (!unlockedAt && prize->activeSelf()) unlockedAt = static_cast<int>(f) + 1;
    }
    EXPECT_EQ(unlockedAt, c.unlockFrame);
    EXPECT_EQ(unlock->RestGoldForUnlock(), c.rest);
    EXPECT_EQ(unlock->IsUnlocked(), c.unlockFrame != 0);
    // An unlocked area is gone with its label; a locked one shows what is left.
    EXPECT_EQ(area.go->activeSelf(), c.unlockFrame == 0);
    EXPECT_EQ(effect->activeSelf(), c.unlockFrame != 0);
    EXPECT_EQ(area.label->text, std::to_string(c.rest));
    EXPECT_FALSE(area.ring->IsPlaying()) << "the ring is rewound when the drain ends";
    TearDown();
  }
}

TEST_F(UnlockAreaTest, LeavingKeepsWhatWasPaidAndComingBackContinuesFromTheRest) {
  Build(100, 10, 1000);
  StepOn();
  Frames(4);
  EXPECT_EQ(counter->NowMoney(), 960);
  EXPECT_TRUE(area.ring->IsPlaying());
  log.Clear();
  StepOff();
  Frames(1);
  EXPECT_TRUE(log.Contains("<color=green>-Debug-倒带</color>"));
  EXPECT_FALSE(area.ring->IsPlaying());
  Frames(10);
  EXPECT_EQ(counter->NowMoney(), 960) << "nothing is given back, nothing more is taken";
  EXPECT_EQ(area.label->text, "60");
  StepOn();
  Frames(6);
  EXPECT_EQ(counter->NowMoney(), 900);
  Frames(1);
  EXPECT_TRUE(prize->activeSelf());
}

TEST_F(UnlockAreaTest, GoldArrivingAfterAnEndedDrainWaitsForTheNextEntry) {
  Build(100, 10, 0);
  StepOn();
  Frames(3);
  EXPECT_FALSE(area.upgrade->IsDraining()) << "no gold, no drain";
  EXPECT_FALSE(area.ring->IsPlaying());
  counter->SetNowMoney(500);
  Frames(5);
  EXPECT_EQ(counter->NowMoney(), 500);
  StepOff();
  Frames(1);
  StepOn();
  Frames(10);
  EXPECT_EQ(counter->NowMoney(), 400);
  EXPECT_EQ(unlock->RestGoldForUnlock(), 0);
}

TEST_F(UnlockAreaTest, CompletionPushesAPlayerInsideToTheNearEdgeOnly) {
  Build(20, 10, 1000);
  StepOn(glm::vec3(0.4f, 0.0f, 0.5f));
  Frames(3);
  ASSERT_TRUE(prize->activeSelf());
  const glm::vec3 at = player.go->transform()->position();
  EXPECT_FLOAT_EQ(at.x, kUnlockAreaAt.x + 0.4f);
  EXPECT_FLOAT_EQ(at.y, 0.0f);
  // Clear of the area past its smaller-z edge, so stepping back on is a fresh entry.
  EXPECT_NEAR(player.mover->bounds().max().z, kUnlockAreaAt.z - 1.0f - 0.05f, 1e-4);
  // A player that no longer touches the area stays where it is.
  StepOff();
  area.upgrade->PushPlayerOut();
  EXPECT_EQ(player.go->transform()->position(), kAwayFromArea);
}

TEST_F(UnlockAreaTest, ANonPositiveDrainIsReportedAndTakesNothing) {
  Build(100, 0, 1000);
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            std::vector<std::string>{"Factory升级区每帧减钱<=0，请检查数据设置"});
  StepOn();
  Frames(5);
  EXPECT_EQ(counter->NowMoney(), 1000);
  EXPECT_FALSE(prize->activeSelf());
}

TEST_F(UnlockAreaTest, OnlyThePlayerPays) {
  Build(100, 10, 1000);
  // A carrier that is not the player (a worker's trigger volume) walks over the area.
  carry_test::MakeCarrier({}, kUnlockAreaAt);
  Frames(5);
  EXPECT_EQ(counter->NowMoney(), 1000);
  EXPECT_FALSE(area.upgrade->IsDraining());
}

}  // namespace

TEST_F(UnlockAreaTest, AnUnlockNeverLeavesThePlayerOnAPadAndAPadShownUnderThePlayerWaits) {
  Build(20, 10, 1000);
  // The prize's own pad lies where the push would land, like a truck's upgrade pad behind it.
  economy_test::AreaRig prizePad =
      economy_test::MakeArea(kUnlockAreaAt - glm::vec3(0, 0, 2.0f), 10);
  prizePad.go->transform()->SetParent(prize->transform(), true);
  auto* pair = prizePad.go->AddComponent<game::UnlockArea>();
  pair->goldForUnlock = 500;
  prizePad.go->SetActive(true);
  StepOn(glm::vec3(0.0f, 0.0f, 0.5f));
  Frames(60);
  ASSERT_TRUE(prize->activeSelf());
  const engine::Bounds body = player.mover->bounds();
  EXPECT_FALSE(body.Intersects(prizePad.go->GetComponent<engine::BoxCollider>()->bounds()));
  EXPECT_EQ(pair->RestGoldForUnlock(), 500) << "nothing bought by accident";
  EXPECT_EQ(counter->NowMoney(), 980);

  // A pad switched on where the player stands takes nothing until the player steps off and on.
  prize->SetActive(false);
  player.go->transform()->SetPosition(prizePad.go->transform()->position());
  Frames(2);
  prize->SetActive(true);
  Frames(60);
  EXPECT_TRUE(prizePad.upgrade->WaitsForStepOn());
  EXPECT_EQ(pair->RestGoldForUnlock(), 500);
  player.go->transform()->SetPosition(kAwayFromArea);
  Frames(2);
  player.go->transform()->SetPosition(prizePad.go->transform()->position());
  Frames(3);
  EXPECT_EQ(pair->RestGoldForUnlock(), 470) << "stepped on: three frames of 10";
}
