// Carrying: taking from an output area on the pick cadence, putting into an input area in
// batches with pauses, waiting while the area is full, the box conversion, the capacity levels.
#include "game/gameplay/carry/collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/gameplay/carry/carry_scene.h"
#include "support/runtime_fixture.h"

namespace {

using carry_test::Carrier;
using carry_test::CarrierSetup;
using carry_test::Machine;
using game::ECollectableItemType;
using game::EProducerType;

// Each test starts in an empty scene with the types registered, places machines and a carrier, and
// moves the carrier by its transform. Results are read from the hand, from the producer's counts
// and lists, and from the captured log.
class CollectorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
  }

  // Takes parts and makes boxes. Only the input limit can be chosen; the output area keeps its
  // default room for 10.
  Machine PackageMachine(int maxInput = 10) {
    return carry_test::MakeMachine(EProducerType::Package, ECollectableItemType::Parts,
                                   ECollectableItemType::Boxes, maxInput);
  }

  // Steps frames until the count in hand stops changing for `quiet` frames; returns the
  // frame numbers at which it changed.
  std::vector<std::uint64_t> ChangeFrames(const game::Collector& c, int frames) {
    // Runs exactly `frames` frames with no early stop, so the window must be long enough for all
    // the changes a test expects. Each frame is recorded at most once, even if several goods moved
    // in it.
    std::vector<std::uint64_t> at;
    int last = c.ItemsCountInHand();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (c.ItemsCountInHand() != last) at.push_back(engine::Time::frameCount());
      last = c.ItemsCountInHand();
    }
    return at;
  }

  // Turns frame numbers into distances, which makes the checks independent of the frame at which
  // the first good moved. {10, 16, 22} gives {6, 6}; an empty list or a single entry gives no
  // gaps.
  static std::vector<std::uint64_t> Gaps(const std::vector<std::uint64_t>& at) {
    std::vector<std::uint64_t> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    return gaps;
  }

  // Compares whole messages, so a line that merely contains the text is not counted.
  int Count(const std::string& message) const {
    int n = 0;
    for (const auto& m : log.Messages())
      if (m == message) ++n;
    return n;
  }

  // Skips areas and pick intervals: the hand is filled at once, without a frame passing.
  void HandOver(game::Collector& c, ECollectableItemType kind, int count) {
    for (int i = 0; i < count; ++i) c.OnCollect(carry_test::MakeGood(kind));
  }

  // Jumps to the centre of the area. The overlap is noticed only when frames run afterwards.
  static void MoveTo(const Carrier& c, const game::CollectingArea* area) {
    c.go->transform()->SetPosition(area->transform()->position());
  }
};

// Five goods for a hand of three: two must stay on the output stack.
TEST_F(CollectorTest, TakesTheTopGoodOncePerPickIntervalUntilTheHandIsFull) {
  Machine m = PackageMachine();
  Carrier c = carry_test::MakeCarrier(CarrierSetup{});  // capacity 3, 0.1 s between goods
  // One frame lets the machine and the carrier start before goods are made.
  Frames(1);
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 5; ++i) made.push_back(m.producer->MakeOne());
  MoveTo(c, m.output);

  // The three picks span 12 frames, so 40 leave ample time for a wrong fourth pick to show.
  std::vector<std::uint64_t> at = ChangeFrames(*c.collector, 40);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(Gaps(at), (std::vector<std::uint64_t>{6, 6}));
  EXPECT_TRUE(c.collector->IsHandFull());
  EXPECT_FALSE(c.collector->IsLoading());
  // Last in, first out: the newest goods went first, in that order, onto anchors 0, 1, 2.
  const auto& hand = c.collector->CollectedItemList();
  EXPECT_EQ(hand[0].Get(), made[4]);
  EXPECT_EQ(hand[1].Get(), made[3]);
  EXPECT_EQ(hand[2].Get(), made[2]);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(hand[i]->transform()->parent(), c.sway->ChildList()[i].Get()) << "good " << i;
  // The count and the list of goods are separate records of the same stack, and a pick has to
  // lower both.
  EXPECT_EQ(m.producer->NowOutputAreaCount(), 2);
  EXPECT_EQ(m.producer->OutputAreaItemList().size(), 2u);
  EXPECT_FLOAT_EQ(c.animator->GetLayerWeight(1), 1.0f);
}

TEST_F(CollectorTest, TakingWaitsOnAnEmptyAreaAndEndsWhenTheCarrierLeaves) {
  Machine m = PackageMachine();
  Carrier c = carry_test::MakeCarrier(CarrierSetup{});
  Frames(1);
  MoveTo(c, m.output);
  // Nothing has been made yet: the carrier stays in the loading state and waits instead of giving
  // up.
  Frames(10);
  EXPECT_TRUE(c.collector->IsLoading());
  m.producer->MakeOne();
  Frames(1);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 1);
  c.go->transform()->SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  // Eight frames outlast the 6-frame pick interval that may still be running when the carrier
  // leaves.
  Frames(8);
  EXPECT_FALSE(c.collector->IsLoading());
  // A good made after the carrier has left must stay where it is, which shows that the taking has
  // really ended.
  m.producer->MakeOne();
  Frames(10);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 1);
}

// A carrier that is not a player needs a job naming the producer. Without one it stands in the
// output area and takes nothing, even with a good ready.
TEST_F(CollectorTest, AWorkerTakesOnlyFromTheMachineItClaimed) {
  Machine m = PackageMachine();
  CarrierSetup worker;
  worker.isPlayer = false;
  Carrier c = carry_test::MakeCarrier(worker);
  Frames(1);
  m.producer->MakeOne();
  MoveTo(c, m.output);
  Frames(5);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 0) << "no claim";

  game::Producer* claimed = m.producer;
  c.collector->workerJob = [claimed] { return game::Collector::Job{claimed, nullptr}; };
  // The worker steps out and enters again, so that the claim is already in place on entry.
  c.go->transform()->SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  Frames(2);
  MoveTo(c, m.output);
  Frames(2);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 1);
}

// A player and a worker stand in the same spot and draw from one stack of six. Capacity 10 each
// means that neither stops because its hand is full.
TEST_F(CollectorTest, TwoCarriersInOneAreaNeverTakeTheSameGood) {
  Machine m = PackageMachine();
  CarrierSetup big;
  big.capacities = {10};
  Carrier a = carry_test::MakeCarrier(big, glm::vec3(50.0f, 0.0f, 0.0f));
  CarrierSetup worker = big;
  worker.isPlayer = false;
  Carrier b = carry_test::MakeCarrier(worker, glm::vec3(-50.0f, 0.0f, 0.0f));
  game::Producer* claimed = m.producer;
  b.collector->workerJob = [claimed] { return game::Collector::Job{claimed, nullptr}; };
  Frames(1);
  for (int i = 0; i < 6; ++i) m.producer->MakeOne();
  MoveTo(a, m.output);
  MoveTo(b, m.output);
  // One carrier alone would need about 36 frames for six goods at 6 frames each, so 60 are enough
  // for the two.
  Frames(60);
  // The sum shows that no good was lost or counted twice; the loop below shows that the hands
  // share no object.
  EXPECT_EQ(a.collector->ItemsCountInHand() + b.collector->ItemsCountInHand(), 6);
  for (const auto& good : a.collector->CollectedItemList())
    for (const auto& other : b.collector->CollectedItemList()) EXPECT_NE(good.Get(), other.Get());
  EXPECT_EQ(m.producer->NowOutputAreaCount(), 0);
}

TEST_F(CollectorTest, PutsDownInBatchesWithAPauseAfterEachBatch) {
  Machine m = PackageMachine();
  CarrierSetup s;
  s.capacities = {10};
  s.putDownCountPerTime = 3;
  s.putInterval = 0.5f;  // 30 frames
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  // Seven goods in batches of three make 3 + 3 + 1, so the last batch is a partial one.
  HandOver(*c.collector, ECollectableItemType::Parts, 7);
  MoveTo(c, m.input);

  std::vector<std::uint64_t> at = ChangeFrames(*c.collector, 100);
  ASSERT_EQ(at.size(), 7u);
  // Three on consecutive frames, the pause plus one frame, three more, the pause, the last.
  EXPECT_EQ(Gaps(at), (std::vector<std::uint64_t>{1, 1, 31, 1, 1, 31}));
  // The counter starts again with each batch, so after 3 + 3 + 1 it holds the single good of the
  // last one.
  EXPECT_EQ(c.collector->HasPutDownCount(), 1);
  EXPECT_EQ(m.producer->NowInputAreaCount(), 7);
  EXPECT_EQ(m.producer->InputAreaItemList().size(), 7u);
  // The start logs the area's kind once and the kind of each good held, seven lines here. Each
  // good put down adds its own line, and one last line says that nothing is left to unload.
  EXPECT_EQ(Count("输入区类型为：Parts"), 1);
  EXPECT_EQ(Count("物品类型为：Parts"), 7);
  EXPECT_EQ(Count("Carrier卸货"), 7);
  EXPECT_EQ(Count("Carrier没有可以卸货的物品"), 1);
  EXPECT_FLOAT_EQ(c.animator->GetLayerWeight(1), 0.0f);
  // Every good flew to its slot in the input column.
  Frames(30);
  // Slot i lies i times stackInterval above the area, so the first good rests at the area's own
  // height. Only the height is compared.
  for (std::size_t i = 0; i < 7; ++i) {
    const glm::vec3 slot =
        m.input->transform()->position() + glm::vec3(0.0f, m.producer->stackInterval * i, 0.0f);
    const glm::vec3 p = m.producer->InputAreaItemList()[i]->transform()->position();
    EXPECT_NEAR(p.y, slot.y, 1e-4f) << "slot " << i;
  }
}

TEST_F(CollectorTest, BatchOfOnePausesAfterEveryGood) {
  Machine m = PackageMachine();
  CarrierSetup s;
  s.putDownCountPerTime = 1;
  s.putInterval = 0.1f;  // 6 frames
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Parts, 3);
  MoveTo(c, m.input);
  std::vector<std::uint64_t> at = ChangeFrames(*c.collector, 40);
  // The gap is the 6-frame pause plus the frame that puts the next good, as 30 + 1 = 31 in the
  // test above.
  EXPECT_EQ(Gaps(at), (std::vector<std::uint64_t>{7, 7}));
}

// Room for two, four in the hand, and a batch size of 10 so that no batch pause mixes with the
// waiting.
TEST_F(CollectorTest, AFullInputAreaIsWaitedOutFrameByFrame) {
  Machine m = PackageMachine(2);
  CarrierSetup s;
  s.capacities = {5};
  s.putDownCountPerTime = 10;
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Parts, 4);
  MoveTo(c, m.input);
  // Two frames put a good each and the remaining three wait, which is where the minimum of three
  // waiting lines below comes from.
  Frames(5);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 2);
  EXPECT_TRUE(c.collector->IsUnloading());
  const int waits = Count("Carrier区域已满，等待中");
  EXPECT_GE(waits, 3);
  Frames(1);
  EXPECT_EQ(Count("Carrier区域已满，等待中"), waits + 1) << "one line per waiting frame";
  // Lowering the count alone makes room again. The carrier notices without leaving the area and
  // puts its last two goods.
  m.producer->SetNowInputAreaCount(0);  // the machine consumed what it had
  Frames(3);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 0);
}

TEST_F(CollectorTest, NothingOfTheAreasKindLogsTheStartLinesAndEnds) {
  Machine m = PackageMachine();
  Carrier c = carry_test::MakeCarrier(CarrierSetup{});
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Boxes, 2);
  MoveTo(c, m.input);
  Frames(2);
  // The whole log is compared, so an extra line or another order fails the test: first the area's
  // kind, then one line for each box held, then the line saying there is nothing to unload.
  EXPECT_EQ(log.Messages(),
            (std::vector<std::string>{"输入区类型为：Parts", "物品类型为：Boxes",
                                      "物品类型为：Boxes", "Carrier没有可以卸货的物品"}));
  EXPECT_FALSE(c.collector->IsUnloading());
  EXPECT_EQ(c.collector->ItemsCountInHand(), 2);
}

TEST_F(CollectorTest, PuttingReseatsTheOtherKindWithoutGapsAndTheLastGoodEndsCarrying) {
  Machine m = PackageMachine();
  CarrierSetup s;
  s.capacities = {6};
  s.putDownCountPerTime = 10;
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  // Kept in the order of collecting: parts at 0 and 2, boxes at 1 and 3.
  std::vector<engine::GameObject*> goods;
  for (auto kind : {ECollectableItemType::Parts, ECollectableItemType::Boxes,
                    ECollectableItemType::Parts, ECollectableItemType::Boxes}) {
    goods.push_back(carry_test::MakeGood(kind));
    c.collector->OnCollect(goods.back());
  }
  MoveTo(c, m.input);
  Frames(4);
  // The newer part went first, then the older one; the boxes now fill anchors 0 and 1.
  ASSERT_EQ(m.producer->InputAreaItemList().size(), 2u);
  EXPECT_EQ(m.producer->InputAreaItemList()[0].Get(), goods[2]);
  EXPECT_EQ(m.producer->InputAreaItemList()[1].Get(), goods[0]);
  ASSERT_EQ(c.collector->ItemsCountInHand(), 2);
  // The boxes move down from anchors 1 and 3 to anchors 0 and 1, so putting from the middle leaves
  // no hole in the stack.
  EXPECT_EQ(goods[1]->transform()->parent(), c.sway->ChildList()[0].Get());
  EXPECT_EQ(goods[3]->transform()->parent(), c.sway->ChildList()[1].Get());
  // Two boxes are still carried, so the carrying layer stays on; it goes to 0 only after the
  // second machine has taken them.
  EXPECT_FLOAT_EQ(c.animator->GetLayerWeight(1), 1.0f);

  Machine boxes = carry_test::MakeMachine(EProducerType::Truck, ECollectableItemType::Boxes,
                                          ECollectableItemType::Money);
  // MakeMachine puts every input area at the same place, so this one is moved 20 units away from
  // the first.
  boxes.input->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, 20.0f));
  Frames(1);
  MoveTo(c, boxes.input);
  Frames(4);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 0);
  EXPECT_FLOAT_EQ(c.animator->GetLayerWeight(1), 0.0f);
}

TEST_F(CollectorTest, APlayerLeavingTheInputAreaStopsPutting) {
  Machine m = PackageMachine();
  CarrierSetup s;
  s.capacities = {6};
  s.putDownCountPerTime = 1;
  s.putInterval = 0.5f;
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Parts, 4);
  MoveTo(c, m.input);
  // Long enough for one good. The 30-frame pause after it is still running when the carrier
  // leaves.
  Frames(2);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 3);
  c.go->transform()->SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  // Runs past the end of that pause, when a routine that had missed the exit would put the next
  // good.
  Frames(40);
  EXPECT_EQ(c.collector->ItemsCountInHand(), 3);
  EXPECT_FALSE(c.collector->IsUnloading());
  // The logged position is the carrier's new one, outside the area, with two decimals.
  EXPECT_TRUE(log.Contains("玩家离开区域(50.00, 0.00, 0.00)"));
}

// The hand is full at 3 parts when the carrier reaches the boxes. With the conversion on, it gives
// up convertCount parts and fills the freed places with boxes; with it off, it takes nothing.
TEST_F(CollectorTest, AFullHandOfPartsMakesRoomForBoxesAtAPackageMachine) {
  struct Case {
    const char* name;
    bool isUse;
    int convertCount;
    std::vector<ECollectableItemType> expected;
  };
  const std::vector<Case> cases{
      {"off",
       false,
       2,
       {ECollectableItemType::Parts, ECollectableItemType::Parts, ECollectableItemType::Parts}},
      {"two",
       true,
       2,
       {ECollectableItemType::Parts, ECollectableItemType::Boxes, ECollectableItemType::Boxes}},
      // A count beyond the hand gives up every part, never more.
      {"too many",
       true,
       9,
       {ECollectableItemType::Boxes, ECollectableItemType::Boxes, ECollectableItemType::Boxes}},
  };
  for (const Case& k : cases) {
    // The cases share one test body, so the runtime is reset to keep goods and machines of one
    // case out of the next.
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("T");
    Machine m = PackageMachine();
    Carrier c = carry_test::MakeCarrier(CarrierSetup{});
    c.collector->convertToBoxData = {k.isUse, k.convertCount};
    Frames(1);
    HandOver(*c.collector, ECollectableItemType::Parts, 3);
    // Five boxes are more than the hand can hold, so the result depends on the room made and not
    // on the supply.
    for (int i = 0; i < 5; ++i) m.producer->MakeOne();
    MoveTo(c, m.output);
    Frames(30);
    std::vector<ECollectableItemType> kinds;
    // Kinds are read from the bottom of the stack up, so parts that were kept come before the
    // boxes taken later.
    for (const auto& good : c.collector->CollectedItemList())
      kinds.push_back(good->GetComponent<game::CollectableItem>()->CollectableItemType());
    EXPECT_EQ(kinds, k.expected) << k.name;
  }
}

// Two parts and a box fill the hand of 3, so it is the mixed content that makes the conversion
// refuse. A refusal returns false and leaves the hand as it was.
TEST_F(CollectorTest, ConversionNeedsAHandOfPartsOnly) {
  Carrier c = carry_test::MakeCarrier(CarrierSetup{});
  c.collector->convertToBoxData = {true, 1};
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Parts, 2);
  HandOver(*c.collector, ECollectableItemType::Boxes, 1);
  EXPECT_FALSE(c.collector->Convert2Box());
  EXPECT_EQ(c.collector->ItemsCountInHand(), 3);
}

TEST_F(CollectorTest, CapacityLevelsFollowTheTableAndRefuseToGoPastIt) {
  CarrierSetup s;
  s.capacities = {3, 5, 8};
  Carrier c = carry_test::MakeCarrier(s);
  game::Collector& k = *c.collector;
  // The highest level is the last row's index, so three rows give 2.
  EXPECT_EQ(k.MaxLevel(), 2);
  EXPECT_EQ(k.MaxCountInHand(), 3);
  EXPECT_EQ(k.GoldForUpdate(), 100);

  struct Step {
    const char* what;
    int level;  // -1: Upgrade()
    int expectLevel, expectMax, expectGold;
    const char* error;
  };
  // The order matters, because each step starts from the level the one before it left. Level 3 is
  // refused with three rows, and the collector stays at level 1; an upgrade at level 2 likewise
  // changes nothing.
  const std::vector<Step> steps{
      {"upgrade", -1, 1, 5, 200, nullptr},
      {"set above", 3, 1, 5, 200, "收集者等级设置不正确"},
      {"set last", 2, 2, 8, 300, nullptr},
      {"upgrade at last", -1, 2, 8, 300, "已达到满级，请检测逻辑"},
      {"set first", 0, 0, 3, 100, nullptr},
  };
  for (const Step& st : steps) {
    // Cleared before each step, so the error check sees only what this step logged.
    log.Clear();
    if (st.level < 0) {
      k.Upgrade();
    } else {
      k.SetCollectorLevel(st.level);
    }
    EXPECT_EQ(k.CollectorLevel(), st.expectLevel) << st.what;
    EXPECT_EQ(k.MaxCountInHand(), st.expectMax) << st.what;
    EXPECT_EQ(k.GoldForUpdate(), st.expectGold) << st.what;
    if (st.error) {
      EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{st.error})
          << st.what;
    } else {
      EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << st.what;
    }
  }
  // The stack's anchors cover the last level from the start.
  Frames(1);
  // Eight anchors, although the steps ended at level 0 with a capacity of 3.
  EXPECT_EQ(c.sway->ChildList().size(), 8u);
}

// Where a parts machine's output area lies beside a package machine's input area, a carrier can
// stand in both at once. Whatever the order it enters them, it must never take and put at the
// same time: a good taken while putting misses the putting list and stays in the hand on the
// input area.
class CollectorOverlapTest : public CollectorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CollectorOverlapTest, StandingInAnOutputAndAnInputAreaAtOnceNeverTakesWhilePutting) {
  const bool outputFirst = GetParam();
  Machine package = PackageMachine();
  // This machine has no input kind, and its input area is parked at x = 100, so that only its
  // output area lies near the package machine's input.
  Machine parts = carry_test::MakeMachine(EProducerType::Part, ECollectableItemType::_NULL,
                                          ECollectableItemType::Parts);
  parts.input->transform()->SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
  // The parts output covers z 1.2..3.2, the package input z -1..1; a carrier (1 wide) at z 1.1
  // touches both.
  parts.output->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, 2.2f));
  CarrierSetup s;
  // With three parts in a hand for five there is room left, so a full hand cannot be the reason
  // why the new part is not taken.
  s.capacities = {5};
  // One good per batch with a 12-frame pause stretches the putting, so that it is still going on
  // when the new part appears.
  s.putDownCountPerTime = 1;
  s.putInterval = 0.2f;
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Parts, 3);
  // The carrier is 1 wide. At z = 3.0 it covers 2.5 to 3.5 and touches only the output; at z =
  // -0.5 it covers -1 to 0 and touches only the input. At 1.1 it covers 0.6 to 1.6 and reaches
  // both.
  c.go->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, outputFirst ? 3.0f : -0.5f));
  Frames(5);
  c.go->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, 1.1f));
  Frames(2);
  parts.producer->MakeOne();  // a part appears while the carrier puts
  // Three goods at about 13 frames each are done in roughly 40 frames, so the carrier also stands
  // in both areas for a while after its last put.
  Frames(60);

  EXPECT_EQ(c.collector->ItemsCountInHand(), 0) << "a part stayed in the hand on the input";
  // Exactly the three parts it arrived with; a fourth would mean that the new part had been taken
  // and put too.
  EXPECT_EQ(package.producer->NowInputAreaCount(), 3);
  EXPECT_EQ(package.producer->InputAreaItemList().size(), 3u);
  EXPECT_EQ(parts.producer->NowOutputAreaCount(), 1) << "the new part is still on its stack";
  EXPECT_FALSE(c.collector->IsUnloading());
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, CollectorOverlapTest, ::testing::Bool(),
                         [](const auto& info) {
                           // Names the two runs by the order of entry instead of by index. gtest
                           // needs such names to be unique and free of spaces.
                           return info.param ? "OutputAreaFirst" : "InputAreaFirst";
                         });

// An input area where the carrier has nothing to put does not cut its taking short.
TEST_F(CollectorTest, AnInputAreaWithNothingToPutLeavesTakingAlone) {
  // Same layout as the overlap test, but the carrier holds a box, which the package machine's
  // input does not accept.
  Machine package = PackageMachine();
  Machine parts = carry_test::MakeMachine(EProducerType::Part, ECollectableItemType::_NULL,
                                          ECollectableItemType::Parts);
  parts.input->transform()->SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
  parts.output->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, 2.2f));
  Carrier c = carry_test::MakeCarrier(CarrierSetup{});
  Frames(1);
  HandOver(*c.collector, ECollectableItemType::Boxes, 1);
  // At z = 3.0 only the output area is touched, so the taking begins first and waits at the empty
  // stack.
  c.go->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, 3.0f));
  Frames(5);
  c.go->transform()->SetPosition(glm::vec3(-5.0f, 0.0f, 1.1f));  // into the parts input too
  Frames(2);
  EXPECT_TRUE(log.Contains("Carrier没有可以卸货的物品"));
  parts.producer->MakeOne();
  Frames(2);
  // The box it brought and the new part.
  EXPECT_EQ(c.collector->ItemsCountInHand(), 2);
  EXPECT_EQ(parts.producer->NowOutputAreaCount(), 0);
  // The part is of the kind this area accepts, yet it stays in the hand: the putting had already
  // ended when the part was picked up.
  EXPECT_EQ(package.producer->NowInputAreaCount(), 0);
}

// Leaving an output area and coming back within one pick interval must not start a second
// taking routine beside the first: the cadence stays one good per interval.
TEST_F(CollectorTest, ReenteringAnOutputAreaKeepsOneTakingCadence) {
  Machine m = PackageMachine();
  CarrierSetup s;
  s.capacities = {10};
  s.pickInterval = 0.5f;  // 30 frames
  Carrier c = carry_test::MakeCarrier(s);
  Frames(1);
  for (int i = 0; i < 8; ++i) m.producer->MakeOne();
  MoveTo(c, m.output);
  // The first good is taken at once; the next is due only after the 30-frame interval.
  Frames(2);
  ASSERT_EQ(c.collector->ItemsCountInHand(), 1);
  // Three rounds of 4 frames are 12 in all, so every exit and entry falls within a single
  // interval.
  for (int i = 0; i < 3; ++i) {  // out and back in between two picks
    c.go->transform()->SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
    Frames(2);
    MoveTo(c, m.output);
    Frames(2);
  }
  const std::vector<std::uint64_t> at = ChangeFrames(*c.collector, 100);
  for (std::uint64_t gap : Gaps(at)) EXPECT_GE(gap, 30u);
  // One good was already held, one pick may fall at the start of the window, and 100 / 30 rounds
  // down to 3 more: at most 5. Eight goods were made, so a faster cadence would not be hidden by
  // an empty stack.
  EXPECT_LE(c.collector->ItemsCountInHand(), 1 + 1 + 100 / 30);
}

TEST(RandomOffsetDataTest, DrawsInsideTheBoundsWithYZero) {
  // This test does not use the fixture, so it resets the runtime itself.
  engine::Runtime::Reset();
  // The bounds are given as lowest and highest x, then lowest and highest z.
  game::RandomOffsetData d{-0.2f, 0.1f, 0.3f, 0.4f};
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 r = d.GetRamdomResult();
    EXPECT_GE(r.x, -0.2f);
    EXPECT_LE(r.x, 0.1f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_GE(r.z, 0.3f);
    EXPECT_LE(r.z, 0.4f);
  }
  // With equal bounds the range shrinks to one value, so the draw can be compared exactly.
  const game::RandomOffsetData fixed{0.5f, 0.5f, -1.0f, -1.0f};
  EXPECT_EQ(fixed.GetRamdomResult(), glm::vec3(0.5f, 0.0f, -1.0f));
}

}  // namespace
