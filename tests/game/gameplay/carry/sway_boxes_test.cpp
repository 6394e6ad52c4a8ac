// The carry stack: anchors built once for the largest capacity, the swing of each anchor along
// the carrier's forward axis, speed following on the player, and re-seating after a put-down.
#include "game/gameplay/carry/sway_boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gameplay/carry/carry_scene.h"
#include "support/runtime_fixture.h"

namespace {

using carry_test::Carrier;
using carry_test::CarrierSetup;

class SwayBoxesTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
  }

  // A carrier of 10 places swinging with amplitude 0.1, exponent 1.2 and 0.5 s phases.
  Carrier Swaying(bool isUse = true) {
    CarrierSetup s;
    s.capacities = {4, 10};
    s.swayUse = isUse;
    Carrier c = carry_test::MakeCarrier(s, glm::vec3(0.0f));
    c.sway->swayData = {0.5f, 0.1f, 1.2f, glm::vec3(0.0f, 0.25f, 0.0f)};
    return c;
  }

  static float Z(const Carrier& c, int anchor) {
    return c.sway->ChildList()[anchor]->localPosition().z;
  }
  static float Amplitude(int anchor) { return 0.1f * std::pow(static_cast<float>(anchor), 1.2f); }
};

TEST_F(SwayBoxesTest, BuildsOneAnchorPerPlaceOfTheLastLevelUpTheBase) {
  Carrier c = Swaying(false);
  Frames(1);
  ASSERT_EQ(c.sway->MaxCollectedItem(), 10);
  ASSERT_EQ(c.sway->ChildList().size(), 10u);
  const engine::Transform* base = c.collector->CollectedItemParent();
  for (int i = 0; i < 10; ++i) {
    const engine::Transform* anchor = c.sway->ChildList()[i].Get();
    EXPECT_EQ(anchor->parent(), base);
    const glm::vec3 expected = base->position() + glm::vec3(0.0f, 0.25f * i, 0.0f);
    EXPECT_NEAR(glm::distance(anchor->position(), expected), 0.0f, 1e-5f) << "anchor " << i;
  }
}

TEST_F(SwayBoxesTest, SwingTargetsGrowWithTheAnchorAndRunPlusZeroMinusZero) {
  Carrier c = Swaying(false);
  struct Case {
    int anchor, d, f;
    float expected;
  };
  const std::vector<Case> cases{
      {0, 1, 1, 0.0f},         {1, 1, 1, 0.1f},           {1, -1, 1, -0.1f},
      {9, 1, 1, Amplitude(9)}, {9, -1, 1, -Amplitude(9)}, {9, 1, 0, 0.0f},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(c.sway->SwayTarget(k.anchor, k.d, k.f), k.expected, 1e-6f)
        << "anchor " << k.anchor << " d " << k.d << " f " << k.f;
  EXPECT_NEAR(Amplitude(9), 1.3966f, 1e-3f);
}

TEST_F(SwayBoxesTest, AnchorsSwingOnePhasePerSwayTimeAndAnchorZeroStays) {
  Carrier c = Swaying();
  Frames(1);   // the sway starts before the first frame
  Frames(30);  // one phase: the tween of 0.5 s has run out
  EXPECT_NEAR(Z(c, 9), Amplitude(9), 1e-3f);
  EXPECT_NEAR(Z(c, 1), 0.1f, 1e-4f);
  EXPECT_EQ(Z(c, 0), 0.0f);
  Frames(31);  // back to the centre
  EXPECT_NEAR(Z(c, 9), 0.0f, 2e-2f);
  Frames(31);  // the other side
  EXPECT_NEAR(Z(c, 9), -Amplitude(9), 3e-2f);
  EXPECT_EQ(Z(c, 0), 0.0f);
}

TEST_F(SwayBoxesTest, SwitchedOffTheStackNeverSwingsButStillSeatsGoods) {
  Carrier c = Swaying(false);
  Frames(1);
  for (int i = 0; i < 3; ++i)
    c.collector->OnCollect(carry_test::MakeGood(game::ECollectableItemType::Parts));
  c.sway->RearrangeBoxes(0);
  Frames(90);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Z(c, i), 0.0f) << "anchor " << i;
  EXPECT_EQ(c.collector->CollectedItemList()[2]->transform()->parent(),
            c.sway->ChildList()[2].Get());
}

TEST_F(SwayBoxesTest, PuttingDownTheThirdOfFiveSeatsTheUpperTwoLowerAtOnce) {
  carry_test::Machine m =
      carry_test::MakeMachine(game::EProducerType::Package, game::ECollectableItemType::Parts,
                              game::ECollectableItemType::Boxes);
  Carrier c = Swaying();
  c.collector->randomOffsetData = {-0.1f, 0.1f, -0.1f, 0.1f};
  Frames(1);
  std::vector<engine::GameObject*> goods;
  for (auto kind : {game::ECollectableItemType::Boxes, game::ECollectableItemType::Boxes,
                    game::ECollectableItemType::Parts, game::ECollectableItemType::Boxes,
                    game::ECollectableItemType::Boxes}) {
    goods.push_back(carry_test::MakeGood(kind));
    c.collector->OnCollect(goods.back());
  }
  Frames(30);  // the goods have landed on their anchors
  const glm::vec3 offset4 = goods[3]->transform()->localPosition();
  const glm::vec3 offset5 = goods[4]->transform()->localPosition();
  Frames(15);  // mid-phase, so a restart is visible
  c.go->transform()->SetPosition(m.input->transform()->position());
  Frames(1);
  ASSERT_EQ(c.collector->ItemsCountInHand(), 4);
  EXPECT_EQ(goods[3]->transform()->parent(), c.sway->ChildList()[2].Get());
  EXPECT_EQ(goods[4]->transform()->parent(), c.sway->ChildList()[3].Get());
  EXPECT_EQ(goods[3]->transform()->localPosition(), offset4);
  EXPECT_EQ(goods[4]->transform()->localPosition(), offset5);
  // The swing starts over from its first phase (+A), one phase after the put-down.
  Frames(30);
  EXPECT_NEAR(Z(c, 9), Amplitude(9), 1e-3f);
}

TEST_F(SwayBoxesTest, OnThePlayerTheSwingFollowsTheWalkingSpeed) {
  carry_test::PlayerRig p = carry_test::MakePlayer(true, true);
  p.sway->swayData = {0.5f, 0.1f, 1.2f, glm::vec3(0.0f, 0.25f, 0.0f)};
  Frames(40);  // standing: every target is 0
  for (std::size_t i = 0; i < p.sway->ChildList().size(); ++i)
    EXPECT_EQ(p.sway->ChildList()[i]->localPosition().z, 0.0f) << "anchor " << i;

  // A full drag held through a whole +A phase (phases start 31 frames apart).
  carry_test::Finger().Down(0, {500, 500}).Move(1, {500, 600}).Up(200, {500, 600}).Play();
  float widest = 0.0f;
  for (int i = 0; i < 130; ++i) {
    Frames(1);
    widest = std::max(widest, std::abs(p.sway->ChildList()[9]->localPosition().z));
  }
  EXPECT_NEAR(widest, Amplitude(9), 1e-3f);
}

}  // namespace
