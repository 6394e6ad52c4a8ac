// A level file with the player's components, the gold counter and the joystick: every field
// reads from the file, the parts find each other, and the state lines report them.
#include "game/gameplay/carry/carry_state.h"

#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/ui/text.h"
#include "game/gameplay/carry/carry_scene.h"
#include "game/gameplay/carry/input_touch.h"
#include "game/gameplay/carry/joy_stick.h"
#include "game/gameplay/carry/player_collector.h"
#include "game/gameplay/economy/economy_state.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/money_collector.h"
#include "support/runtime_fixture.h"

namespace {

using carry_test::Finger;

// Types are registered once per test before anything is loaded, since the level file names its
// components by their registered names.
class CarryStateTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
  }
  // Returns nothing because gtest's ASSERT macros need a void function; the result is left in
  // `player`. The one frame lets the components start and find each other before the tests look at
  // them.
  void Load() {
    auto result = engine::Scenes().LoadScene(IF_TEST_DIR "/game/gameplay/carry/player_level.json");
    ASSERT_TRUE(result) << result.error();
    Frames(1);
    player = engine::FindObjectOfType<game::Player>();
    ASSERT_NE(player, nullptr);
  }
  // Null until Load has run; the test of the empty scene never sets it.
  game::Player* player = nullptr;
};

TEST_F(CarryStateTest, TheLevelFileSetsEveryPartAndTheyFindEachOther) {
  Load();
  game::PlayerMove2* move = player->PlayerMove();
  // The player hands out its collector as the base type, so the cast also proves that the level
  // file's derived component is the one it found.
  auto* collector = dynamic_cast<game::PlayerCollector*>(player->GetCollector());
  ASSERT_NE(move, nullptr);
  ASSERT_NE(collector, nullptr);
  ASSERT_NE(player->PlayerAnimation(), nullptr);
  EXPECT_FLOAT_EQ(move->MoveSpeed(), 3.5f);
  EXPECT_EQ(move->GoldForUpgrade(), 40);
  EXPECT_FLOAT_EQ(move->maxSwipeDistance, 40.0f);
  EXPECT_EQ(collector->MaxCountInHand(), 4);
  EXPECT_EQ(collector->MaxLevel(), 1);
  EXPECT_EQ(collector->putTweenData.ease, engine::Ease::Linear);
  EXPECT_FALSE(collector->pickTweenData.useJump);
  EXPECT_TRUE(collector->convertToBoxData.isUse);
  EXPECT_EQ(collector->convertToBoxData.convertCount, 2);
  EXPECT_FLOAT_EQ(collector->randomOffsetData.maxOffsetX, 0.05f);
  EXPECT_EQ(collector->GetUniversalAnimator(), player->PlayerAnimation());
  auto* pickUp = engine::FindObjectOfType<game::MoneyCollector>();
  ASSERT_NE(pickUp, nullptr);
  EXPECT_EQ(pickUp->GetCollector(), collector);
  EXPECT_FLOAT_EQ(pickUp->PickMoneyData().jumpTime, 0.4f);
  game::SwayBoxes* sway = collector->GetSwayBoxes();
  ASSERT_NE(sway, nullptr);
  EXPECT_EQ(sway->GetCollector(), collector);
  // More anchors than the present capacity of 4, because the stack is laid out for the last
  // capacity level from the start.
  EXPECT_EQ(sway->ChildList().size(), 7u);
  EXPECT_FLOAT_EQ(sway->swayData.swayTime, 0.4f);

  auto* gold = engine::FindObjectOfType<game::GoldManager>();
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->NowMoney(), 75);
  EXPECT_EQ(gold->tMP_Text->text, "$ 75");
  EXPECT_EQ(gold->flyToMidEase, engine::Ease::OutBack);
  EXPECT_EQ(gold->animationCurve.keys.size(), 2u);

  auto* stick = engine::FindObjectOfType<game::JoyStick>();
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->type, game::JoyType::Fixed);
  // The fixed mode has to show up in the shared touch input as well as on the stick itself.
  EXPECT_TRUE(game::InputTouch::Instance()->isFixed);
  EXPECT_FLOAT_EQ(game::InputTouch::Instance()->radius, 120.0f);
}

TEST_F(CarryStateTest, StateLinesReportThePlayerTheGoldAndTheBundles) {
  Load();
  // Goods go straight to the collector, so no machine or area is needed to fill the hand.
  player->GetCollector()->OnCollect(carry_test::MakeGood(game::ECollectableItemType::Parts));
  player->GetCollector()->OnCollect(carry_test::MakeGood(game::ECollectableItemType::Boxes));
  engine::GameObject* money = carry_test::MakeGood(game::ECollectableItemType::Money, "Bundle");
  // The bundle lies 20 units to the side, while the walk below covers under 2 units northwards, so
  // it is still lying loose when the state is written.
  money->transform()->SetPosition(glm::vec3(20.0f, 0.2f, -3.0f));
  // The first of the 31 frames only presses; the other 30 follow the drag. That is 0.5 s at speed
  // 3.5, or 1.75 units.
  Finger().Down(0, {500, 500}).Move(1, {500, 600}).Play();
  Frames(31);

  nlohmann::ordered_json line;
  game::AppendCarryState(line);
  game::AppendEconomyState(line);
  const auto& p = line["player"];
  ASSERT_TRUE(p.is_object());
  EXPECT_NEAR(p["position"][2].get<float>(), 3.5f * 0.5f,
              1e-3f);  // half a second north at full drag
  EXPECT_FLOAT_EQ(p["speed"].get<float>(), 3.5f);
  // Kinds are listed in the order they were collected.
  EXPECT_EQ(p["carrying"], (nlohmann::ordered_json{"Parts", "Boxes"}));
  EXPECT_EQ(p["capacity"], 4);
  EXPECT_EQ(line["gold"], 75);
  // Only the loose bundle counts as money; the part and the box in the hand do not appear here.
  ASSERT_EQ(line["money"].size(), 1u);
  EXPECT_FLOAT_EQ(line["money"][0][0].get<float>(), 20.0f);
  EXPECT_FLOAT_EQ(line["money"][0][2].get<float>(), -3.0f);
}

TEST_F(CarryStateTest, WithoutAPlayerOrCounterThoseKeysAreLeftOut) {
  engine::Scenes().CreateScene("Empty");
  nlohmann::ordered_json line;
  game::AppendCarryState(line);
  game::AppendEconomyState(line);
  // Asked with contains because operator[] on a non-const json object would create the missing
  // key.
  EXPECT_FALSE(line.contains("player"));
  EXPECT_FALSE(line.contains("gold"));
  EXPECT_TRUE(line["money"].empty());
}

}  // namespace
