// The two tracks the HR station sells: hiring (count and price table) and worker speed
// levels, including a speed purchase reaching a worker that is already walking.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "game/gameplay/workers/worker_manager.h"
#include "workers_scene.h"

namespace {

using workers_floor::MakeFloor;
using workers_floor::MakeWorker;
using workers_test::WorkerRig;
using workers_test::WorkerSetup;

class WorkerLevelsTest : public workers_test::WorkersTest {
 protected:
  std::vector<std::string> Errors() const { return log.Messages(engine::LogType::Error); }
};

}  // namespace

TEST_F(WorkerLevelsTest, HiringFollowsThePriceTableAndStopsAtTheLastEntry) {
  struct Case {
    const char* name;
    int startCount;
    std::vector<int> prices;   // the table
    std::vector<int> charged;  // GoldForHire before each hire that counts
    int finalCount;
  };
  const std::vector<Case> cases = {
      {"from none", 0, {100, 250, 600}, {100, 250}, 2},
      {"two already counted by the editor", 2, {100, 250, 600, 900}, {600}, 3},
      {"a single entry allows no hire", 0, {100}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wm = engine::GameObject::Create("Workers")->AddComponent<game::WorkerManager>();
    for (int price : c.prices) wm->workerDatasList.push_back({price});
    wm->workerCount = c.startCount;
    EXPECT_EQ(wm->MaxWorkerCount(), static_cast<int>(c.prices.size()) - 1);
    std::vector<int> charged;
    while (!wm->IsFullWorker()) {
      charged.push_back(wm->GoldForHire());
      wm->HireWorker();
    }
    EXPECT_EQ(charged, c.charged);
    EXPECT_EQ(wm->WorkerCount(), c.finalCount);
    // At the most workers, hiring changes nothing and says nothing.
    log.Clear();
    const int price = wm->GoldForHire();
    wm->HireWorker();
    EXPECT_EQ(wm->WorkerCount(), c.finalCount);
    EXPECT_EQ(wm->GoldForHire(), price);
    EXPECT_TRUE(log.Messages().empty());
  }
}

TEST_F(WorkerLevelsTest, CountAndLevelSettersRefuseValuesBeyondTheirTables) {
  auto* wm = engine::GameObject::Create("Workers")->AddComponent<game::WorkerManager>();
  wm->workerDatasList = {{10}, {20}, {30}};
  wm->SetWorkerCount(3);
  wm->SetWorkerCount(-1);
  EXPECT_EQ(wm->WorkerCount(), 0);
  wm->SetWorkerCount(2);
  EXPECT_EQ(wm->GoldForHire(), 30);

  // A worker template that never woke (inactive in the scene) still reads its table.
  engine::GameObject* go = engine::GameObject::Create("Template");
  go->SetActive(false);
  auto* move = go->AddComponent<game::WorkerMove>();
  move->moveDataList = {{0, 2.0f, 40}, {1, 3.0f, 90}, {2, 4.5f, 0}};
  EXPECT_EQ(move->MaxLevel(), 2);
  EXPECT_FLOAT_EQ(move->MoveSpeed(), 2.0f);
  EXPECT_EQ(move->GoldForUpgrade(), 40);
  move->Upgrade();
  EXPECT_EQ(move->MoveLevel(), 1);
  EXPECT_FLOAT_EQ(move->MoveSpeed(), 3.0f);
  EXPECT_EQ(move->GoldForUpgrade(), 90);
  move->SetMoveLevel(3);
  EXPECT_EQ(move->MoveLevel(), 1);
  move->Upgrade();
  EXPECT_TRUE(move->IsFullLevel());
  move->Upgrade();
  EXPECT_EQ(move->MoveLevel(), 2);
  EXPECT_FLOAT_EQ(move->MoveSpeed(), 4.5f);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"工人数量设置不正确", "工人数量设置不正确",
                                                "工人速度级别不正确", "已升到满级"}));
}

TEST_F(WorkerLevelsTest, ASpeedPurchaseReachesWorkersAlreadyOnTheirWay) {
  MakeFloor(40.0f);
  WorkerSetup slow;
  slow.speeds = {2.0f, 5.0f};
  WorkerRig a = MakeWorker("A", {-15, 0, -3}, slow);
  WorkerRig b = MakeWorker("B", {-15, 0, 3}, slow);
  // Before its first frame the worker gives its agent the speed of its level.
  EXPECT_FLOAT_EQ(a.agent->speed, 3.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(a.agent->speed, 2.0f);
  // Nothing to fetch on this floor: walk them across by hand.
  ASSERT_TRUE(a.agent->SetDestination({15, 0, -3}));
  ASSERT_TRUE(b.agent->SetDestination({15, 0, 3}));
  Frames(60);
  EXPECT_NEAR(glm::length(a.agent->velocity()), 2.0f, 0.05f);

  for (WorkerRig* w : {&a, &b}) w->move->Upgrade();
  Frames(10);  // the crowd takes the new top speed and accelerates to it
  for (WorkerRig* w : {&a, &b}) {
    EXPECT_FLOAT_EQ(w->agent->speed, 5.0f);
    EXPECT_NEAR(glm::length(w->agent->velocity()), 5.0f, 0.05f);
  }
}
