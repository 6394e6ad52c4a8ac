// The worker's decision cycle on small floors: claims between workers, the box route before
// the parts route, when a fetch ends, the carried-kind check at a delivery and the walk blend.
#include "game/gameplay/workers/worker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/time.h"
#include "workers_scene.h"

namespace {

using game::ECollectableItemType;
using game::EProducerType;
using game::EWorkerState;
using testing_support::MakeGood;
using workers_floor::MakeFloor;
using workers_floor::MakePackageMachine;
using workers_floor::MakePartsMachine;
using workers_floor::MakeTruck;
using workers_floor::MakeWorker;
using workers_test::WorkerRig;
using workers_test::WorkerSetup;

class WorkerTest : public workers_test::WorkersTest {
 protected:
  // Feeds parts to a package machine until `boxes` boxes wait at its output and nothing is
  // left at its input.
  void MakeBoxes(game::PackageProducer* p, int boxes) {
    Frames(1);  // the machine starts before it takes anything
    for (int i = 0; i < boxes; ++i) p->AcceptInput(MakeGood(ECollectableItemType::Parts));
    ASSERT_TRUE(StepUntil(
        [&] {
          return static_cast<int>(p->OutputAreaItemList().size()) == boxes &&
                 p->NowInputAreaCount() == 0;
        },
        600));
  }

  int Lines(const std::string& message) const {
    int n = 0;
    for (const auto& m : log.Messages())
      if (m == message) ++n;
    return n;
  }

  static float Speed(const engine::NavMeshAgent* agent) { return glm::length(agent->velocity()); }
};

}  // namespace

TEST_F(WorkerTest, TheFirstWorkerClaimsTheOnlyPartsMachineAndTheSecondSearchesUntilItIsFreed) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  auto* package = MakePackageMachine("Package", {8, 0, 0}, 0.2f, 20);
  Frames(2);
  WorkerRig first = MakeWorker("First", {0, 0, -4});
  WorkerRig second = MakeWorker("Second", {0, 0, -6});
  Frames(3);

  EXPECT_EQ(first.worker->TargetProducer(), parts);
  EXPECT_TRUE(parts->hasOutputBeenOccupied);
  EXPECT_EQ(first.worker->State(), EWorkerState::Fetching);
  EXPECT_EQ(first.worker->NowHandleType(), ECollectableItemType::Parts);
  EXPECT_EQ(first.worker->TargetUnloadProdecerType(), EProducerType::Package);
  EXPECT_EQ(second.worker->TargetProducer(), nullptr);
  EXPECT_EQ(second.worker->State(), EWorkerState::SeekingSource);

  // The second keeps searching while the claim is held and takes it within two frames (one
  // search step each frame) of its release.
  ASSERT_TRUE(StepUntil([&] { return first.worker->State() != EWorkerState::Fetching; }, 60 * 20));
  EXPECT_EQ(second.worker->TargetProducer(), nullptr);
  EXPECT_EQ(second.collector->ItemsCountInHand(), 0);
  Frames(2);
  EXPECT_EQ(second.worker->TargetProducer(), parts);
  EXPECT_TRUE(parts->hasOutputBeenOccupied);

  // The first delivers its three parts into the package machine it claimed.
  ASSERT_TRUE(StepUntil([&] { return first.worker->State() == EWorkerState::Delivering; }, 10));
  EXPECT_EQ(first.worker->TargetProducer(), package);
  EXPECT_TRUE(package->hasInputBeenOccupied);
  ASSERT_TRUE(StepUntil([&] { return first.collector->ItemsCountInHand() == 0; }, 60 * 20));
  EXPECT_GE(package->NowInputAreaCount() + static_cast<int>(package->OutputAreaItemList().size()) +
                package->ExpressionOutputCount(),
            1);
  // The hand is looked at once a second during a delivery.
  ASSERT_TRUE(StepUntil([&] { return first.worker->State() != EWorkerState::Delivering; }, 61));
  EXPECT_FALSE(package->hasInputBeenOccupied);
}

TEST_F(WorkerTest, WaitingBoxesAreTakenBeforePartsAndGoToTheTruck) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  auto* package = MakePackageMachine("Package", {0, 0, 6}, 0.1f, 10);
  auto* truck = MakeTruck("Truck", {8, 0, 0}, 0.2f, 10);
  MakeBoxes(package, 2);
  ASSERT_FALSE(parts->OutputAreaItemList().empty());

  WorkerRig w = MakeWorker("Worker", {0, 0, -4});
  Frames(1);
  EXPECT_EQ(w.worker->TargetProducer(), package);
  EXPECT_TRUE(package->hasOutputBeenOccupied);
  EXPECT_FALSE(parts->hasOutputBeenOccupied);
  EXPECT_EQ(w.worker->NowHandleType(), ECollectableItemType::Boxes);
  EXPECT_EQ(w.worker->TargetUnloadProdecerType(), EProducerType::Truck);

  // The machine has no input left: once its two boxes are taken the fetch ends with the hand
  // not full, and the boxes go to the truck.
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() != EWorkerState::Fetching; }, 60 * 20));
  EXPECT_EQ(Count(w.collector->CollectedItemList(), ECollectableItemType::Boxes), 2);
  EXPECT_FALSE(w.worker->IsHandFull());
  EXPECT_FALSE(package->hasOutputBeenOccupied);
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() == EWorkerState::Delivering; }, 10));
  EXPECT_EQ(w.worker->TargetProducer(), truck);
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() != EWorkerState::Delivering; }, 60 * 20));
  EXPECT_TRUE(w.worker->IsHandEmpty());
  EXPECT_FALSE(truck->hasInputBeenOccupied);
  // Round again: no boxes left, so the parts machine this time.
  Frames(2);
  EXPECT_EQ(w.worker->TargetProducer(), parts);
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
}

TEST_F(WorkerTest, AFetchEndsAsSoonAsTheHandIsFullWithPartsStillWaiting) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  ASSERT_TRUE(StepUntil([&] { return parts->OutputAreaItemList().size() >= 8u; }, 120));
  WorkerRig w = MakeWorker("Worker", {0, 0, 0});  // holds 3

  ASSERT_TRUE(StepUntil([&] { return w.worker->IsHandFull(); }, 60 * 10));
  // The fetch looks at the hand once a second while it has a walk target.
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() != EWorkerState::Fetching; }, 61));
  EXPECT_EQ(w.collector->ItemsCountInHand(), 3);
  EXPECT_GE(parts->OutputAreaItemList().size(), 5u);
  EXPECT_FALSE(parts->hasOutputBeenOccupied);
  // No package machine to deliver to: it keeps asking, holding what it has.
  Frames(60);
  EXPECT_EQ(w.worker->State(), EWorkerState::SeekingDestination);
  EXPECT_EQ(w.worker->TargetProducer(), nullptr);
  EXPECT_EQ(w.worker->NowHandleType(), ECollectableItemType::Parts);
  EXPECT_EQ(w.collector->ItemsCountInHand(), 3);
}

TEST_F(WorkerTest, AClaimedEmptyPartsMachineIsWaitedAtUntilItsFirstPart) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 2.0f, 10);
  WorkerRig w = MakeWorker("Worker", {4, 0, 0});
  const glm::vec3 start = w.go->transform()->position();
  Frames(3);
  ASSERT_EQ(w.worker->TargetProducer(), parts);

  // Standing still (no destination) until a part lies there.
  ASSERT_TRUE(StepUntil([&] { return !parts->OutputAreaItemList().empty(); }, 60 * 3));
  EXPECT_LT(glm::distance(w.go->transform()->position(), start), 0.01f);
  EXPECT_FALSE(w.agent->hasPath());
  // It looks again one production interval after the last look, then walks to the part.
  ASSERT_TRUE(StepUntil([&] { return Speed(w.agent) > 0.0f; }, 60 * 2 + 10));
  ASSERT_TRUE(StepUntil([&] { return w.collector->ItemsCountInHand() > 0; }, 60 * 10));
}

TEST_F(WorkerTest, AnErrorTimeOfZeroMeansTenSecondsAtAFullInput) {
  MakeFloor();
  MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  // A package machine that is busy for a long time with one part on its table and a full
  // input of one: nothing the worker carries can be put down.
  auto* package = MakePackageMachine("Package", {8, 0, 0}, 1000.0f, 1);
  Frames(1);
  package->AcceptInput(MakeGood(ECollectableItemType::Parts));
  ASSERT_TRUE(StepUntil([&] { return package->IsWorking(); }, 120));
  package->AcceptInput(MakeGood(ECollectableItemType::Parts));
  ASSERT_TRUE(package->IsInputAreaFull());

  WorkerRig w = MakeWorker("Worker", {0, 0, -4});
  Frames(1);
  EXPECT_FLOAT_EQ(w.worker->collectErrorTime, 10.0f);
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() == EWorkerState::Delivering; }, 60 * 20));
  const std::string line = "<color=green>Worker3, GotoInputTarget </color>";
  Frames(60 * 10 + 30);  // 10.5 s at the input: not yet
  EXPECT_EQ(Lines(line), 0);
  Frames(60);  // past 11 s: more than 10 seconds waited
  EXPECT_EQ(Lines(line), 1);
  // Everything carried is parts: it keeps waiting at the machine it claimed.
  EXPECT_EQ(w.worker->State(), EWorkerState::Delivering);
  EXPECT_EQ(w.worker->TargetProducer(), package);
  EXPECT_EQ(w.collector->ItemsCountInHand(), 3);
}

TEST_F(WorkerTest, TheErrorCheckSendsAGoodOfAnotherKindToItsOwnDestination) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 0.5f, 1);
  auto* package = MakePackageMachine("Package", {4, 0, 8}, 0.5f, 10);
  auto* truck = MakeTruck("Truck", {8, 0, -4}, 0.2f, 10);
  WorkerSetup setup;
  setup.capacities = {2};
  setup.collectErrorTime = 2.0f;
  WorkerRig w = MakeWorker("Worker", {0, 0, -4}, setup);

  // One part from the machine; a box joins it in the hand on the way (the kind mixes up).
  ASSERT_TRUE(StepUntil([&] { return w.collector->ItemsCountInHand() == 1; }, 60 * 10));
  w.collector->OnCollect(MakeGood(ECollectableItemType::Boxes));
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() == EWorkerState::Delivering; }, 60 * 3));
  ASSERT_EQ(w.worker->TargetProducer(), package);
  EXPECT_FALSE(parts->hasOutputBeenOccupied);

  // The part goes into the package machine; the box cannot and stays in the hand.
  const std::string line = "<color=green>Worker1, GotoInputTarget </color>";
  ASSERT_TRUE(StepUntil([&] { return Lines(line) == 1; }, 60 * 20));
  EXPECT_EQ(Count(w.collector->CollectedItemList(), ECollectableItemType::Boxes), 1);
  EXPECT_EQ(w.collector->ItemsCountInHand(), 1);
  EXPECT_FALSE(package->hasInputBeenOccupied);
  EXPECT_EQ(w.worker->NowHandleType(), ECollectableItemType::Boxes);
  EXPECT_EQ(w.worker->TargetUnloadProdecerType(), EProducerType::Truck);
  EXPECT_EQ(w.worker->State(), EWorkerState::SeekingDestination);
  Frames(2);
  EXPECT_EQ(w.worker->TargetProducer(), truck);
  EXPECT_EQ(w.worker->State(), EWorkerState::Delivering);
  ASSERT_TRUE(StepUntil([&] { return w.worker->IsHandEmpty(); }, 60 * 20));
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
}

TEST_F(WorkerTest, StartingAFetchOrDeliveryWithoutATargetLogsAndStops) {
  MakeFloor();
  WorkerRig w = MakeWorker("Worker", {0, 0, 0});
  Frames(1);
  w.worker->JudgeOutputTarger();
  w.worker->JudgeInputTarger();
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            (std::vector<std::string>{"Worker丢失输出区目标", "Worker丢失输入区目标"}));
  EXPECT_EQ(w.worker->State(), EWorkerState::Idle);
}

TEST_F(WorkerTest, TheWalkBlendIsOneWhileWalkingAndZeroStandingWithNothingBetween) {
  MakeFloor();
  MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  WorkerRig w = MakeWorker("Worker", {6, 0, 6});
  bool walked = false;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Frames(1);
    const float blend = w.animator->GetFloat("Blend");
    ASSERT_TRUE(blend == 0.0f || blend == 1.0f) << blend;
    if (blend == 1.0f) walked = true;
  }
  EXPECT_TRUE(walked);
  // Standing full-handed with nowhere to go: blend 0.
  ASSERT_EQ(w.worker->State(), EWorkerState::SeekingDestination);
  Frames(2);
  EXPECT_EQ(w.animator->GetFloat("Blend"), 0.0f);
}

TEST_F(WorkerTest, AWorkerSentBeyondTheFloorStopsAtItsEdge) {
  MakeFloor(12.0f);  // x and z within -6..6
  // The machine's output area lies off the floor, 4 units past its east edge.
  MakePartsMachine("Parts", {8, 0, 0}, 0.1f, 10);
  WorkerRig w = MakeWorker("Worker", {-4, 0, 0});
  float furthest = 0.0f;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    Frames(1);
    const glm::vec3 p = w.go->transform()->position();
    furthest = std::max({furthest, std::abs(p.x), std::abs(p.z)});
  }
  EXPECT_GT(furthest, 5.0f);  // it did walk over
  EXPECT_LE(furthest, 6.0f);
  EXPECT_EQ(w.collector->ItemsCountInHand(), 0);  // it never reached the area
}

TEST_F(WorkerTest, ADestroyedWorkerLetsGoOfItsClaim) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 5.0f, 10);
  WorkerRig w = MakeWorker("Worker", {0, 0, 0});
  Frames(3);
  ASSERT_TRUE(parts->hasOutputBeenOccupied);
  engine::Destroy(w.go);
  Frames(1);
  EXPECT_FALSE(parts->hasOutputBeenOccupied);
  WorkerRig next = MakeWorker("Next", {0, 0, 2});
  Frames(3);
  EXPECT_EQ(next.worker->TargetProducer(), parts);
}
