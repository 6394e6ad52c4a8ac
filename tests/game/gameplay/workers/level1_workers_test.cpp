// Hired workers on the first level: copies of the level's worker template, made the way the
// HR station makes them, carry on their own while the player stands still, stay on the floor
// and show up in the state lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"
#include "support/runtime_fixture.h"

namespace {

// Loads the first level and watches hired workers supply its package machine with no player input.
// SetUp finds an inactive worker in the scene and keeps it as the template; Hire activates a copy,
// so the template itself stays off. The long test steps frame by frame, sampling the machine's
// input count and the workers' positions, and finally compares the JSON from AppendWorldState with
// the live workers.
class Level1WorkersTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Comes before the load so that the component types named in the scene file are known to the
    // loader.
    game::RegisterGameComponents();
    auto loaded =
        engine::Runtime::Instance().scenes().LoadScene(IF_SOURCE_DIR "/assets/scenes/Level1.json");
    ASSERT_TRUE(loaded) << loaded.error();
    // Passing true brings in inactive objects, without which the template would not be found; if
    // several are inactive, the last one is kept.
    for (game::Worker* w : engine::FindObjectsOfType<game::Worker>(true))
      if (!w->gameObject()->activeSelf()) worker = w;
    ASSERT_NE(worker, nullptr) << "no inactive worker template in Level1";
  }
  void TearDown() override {
    RuntimeTest::TearDown();
  }

  // What the HR station does on a purchase: count, copy the template under the workers'
  // parent at the template's place, list it, activate it.
  game::Worker* Hire() {
    game::WorkerManager* manager = game::GameManager::Instance()->GetWorkerManager();
    manager->HireWorker();
    engine::Transform* parent = worker->transform()->parent();
    engine::GameObject* copy =
        engine::Instantiate(worker->gameObject(), worker->transform()->position(),
                            worker->transform()->rotation(), parent);
    auto* hired = copy->GetComponent<game::Worker>();
    manager->WorkersList().emplace_back(hired);
    // Activated last, when the copy is already counted, placed and listed, so it does not run
    // before the manager knows of it.
    copy->SetActive(true);
    return hired;
  }

  game::Worker* worker = nullptr;  // the template
};

}  // namespace

TEST_F(Level1WorkersTest, TheLevelCarriesTheWorkerTablesAndAnInactiveTemplate) {
  game::WorkerManager* manager = game::GameManager::Instance()->GetWorkerManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_GE(manager->MaxWorkerCount(), 1);
  EXPECT_GT(manager->GoldForHire(), 0);
  // The template sits in the scene but does not count as hired.
  EXPECT_EQ(manager->WorkerCount(), 0);
  game::WorkerMove* move = worker->GetComponent<game::WorkerMove>();
  ASSERT_NE(move, nullptr);
  EXPECT_GT(move->MoveSpeed(), 0.0f);
  EXPECT_GT(move->GoldForUpgrade(), 0);
  EXPECT_FLOAT_EQ(engine::NavMesh::avoidancePredictionTime(), 0.01f);
  EXPECT_EQ(engine::NavMesh::pathfindingIterationsPerFrame(), 500);
}

TEST_F(Level1WorkersTest, HiredWorkersFeedThePackageMachineOnTheFloorWhileThePlayerStandsStill) {
  game::Worker* a = Hire();
  // Both copies start at the template's place; half a second between them gives the first time to
  // move away.
  Frames(30);
  game::Worker* b = Hire();
  auto* package = engine::FindObjectOfType<game::PackageProducer>();
  ASSERT_NE(package, nullptr);
  // The walkable surface lies on the floor that is drawn and stood on.
  engine::GameObject* floorObject = engine::GameObject::FindWithTag("Floor");
  ASSERT_NE(floorObject, nullptr);
  const engine::Bounds floor = floorObject->GetComponent<engine::BoxCollider>()->bounds();
  const engine::NavMeshSurface* surface = floorObject->GetComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  const engine::NavBox walkable = surface->WorldBox();
  // Only x and z are compared, so the surface may lie at a different height from the floor's box.
  EXPECT_TRUE(walkable.min.x >= floor.min().x && walkable.max.x <= floor.max().x &&
              walkable.min.z >= floor.min().z && walkable.max.z <= floor.max().z);

  int delivered = 0;
  int lastInput = package->NowInputAreaCount();
  bool sawBoxes = false;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Frames(1);
    // Adds up rises only, since the machine uses up its input meanwhile: 2 to 5 adds 3, then 5 to
    // 4 adds nothing but becomes the new base. A delivery and a use within the same frame show up
    // as their difference, so the total is a lower bound.
    if (package->NowInputAreaCount() > lastInput)
      delivered += package->NowInputAreaCount() - lastInput;
    lastInput = package->NowInputAreaCount();
    for (game::Worker* w : {a, b}) {
      const glm::vec3 p = w->transform()->position();
      ASSERT_TRUE(p.x >= walkable.min.x && p.x <= walkable.max.x && p.z >= walkable.min.z &&
                  p.z <= walkable.max.z)
          << w->name() << " left the floor at frame " << frame;
      // The hand must also hold something, as the type alone does not prove that goods are
      // carried.
      if (w->NowHandleType() == game::ECollectableItemType::Boxes && !w->IsHandEmpty())
        sawBoxes = true;
    }
  }
  EXPECT_GE(delivered, 4);
  EXPECT_TRUE(sawBoxes) << "nobody carried the package machine's boxes";
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty())
      << log.Messages(engine::LogType::Error).front();

  nlohmann::ordered_json line;
  game::AppendWorldState(line);
  ASSERT_TRUE(line.contains("workers"));
  ASSERT_EQ(line["workers"].size(), 2u);  // the inactive template is not a worker on the floor
  // Relies on the workers being written in the order they were hired, a before b.
  const auto& first = line["workers"][0];
  EXPECT_EQ(first["name"], a->name());
  EXPECT_EQ(first["position"].size(), 3u);
  EXPECT_TRUE(first["carrying"].is_array());
  const std::vector<std::string> states = {"SeekingSource", "Fetching", "SeekingDestination",
                                           "Delivering"};
  EXPECT_NE(std::find(states.begin(), states.end(), first["state"].get<std::string>()),
            states.end());
  // The worker may have no target on the last frame, so the named and the null form are both
  // accepted, provided they match its live state.
  if (a->TargetProducer())
    EXPECT_EQ(first["target"], a->TargetProducer()->name());
  else
    EXPECT_TRUE(first["target"].is_null());
}
