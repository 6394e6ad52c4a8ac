// The parts machine: one part per interval while there is room, the full indicator, the
// handlers that run when a carrier takes a part, and both stack layouts.
#include <gtest/gtest.h>

#include "engine/anim/playable_director.h"
#include "game/gameplay/production/parts_producer.h"
#include "production_fixture.h"

using game::ECollectableItemType;
using game::ProducerData;

namespace {

using testing_support::MakeArea;
using testing_support::MakeTemplate;
// Builds the parts machine in code for each test. Settings made after Make() but before the first
// Frames() call, such as the label or a replaced template, are in place when Start runs. Frames
// last 1/60 s unless a test changes the rate, so 0.5 s is 30 frames.
class PartsProducerTest : public production_test::ProductionTest {
 protected:
  game::PartsProducer* Make(float interval, int capacity, bool columns = false) {
    machine = engine::GameObject::Create("PartsMachine");
    auto* p = machine->AddComponent<game::PartsProducer>();
    p->producerDatasList = {ProducerData(0, interval, 100, capacity)};
    p->outputArea = MakeArea(machine, "OutputArea", {2, 0, 0}, "OutputArea");
    p->finalPart = MakeTemplate(machine, ECollectableItemType::Parts);
    // Vertical gap between stacked parts: the third part of a stack sits 1.0 above the first.
    p->stackInterval = 0.5f;
    p->playableTime = 1.0f;
    engine::GameObject* timeline = engine::GameObject::Create("Timeline");
    timeline->transform()->SetParent(machine->transform(), false);
    director = timeline->AddComponent<engine::PlayableDirector>();
    if (columns) {
      p->outputStackData.useStack = true;
      // Two columns of two hold four parts, which matches the capacity of 4 that the column test
      // passes.
      p->outputStackData.stackMaxItemsCount = 2;
      for (int i = 0; i < 2; ++i) {
        engine::GameObject* col = engine::GameObject::Create("Column");
        // The columns stand apart from the output area at x = 2, so a part found at x = 10 or 11
        // must have been moved there.
        col->transform()->SetPosition({10.0f + i, 0, 0});
        p->outputStackData.parentsList.emplace_back(col->transform());
      }
      p->outputTweenData.useJump = false;
      p->outputTweenData.jumpTime = 0.2f;
    }
    return p;
  }
  engine::GameObject* Full(game::PartsProducer* p) { return p->outputArea->maxIndicator.Get(); }
  engine::GameObject* machine = nullptr;
  engine::PlayableDirector* director = nullptr;
};

}  // namespace

TEST_F(PartsProducerTest, FillsItsCapacityThenPausesWithTheIndicatorShown) {
  auto* p = Make(0.5f, 3);
  auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
  p->outputAreaText = label;
  Frames(1);  // Start
  EXPECT_EQ(label->text, "0/3");
  Frames(30);  // just past 0.5 s of frame time
  EXPECT_EQ(p->NowOutputAreaCount(), 1);
  EXPECT_FALSE(Full(p)->activeSelf());
  // Frame 91 in all: parts are due on frames 30, 60 and 90, so the third has just filled the area.
  Frames(60);
  EXPECT_EQ(p->NowOutputAreaCount(), 3);
  EXPECT_EQ(p->OutputAreaItemList().size(), 3u);
  EXPECT_TRUE(Full(p)->activeSelf());
  EXPECT_EQ(label->text, "3/3");
  Frames(120);
  EXPECT_EQ(p->NowOutputAreaCount(), 3);  // no fourth part without room
  // No time builds up while the area is full, so a freed place costs a whole interval instead of
  // being filled at once.
  EXPECT_FLOAT_EQ(p->PassTime(), 0.0f);
  EXPECT_FALSE(p->IsWorking());
}

TEST_F(PartsProducerTest, PartsStackInOneColumnSpacedByTheInterval) {
  auto* p = Make(0.1f, 3);
  Frames(30);
  ASSERT_EQ(p->OutputAreaItemList().size(), 3u);
  glm::vec3 base = p->GetOutputAreaPosition();
  for (int i = 0; i < 3; ++i) {
    glm::vec3 pos = p->OutputAreaItemList()[i]->transform()->position();
    EXPECT_FLOAT_EQ(pos.y, base.y + 0.5f * i);
    EXPECT_FLOAT_EQ(pos.x, base.x);
  }
  EXPECT_EQ(p->OutputAreaItemList()[0]->transform()->parent(), p->outputArea->transform());
  EXPECT_TRUE(p->OutputAreaItemList()[0]->activeSelf());
}

TEST_F(PartsProducerTest, TakingTheTopPartRunsTheHandlersAndProductionResumes) {
  auto* p = Make(0.5f, 2);
  Frames(70);
  ASSERT_EQ(p->NowOutputAreaCount(), 2);
  ASSERT_TRUE(Full(p)->activeSelf());
  engine::GameObject* top = p->OutputAreaItemList().back().Get();
  auto* item = top->GetComponent<game::CollectableItem>();
  EXPECT_EQ(item->CollectableItemType(), ECollectableItemType::Parts);
  // The handlers run inside this call: count, list and indicator are checked below before another
  // frame passes.
  item->OnCollected();
  item->OnCollected();  // a second carrier in the same frame changes nothing
  EXPECT_EQ(p->NowOutputAreaCount(), 1);
  EXPECT_EQ(p->OutputAreaItemList().size(), 1u);
  EXPECT_FALSE(Full(p)->activeSelf());
  Frames(1);
  EXPECT_TRUE(p->IsWorking());  // a new cycle starts the next frame
  // With the frame above this makes 33, just over the 30 that a fresh interval needs.
  Frames(32);
  EXPECT_EQ(p->NowOutputAreaCount(), 2);
}

TEST_F(PartsProducerTest, TakingALowerPartSlidesTheOthersDownWithinHalfASecond) {
  auto* p = Make(0.1f, 3);
  Frames(30);
  ASSERT_EQ(p->OutputAreaItemList().size(), 3u);
  engine::GameObject* bottom = p->OutputAreaItemList().front().Get();
  bottom->GetComponent<game::CollectableItem>()->OnCollected();
  // 35 frames outlast the half-second slide. Production goes on meanwhile and may add a part on
  // top, so only the two lowest places are checked and the size is only a minimum.
  Frames(35);
  glm::vec3 base = p->GetOutputAreaPosition();
  ASSERT_GE(p->OutputAreaItemList().size(), 2u);
  EXPECT_NEAR(p->OutputAreaItemList()[0]->transform()->position().y, base.y, 1e-4);
  EXPECT_NEAR(p->OutputAreaItemList()[1]->transform()->position().y, base.y + 0.5f, 1e-4);
}

TEST_F(PartsProducerTest, TheColumnLayoutFillsColumnsBottomUpAndTweensPartsThere) {
  auto* p = Make(0.1f, 4, true);
  // The fourth part is due on frame 24 and its 0.2 s tween takes about 12 more, so all four are at
  // rest by frame 40.
  Frames(40);
  ASSERT_EQ(p->OutputAreaItemList().size(), 4u);
  // Part i goes to column i / 2 at height 0.5 * (i % 2): part 2 starts the second column at its
  // foot.
  const glm::vec3 expected[] = {{10, 0, 0}, {10, 0.5f, 0}, {11, 0, 0}, {11, 0.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    glm::vec3 pos = p->OutputAreaItemList()[i]->transform()->position();
    EXPECT_NEAR(pos.x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(pos.y, expected[i].y, 1e-4) << i;
  }
}

TEST_F(PartsProducerTest, TheTimelinePlaysOnePassPerInterval) {
  auto* p = Make(2.0f, 3);
  Frames(2);
  EXPECT_TRUE(p->IsWorking());
  EXPECT_EQ(director->state(), engine::PlayState::Playing);
  // Speed is playableTime over the interval, 1.0 / 2.0, which stretches one pass over the whole
  // cycle.
  EXPECT_DOUBLE_EQ(director->speed(), 0.5);
}

TEST_F(PartsProducerTest, ALongFrameMakesOnePartAndDropsTheExcess) {
  auto* p = Make(0.05f, 5);
  Frames(1);
  engine::Runtime::Instance().time().targetFrameRate = 5;  // 0.2 s frames, four intervals each
  Frames(1);
  EXPECT_EQ(p->NowOutputAreaCount(), 1);
  // About 0.17 s is left once one interval is taken off. Carrying it over would release further
  // parts in the next frames.
  EXPECT_FLOAT_EQ(p->PassTime(), 0.0f);
}

TEST_F(PartsProducerTest, ATemplateWithoutItemIsCountedAndReported) {
  auto* p = Make(0.1f, 2);
  engine::DestroyImmediate(p->finalPart.Get());
  p->finalPart = MakeTemplate(machine, ECollectableItemType::Parts, false);
  // At 6 frames an interval the second part would come on frame 12, so exactly one has been
  // counted here.
  Frames(10);
  EXPECT_EQ(p->NowOutputAreaCount(), 1);
  EXPECT_TRUE(log.Contains("零件缺少CollectableItem组件"));
}

// The shipped tables' intervals: an interval of N/60 s makes its first part on frame N, and a
// minute of frames makes the table's rate to one part in a thousand (the time past an interval
// counts towards the next one).
struct IntervalCase {
  float interval;
  // The interval times 60, rounded up: 0.722 s is 43.32 frames, so the part appears on frame 44.
  int firstPartFrame;
  // 60 s over the interval, rounded down: 60 / 0.722 gives 83. Restarting from zero after each
  // part would cost 44 frames apiece and give only 81.
  int partsInAMinute;
};

class PartsProducerIntervalTest : public PartsProducerTest,
                                  public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(PartsProducerIntervalTest, TheIntervalEndsOnItsFrameAndKeepsTheRate) {
  const IntervalCase& c = GetParam();
  // The capacity is far above the 120 parts of the fastest case, so a full area never pauses the
  // count.
  auto* p = Make(c.interval, 100000);
  int first = 0;
  for (int frame = 1; frame <= 3600; ++frame) {
    Frames(1);
    if (!first && p->NowOutputAreaCount() == 1) first = frame;
  }
  EXPECT_EQ(first, c.firstPartFrame);
  EXPECT_EQ(p->NowOutputAreaCount(), c.partsInAMinute);
}

// At 1.0 and 0.5 s the last part is due exactly on frame 3600, so a small rounding loss in the
// summed time would show up as one part too few.
INSTANTIATE_TEST_SUITE_P(ShippedIntervals, PartsProducerIntervalTest,
                         ::testing::Values(IntervalCase{1.0f, 60, 60}, IntervalCase{0.85f, 51, 70},
                                           IntervalCase{0.722f, 44, 83},
                                           IntervalCase{0.614f, 37, 97},
                                           IntervalCase{0.522f, 32, 114},
                                           IntervalCase{0.5f, 30, 120}));
