// The package machine: the wait before a part counts as input, the jump to the table, one box
// per consumed part after one interval of work, and a held cycle while the output is full.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/gameplay/production/package_producer.h"
#include "production_fixture.h"

using game::ECollectableItemType;
using game::ProducerData;

namespace {

using testing_support::MakeArea;
using testing_support::MakeGood;
using testing_support::MakeTemplate;
class PackageProducerTest : public production_test::ProductionTest {
 protected:
  game::PackageProducer* Make(float interval, int capacity, float wait) {
    engine::GameObject* machine = engine::GameObject::Create("PackMachine");
    auto* p = machine->AddComponent<game::PackageProducer>();
    p->producerDatasList = {ProducerData(0, interval, 100, capacity)};
    p->inputArea = MakeArea(machine, "InputArea", {-2, 0, 0}, "InputArea");
    p->outputArea = MakeArea(machine, "OutputArea", {2, 0, 0}, "OutputArea");
    p->finalPart = MakeTemplate(machine, ECollectableItemType::Boxes);
    engine::GameObject* table = engine::GameObject::Create("Table");
    table->transform()->SetParent(machine->transform(), false);
    table->transform()->SetLocalPosition({0, 1, 0});
    p->pizzaTransform = table->transform();
    p->inputTweenData.useJump = true;
    p->inputTweenData.jumpTime = 0.3f;
    p->waitTimeAtInputArea = wait;
    sleep = engine::GameObject::Create("Sleep");
    empty = engine::GameObject::Create("Empty");
    p->workerSleepParticle = sleep;
    p->inputEmptyParticle = empty;
    return p;
  }
  // Hands `count` parts to the machine the way a carrier does.
  void Feed(game::PackageProducer* p, int count) {
    for (int i = 0; i < count; ++i) p->AcceptInput(MakeGood(ECollectableItemType::Parts));
  }
  engine::GameObject* sleep = nullptr;
  engine::GameObject* empty = nullptr;
};

}  // namespace

TEST_F(PackageProducerTest, APartStartsItsJumpAboutTheWaitTimeAfterArriving) {
  auto* p = Make(1.0f, 5, 1.0f);
  Frames(2);
  EXPECT_TRUE(empty->activeSelf());  // empty input, room in the output
  EXPECT_TRUE(sleep->activeSelf());
  Feed(p, 1);
  Frames(55);
  EXPECT_FALSE(p->HasStartedJump());
  EXPECT_FALSE(empty->activeSelf());
  Frames(10);  // a second after the part arrived
  EXPECT_TRUE(p->HasStartedJump());
  EXPECT_EQ(p->NowInputAreaCount(), 1);  // still listed and counted while in the air
}

TEST_F(PackageProducerTest, EachCycleConsumesOnePartAndMakesOneBoxAfterOneInterval) {
  auto* p = Make(1.0f, 5, 0.1f);
  Frames(1);
  Feed(p, 2);
  // wait 0.1 s, jump 0.3 s, then one second of work per box
  int firstBoxFrame = 0;
  for (int f = 1; f <= 200 && !firstBoxFrame; ++f) {
    Frames(1);
    if (p->NowOutputAreaCount() == 1) firstBoxFrame = f;
  }
  // 6 frames of waiting + 18 of jump + 60 of work, plus a frame or two at each hand-over
  EXPECT_GE(firstBoxFrame, 84);
  EXPECT_LE(firstBoxFrame, 92);
  EXPECT_EQ(p->NowInputAreaCount(), 1);
  EXPECT_EQ(p->ExpressionOutputCount(), 0);
  EXPECT_TRUE(log.Contains("<color=green>-Debug- 开始做饼</color>"));
  Frames(120);
  EXPECT_EQ(p->NowOutputAreaCount(), 2);
  EXPECT_EQ(p->NowInputAreaCount(), 0);
  EXPECT_EQ(p->OutputAreaItemList().size(), 2u);
  EXPECT_EQ(p->OutputAreaItemList().back()->GetComponent<game::CollectableItem>()->CollectableItemType(),
            ECollectableItemType::Boxes);
  Frames(10);
  EXPECT_TRUE(sleep->activeSelf());
}

TEST_F(PackageProducerTest, AFullOutputHoldsTheCycleAndTakingABoxResumesIt) {
  auto* p = Make(0.5f, 1, 0.0f);
  Frames(1);
  Feed(p, 3);
  Frames(90);
  ASSERT_EQ(p->NowOutputAreaCount(), 1);
  Frames(60);
  // full: the input is not taken as work and the empty-input effect stays hidden
  EXPECT_FALSE(p->HasInput());
  EXPECT_FALSE(empty->activeSelf());
  int inputBefore = p->NowInputAreaCount();
  p->OutputAreaItemList().back()->GetComponent<game::CollectableItem>()->OnCollected();
  Frames(80);
  EXPECT_EQ(p->NowOutputAreaCount(), 1);  // a second box came
  EXPECT_LT(p->NowInputAreaCount(), inputBefore);
}

TEST_F(PackageProducerTest, AVanishedPartIsReportedAndStillMakesABox) {
  auto* p = Make(0.5f, 3, 0.0f);
  Frames(1);
  Feed(p, 1);
  Frames(3);  // the jump has started
  ASSERT_TRUE(p->HasStartedJump());
  engine::GameObject* part = p->InputAreaItemList().back().Get();
  engine::DestroyImmediate(part);  // the tween dies with it; the routine still lands
  Frames(60);
  EXPECT_TRUE(log.Contains("被消耗的物体不应为空"));
  EXPECT_EQ(p->NowInputAreaCount(), 0);
  Frames(40);
  EXPECT_EQ(p->NowOutputAreaCount(), 1);
}
