// A worker never freezes on its job: room that comes to a full hand where it stands is taken,
// goods go only into the input its job names, and a delivery that cannot end where it was
// claimed (input full while another has room, machine gone) is taken elsewhere.
#include <gtest/gtest.h>

#include "engine/core/destroy.h"
#include "game/gameplay/workers/worker.h"
#include "workers_scene.h"

namespace {

using game::ECollectableItemType;
using game::EWorkerState;
using testing_support::MakeGood;
using workers_floor::MakeFloor;
using workers_floor::MakePackageMachine;
using workers_floor::MakePartsMachine;
using workers_floor::MakeWorker;
using workers_test::WorkerRig;
using workers_test::WorkerSetup;

class WorkerJobsTest : public workers_test::WorkersTest {
 protected:
  // A package machine busy for a long time with one part on its table and a full input.
  game::PackageProducer* FullPackageMachine(const std::string& name, const glm::vec3& at) {
    auto* p = MakePackageMachine(name, at, 1000.0f, 1);
    Frames(1);
    p->AcceptInput(MakeGood(ECollectableItemType::Parts));
    EXPECT_TRUE(StepUntil([&] { return p->IsWorking(); }, 120));
    p->AcceptInput(MakeGood(ECollectableItemType::Parts));
    EXPECT_TRUE(p->IsInputAreaFull());
    return p;
  }
};

}  // namespace

TEST_F(WorkerJobsTest, ACapacityLevelBoughtWhileTheHandIsFullInTheAreaIsTakenWhereItStands) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 20);
  ASSERT_TRUE(StepUntil([&] { return parts->OutputAreaItemList().size() >= 12u; }, 240));
  WorkerSetup setup;
  setup.capacities = {3, 6};
  WorkerRig w = MakeWorker("Worker", {0, 0, 0}, setup);
  ASSERT_TRUE(StepUntil([&] { return w.worker->IsHandFull(); }, 60 * 10));
  // Bought once taking has ended on the full hand, before the fetch looks at the hand again.
  ASSERT_TRUE(StepUntil([&] { return !w.collector->IsLoading(); }, 10));
  ASSERT_EQ(w.worker->State(), EWorkerState::Fetching);
  w.collector->Upgrade();
  ASSERT_TRUE(StepUntil([&] { return w.collector->ItemsCountInHand() == 6; }, 60 * 3));
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() != EWorkerState::Fetching; }, 61));
  EXPECT_FALSE(parts->hasOutputBeenOccupied);
}

TEST_F(WorkerJobsTest, GoodsGoOnlyIntoTheInputTheJobNamesNotIntoOneOnTheWay) {
  MakeFloor();
  auto* parts = MakePartsMachine("Parts", {-10, 0, 0}, 0.1f, 10);
  // The claimed machine comes first in the list; the other one's input lies on the way there.
  auto* claimed = MakePackageMachine("Claimed", {8, 0, 0}, 0.2f, 20);
  auto* onTheWay = MakePackageMachine("OnTheWay", {0, 0, 0}, 0.2f, 20);
  ASSERT_TRUE(StepUntil([&] { return parts->OutputAreaItemList().size() >= 3u; }, 120));
  WorkerRig w = MakeWorker("Worker", {-6, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() == EWorkerState::Delivering; }, 60 * 10));
  ASSERT_EQ(w.worker->TargetProducer(), claimed);
  bool crossed = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        crossed |= w.collector->StandsIn(*onTheWay->inputArea.Get());
        return w.worker->IsHandEmpty();
      },
      60 * 15));
  EXPECT_TRUE(crossed) << "the path did not cross the other machine's input";
  EXPECT_EQ(onTheWay->NowInputAreaCount(), 0);
  EXPECT_EQ(claimed->NowInputAreaCount() + claimed->ExpressionOutputCount() +
                claimed->NowOutputAreaCount(),
            3);
}

TEST_F(WorkerJobsTest, AFullInputIsLeftForAnotherWithRoomWithinASecond) {
  MakeFloor();
  MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  auto* full = FullPackageMachine("Full", {8, 0, -5});
  auto* roomy = MakePackageMachine("Roomy", {8, 0, 6}, 0.2f, 20);
  // The roomy machine is claimed by someone else while the worker picks its destination.
  roomy->hasInputBeenOccupied = true;
  WorkerRig w = MakeWorker("Worker", {0, 0, -4});
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() == EWorkerState::Delivering; }, 60 * 20));
  ASSERT_EQ(w.worker->TargetProducer(), full);
  Frames(60 * 3);
  EXPECT_EQ(w.worker->TargetProducer(), full) << "nowhere else to go: it waits for room";
  roomy->hasInputBeenOccupied = false;
  ASSERT_TRUE(StepUntil([&] { return w.worker->TargetProducer() == roomy; }, 62));
  EXPECT_FALSE(full->hasInputBeenOccupied);
  ASSERT_TRUE(StepUntil([&] { return w.worker->IsHandEmpty(); }, 60 * 15));
  EXPECT_EQ(full->NowInputAreaCount(), 1);
}

TEST_F(WorkerJobsTest, AMachineGoneUnderADeliveryIsReplacedByAnother) {
  MakeFloor();
  MakePartsMachine("Parts", {-8, 0, 0}, 0.1f, 10);
  auto* first = MakePackageMachine("First", {8, 0, -5}, 0.2f, 20);
  auto* second = MakePackageMachine("Second", {8, 0, 6}, 0.2f, 20);
  WorkerRig w = MakeWorker("Worker", {0, 0, -4});
  ASSERT_TRUE(StepUntil([&] { return w.worker->State() == EWorkerState::Delivering; }, 60 * 20));
  ASSERT_EQ(w.worker->TargetProducer(), first);
  engine::Destroy(first->gameObject());
  ASSERT_TRUE(StepUntil([&] { return w.worker->TargetProducer() == second; }, 62));
  ASSERT_TRUE(StepUntil([&] { return w.worker->IsHandEmpty(); }, 60 * 15));
  EXPECT_EQ(
      second->NowInputAreaCount() + second->ExpressionOutputCount() + second->NowOutputAreaCount(),
      3);
}
