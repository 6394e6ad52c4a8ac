// The truck: door, pulling one box per interval, and the burst of money bundles.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/anim/animator.h"
#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/production/money_rotate.h"
#include "game/gameplay/production/truck_producer.h"
#include "production_fixture.h"

using game::ECollectableItemType;
using game::ProducerData;

namespace {

using testing_support::MakeArea;
using testing_support::MakeGood;
using testing_support::MakeTemplate;
// Runs a truck machine assembled in code frame by frame, at 60 frames to the second, and checks
// when boxes leave its input, money appears and its door moves. Make wires one producer and stores
// its two animators in body and door, so it must run before a test reads either. Tests then hand
// boxes to AcceptInput, step time with Frames, and read the result from NowInputAreaCount, Bundles
// and the animators.
class TruckProducerTest : public production_test::ProductionTest {
 protected:
  // Both arguments are seconds. The fields are filled in before the caller's first Frames, so they
  // are in place when Start runs.
  game::TruckProducer* Make(float interval, float wait) {
    engine::GameObject* machine = engine::GameObject::Create("Truck");
    auto* t = machine->AddComponent<game::TruckProducer>();
    t->producerDatasList = {ProducerData(0, interval, 100, 5)};
    t->inputArea = MakeArea(machine, "InputArea", {-2, 0, 0}, "InputArea");
    engine::GameObject* money = MakeTemplate(machine, ECollectableItemType::Money);
    money->AddComponent<engine::Rigidbody>()->useGravity = false;  // stay put for counting
    t->finalPart = money;
    t->splashMoneyData.bundleCount = 5;
    t->splashMoneyData.splashInterval = 0.1f;
    t->splashMoneyDataNew.initSpeedX = 0.0f;
    t->splashMoneyDataNew.initSpeedY = 0.0f;
    engine::GameObject* load = engine::GameObject::Create("LoadPoint");
    load->transform()->SetParent(machine->transform(), false);
    t->boxIntoTruckData.intoPositionTF = load->transform();
    t->boxIntoTruckData.intoDuration = 0.25f;
    t->waitTimeAtInputArea = wait;
    body = machine->AddComponent<engine::Animator>();
    body->AddParameter("Do", engine::AnimatorParameterType::Trigger);
    door = engine::GameObject::Create("Door")->AddComponent<engine::Animator>();
    door->AddParameter("IsOpen", engine::AnimatorParameterType::Bool);
    t->truckExpandAnimator = body;
    t->truckDoorAnimator = door;
    return t;
  }
  std::size_t Bundles() {
    std::size_t n = 0;
    for (auto* item : engine::FindObjectsOfType<game::CollectableItem>())
      if (item->CollectableItemType() == ECollectableItemType::Money && item->GetComponent<game::MoneyRotate>()) ++n;
    return n;
  }
  engine::Animator* body = nullptr;
  engine::Animator* door = nullptr;
};

}  // namespace

TEST_F(TruckProducerTest, ABurstFollowsOneIntervalAfterTheBoxIsPulled) {
  auto* t = Make(2.0f, 0.0f);
  Frames(1);
  t->AcceptInput(MakeGood(ECollectableItemType::Boxes));
  std::uint64_t pulled = 0;
  std::vector<std::uint64_t> bundleFrames;
  std::size_t seen = 0;
  for (int f = 0; f < 60 * 6; ++f) {
    Frames(1);
    if (!pulled && t->NowInputAreaCount() == 0) pulled = engine::Time::frameCount();
    // Each rise adds one entry, so two bundles appearing in the same frame would leave fewer than
    // five entries and fail the size check.
    if (Bundles() > seen) {
      seen = Bundles();
      bundleFrames.push_back(engine::Time::frameCount());
    }
  }
  ASSERT_NE(pulled, 0u);
  ASSERT_EQ(bundleFrames.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    // Bundle 3, for example, is due 2.0 + 0.3 = 2.3 s after the pull, which is 138 frames; the
    // tolerance is one and a half frames.
    double seconds = double(bundleFrames[i] - pulled) / 60.0;
    EXPECT_NEAR(seconds, 2.0 + 0.1 * i, 1.5 / 60.0) << i;
  }
  EXPECT_EQ(body->TriggerPulses("Do"), 5);
}

TEST_F(TruckProducerTest, TheDoorOpensWithInputAndClosesASecondAfterTheLastBoxIsIn) {
  auto* t = Make(0.5f, 0.0f);
  Frames(1);
  t->AcceptInput(MakeGood(ECollectableItemType::Boxes));
  Frames(3);
  EXPECT_TRUE(door->GetBool("IsOpen"));
  Frames(90);  // pulled after 0.5 s, inside after 0.25 s more, closing a second later
  EXPECT_TRUE(door->GetBool("IsOpen"));
  // Closing is due at 0.5 + 0.25 + 1 = 1.75 s, or 105 frames: the check above ran at frame 93, the
  // one below runs at 118.
  Frames(25);
  EXPECT_FALSE(door->GetBool("IsOpen"));
}

TEST_F(TruckProducerTest, TheWaitDelaysTheFirstPull) {
  auto* t = Make(0.5f, 1.0f);
  Frames(1);
  t->AcceptInput(MakeGood(ECollectableItemType::Boxes));
  // The pull is due at 1.0 + 0.5 = 1.5 s, or 90 frames: 85 is still too early, and the 10 after it
  // reach 95.
  Frames(60 + 25);
  EXPECT_EQ(t->NowInputAreaCount(), 1);
  Frames(10);
  EXPECT_EQ(t->NowInputAreaCount(), 0);
}

TEST_F(TruckProducerTest, AWholeNumberOfFramesPullsOnItsFrameAndAMinuteKeepsTheTablesRate) {
  // 0.85 s is 51 frames; 0.722 s is 43.32, so a minute pulls 83 boxes, not 60 / 44 frames' 81.
  for (const auto& [interval, firstFrame, inAMinute] :
       {std::tuple{0.85f, 51, 70}, std::tuple{0.722f, 44, 83}}) {
    auto* t = Make(interval, 0.0f);
    t->producerDatasList[0].maxInputAreaCount = 1000;
    t->splashMoneyData.bundleCount = 0;
    Frames(1);  // Start
    // More boxes than a minute can use up, so the input does not run dry and the number pulled
    // depends on the interval.
    for (int i = 0; i < 200; ++i) t->AcceptInput(MakeGood(ECollectableItemType::Boxes));
    // Frames count from the first one that works towards a pull (the door opens in it).
    while (!door->GetBool("IsOpen")) Frames(1);
    int first = 0;
    for (int frame = 1; frame <= 3600; ++frame) {
      if (!first && t->NowInputAreaCount() == 199) first = frame;  // frames worked so far
      Frames(1);
    }
    EXPECT_EQ(first, firstFrame) << interval;
    // A minute is 3600 frames: 3600 / 51 gives 70 whole pulls and 3600 / 43.32 gives 83, so the
    // part of a frame left over at one pull has to carry into the next.
    EXPECT_EQ(200 - t->NowInputAreaCount(), inAMinute) << interval;
    engine::DestroyImmediate(t->gameObject());
  }
}
