/*
 * Runs whole levels through the runtime and checks how agents, obstacles, settings and scene files
 * reach the navigation world. A test usually builds a level from components, adds agents, gives
 * them destinations and steps frames until no path is held or pending; results are read from the
 * agents' transforms, from the crowd and from the recorded error log. The runtime is shared state,
 * so the fixture resets it before and after a test, and some tests reset it midway to start a
 * fresh world. The later tests compare baked meshes with built ones and check when a baked file is
 * accepted.
 */
#include "engine/nav/navigation_world.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/engine_components.h"
#include "engine/log/log.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "support/nav_mesh_builds.h"
#include "support/runtime_fixture.h"

namespace engine {
namespace {

// Gives a test an empty scene named "Level" in a fresh runtime. The log recorder belongs to the
// fixture and not to the runtime, so a reset in the middle of a test does not replace it.
class NavigationWorldTest : public ::testing::Test {
 protected:
  // The reset comes first because the scene has to be created in the new runtime. Console output
  // is off since several tests provoke errors on purpose; TearDown turns it on again.
  void SetUp() override {
    Runtime::Reset();
    LogStream::SetConsoleEnabled(false);
    Scenes().CreateScene("Level");
  }
  void TearDown() override {
    Runtime::Reset();
    LogStream::SetConsoleEnabled(true);
  }

  // The 20 x 20 floor with a 4 x 4 machine in the middle, built from components.
  void MakeLevel() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetLocalScale({20, 1, 20});
    // With a surface one unit high, a centre half a unit down puts the top at y = 0, the height at
    // which the tests place their agents.
    floor->AddComponent<NavMeshSurface>()->center = {0, -0.5f, 0};
    GameObject* machine = GameObject::Create("Machine");
    // A height of 2 centred at y = 1 makes the machine stand on the floor, from y = 0 to 2, and
    // cover -2 to 2 in x and z.
    machine->transform()->SetPosition({0, 1, 0});
    machine->AddComponent<NavMeshObstacle>()->size = {4, 2, 4};
  }

  // Moves the object before adding the component, because the agent joins the mesh from where the
  // object stands. Tests call SetDestination right after this, with no frame in between.
  NavMeshAgent* MakeAgent(const char* name, const glm::vec3& at) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<NavMeshAgent>();
  }

  // Looks the service up on each call, so after Runtime::Reset it gives the new world and no
  // reference to the old one is kept.
  NavigationWorld& World() { return Runtime::Instance().GetService<NavigationWorld>(); }

  std::vector<std::string> Errors() const { return log_.Messages(LogType::Error); }

  testing_support::LogRecorder log_;
};

// Compares x and z only and repeats by hand the half size of the machine in MakeLevel; the two
// must change together.
bool InMachine(const glm::vec3& p, float margin) {
  return std::abs(p.x) < 2.0f + margin && std::abs(p.z) < 2.0f + margin;
}

TEST_F(NavigationWorldTest, AgentWalksItsObjectRoundTheMachineAndStops) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent("Worker", {-6, 0, 0});
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  Transform* transform = agent->transform();
  bool arrived = false;
  for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) {
    Runtime::Instance().Step();
    // The mesh edge lies about 2.5 from the middle. A margin of 0.3 forbids anything inside 2.3,
    // which leaves the agent 0.2 for cutting corners.
    ASSERT_FALSE(InMachine(transform->position(), 0.3f));
    // Having no path and none pending is also the state of an agent with nothing to do, so frames
    // 0 to 5 are not accepted as an arrival.
    arrived = frame > 5 && !agent->pathPending() && !agent->hasPath();
  }
  ASSERT_TRUE(arrived);
  // The agent halts up to its stopping distance of 0.5 short of the goal; 0.05 is slack.
  EXPECT_LE(glm::distance(transform->position(), agent->destination()), 0.55f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  // Facing follows the walk: it last walked roughly toward +x.
  EXPECT_GT(transform->forward().x, 0.5f);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(NavigationWorldTest, AgentOffTheMeshLogsOneErrorLine) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent("Lost", {40, 0, 40});
  Runtime::Instance().RunFrames(30);
  // Thirty frames have run, so a message repeated per frame would show up here.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("\"Lost\""), std::string::npos) << Errors()[0];
  EXPECT_NE(Errors()[0].find("not on the navigation mesh"), std::string::npos) << Errors()[0];
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(agent->transform()->position(), glm::vec3(40, 0, 40));
  // Warping it onto the floor brings it back.
  EXPECT_TRUE(agent->Warp({-6, 0, 6}));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({6, 0, 6}));
  // Still the one line from the start: the refused SetDestination above added no error of its own.
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(NavigationWorldTest, NoFloorMeansOneErrorPerAgent) {
  NavMeshAgent* agent = MakeAgent("Walker", {0, 0, 0});
  Runtime::Instance().RunFrames(10);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("no navigation mesh"), std::string::npos) << Errors()[0];
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(World().Mesh(), nullptr);
}

TEST_F(NavigationWorldTest, GlobalSettingsReachTheCrowd) {
  MakeLevel();
  MakeAgent("Worker", {-6, 0, 0});
  // Both values are set before the first step, so the crowd has to pick them up when it is first
  // updated.
  NavMesh::SetAvoidancePredictionTime(0.01f);
  NavMesh::SetPathfindingIterationsPerFrame(500);
  Runtime::Instance().Step();
  ASSERT_NE(World().Crowd(), nullptr);
  EXPECT_FLOAT_EQ(World().Crowd()->AvoidancePredictionTime(), 0.01f);
  EXPECT_EQ(World().Crowd()->PathfindingIterationsPerFrame(), 500);
  // A change mid-level reaches the crowd at the next frame.
  NavMesh::SetPathfindingIterationsPerFrame(7);
  Runtime::Instance().Step();
  EXPECT_EQ(World().Crowd()->PathfindingIterationsPerFrame(), 7);
}

TEST_F(NavigationWorldTest, ANewRuntimeStartsFromTheDefaultSettings) {
  NavMesh::SetAvoidancePredictionTime(0.01f);
  NavMesh::SetPathfindingIterationsPerFrame(500);
  Runtime::Reset();
  EXPECT_FLOAT_EQ(NavMesh::avoidancePredictionTime(), NavMesh::kDefaultAvoidancePredictionTime);
  EXPECT_EQ(NavMesh::pathfindingIterationsPerFrame(),
            NavMesh::kDefaultPathfindingIterationsPerFrame);
}

TEST_F(NavigationWorldTest, FieldChangesAndTransformMovesReachTheAgent) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent("Worker", {-6, 0, -6});
  ASSERT_TRUE(agent->SetDestination({6, 0, -6}));
  Runtime::Instance().RunFrames(5);
  // A plain field write with no call to the agent, so the change has to be noticed while frames
  // run. The 120 frames also give the agent time to slow down to 1.
  agent->speed = 1.0f;
  Runtime::Instance().RunFrames(120);
  const NavAgentId id = agent->crowdId();
  EXPECT_FLOAT_EQ(World().Crowd()->Params(id).speed, 1.0f);
  EXPECT_LE(glm::length(agent->velocity()), 1.0f + 1e-3f);

  // Game code puts the object elsewhere: the agent continues from there to its destination.
  agent->transform()->SetPosition({-6, 0, 6});
  agent->speed = 4.0f;
  Runtime::Instance().Step();
  // One step after the move the object is still near z = 6. Had the crowd written back its own
  // position, z would be close to -6 again.
  EXPECT_GT(agent->transform()->position().z, 5.5f);
  // The destination is not set again; the walk to (6, 0, -6) has to survive the move.
  for (int frame = 0; frame < 15 * 60 && (agent->hasPath() || agent->pathPending()); ++frame)
    Runtime::Instance().Step();
  EXPECT_LT(glm::distance(agent->transform()->position(), glm::vec3(6, 0, -6)), 0.2f);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(NavigationWorldTest, MovingAnArrivedAgentDoesNotRestartItsWalk) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent("Worker", {-6, 0, -6});
  ASSERT_TRUE(agent->SetDestination({-4, 0, -6}));
  for (int frame = 0; frame < 5 * 60 && (agent->hasPath() || agent->pathPending()); ++frame)
    Runtime::Instance().Step();
  ASSERT_FALSE(agent->hasPath());
  // Far from the old goal at (-4, 0, -6). If the walk started again, 60 frames would carry the
  // agent well away from here.
  agent->transform()->SetPosition({6, 0, 6});
  Runtime::Instance().RunFrames(60);
  EXPECT_LT(glm::distance(agent->transform()->position(), glm::vec3(6, 0, 6)), 0.15f);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
}

TEST_F(NavigationWorldTest, HiredCopiesOfAnInactiveTemplateWalk) {
  RegisterNavigationComponents();
  MakeLevel();
  NavMeshAgent* original = MakeAgent("WorkerTemplate", {0, 0, 8});
  original->speed = 2.0f;
  original->gameObject()->SetActive(false);
  Runtime::Instance().Step();
  EXPECT_EQ(World().Crowd()->AgentCount(), 0) << "an inactive template takes no crowd slot";

  GameObject* copy =
      Instantiate(original->gameObject(), glm::vec3(-6, 0, -6), glm::quat(1, 0, 0, 0));
  // The template is inactive, so the copy is switched on explicitly. The checks that follow run
  // without a step: activation alone puts the agent into the crowd.
  copy->SetActive(true);
  NavMeshAgent* hired = copy->GetComponent<NavMeshAgent>();
  ASSERT_NE(hired, nullptr);
  EXPECT_TRUE(hired->isOnNavMesh());
  // The speed of 2 was set on the template, so this shows that the field was copied and passed on
  // to the crowd.
  EXPECT_FLOAT_EQ(World().Crowd()->Params(hired->crowdId()).speed, 2.0f);
  ASSERT_TRUE(hired->SetDestination({-6, 0, 6}));
  for (int frame = 0; frame < 15 * 60 && (hired->hasPath() || hired->pathPending()); ++frame)
    Runtime::Instance().Step();
  EXPECT_LT(glm::distance(copy->transform()->position(), glm::vec3(-6, 0, 6)), 0.2f);
  EXPECT_EQ(original->transform()->position(), glm::vec3(0, 0, 8));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(NavigationWorldTest, DestroyedOrDisabledAgentsLeaveTheCrowd) {
  MakeLevel();
  NavMeshAgent* a = MakeAgent("A", {-6, 0, 0});
  NavMeshAgent* b = MakeAgent("B", {6, 0, 0});
  Runtime::Instance().Step();
  ASSERT_EQ(World().Crowd()->AgentCount(), 2);
  b->SetEnabled(false);
  // Disabling and enabling change the count at once, with no step in between, whereas the
  // destroyed agent below is counted after two steps.
  EXPECT_EQ(World().Crowd()->AgentCount(), 1);
  EXPECT_FALSE(b->isOnNavMesh());
  b->SetEnabled(true);
  EXPECT_EQ(World().Crowd()->AgentCount(), 2);
  Destroy(a->gameObject());
  Runtime::Instance().Step();
  Runtime::Instance().Step();
  EXPECT_EQ(World().Crowd()->AgentCount(), 1);
}

TEST_F(NavigationWorldTest, CarvingObstacleRebuildsTheMeshAndAgentsWalkOn) {
  MakeLevel();
  NavMeshAgent* agent = MakeAgent("Worker", {-6, 0, -6});
  ASSERT_TRUE(agent->SetDestination({-6, 0, 6}));
  Runtime::Instance().RunFrames(10);
  // A wall appears across the agent's way, with a gap at x > 4.
  GameObject* wall = GameObject::Create("Wall");
  // With a size of 14 centred at x = -3 the wall covers x = -10 to 4. It meets the floor's edge on
  // one side, so the way round is at the other end.
  wall->transform()->SetPosition({-3, 1, 0});
  NavMeshObstacle* obstacle = wall->AddComponent<NavMeshObstacle>();
  obstacle->carve = true;
  obstacle->size = {14, 2, 1};
  // Carve must be set before it counts: re-enable to register it as carving.
  obstacle->SetEnabled(false);
  obstacle->SetEnabled(true);
  // Remembers which mesh the crowd used before the step, to compare addresses afterwards.
  const NavMeshData* before = World().Crowd() ? &World().Crowd()->Mesh() : nullptr;
  Runtime::Instance().Step();
  ASSERT_NE(World().Crowd(), nullptr);
  EXPECT_NE(&World().Crowd()->Mesh(), before) << "the mesh was rebuilt";
  bool crossedWall = false;
  for (int frame = 0; frame < 20 * 60 && (agent->hasPath() || agent->pathPending()); ++frame) {
    Runtime::Instance().Step();
    const glm::vec3 p = agent->transform()->position();
    // The wall fills z = -0.5 to 0.5. A proper detour passes its end at about x = 4.5, so being in
    // that band below 3.5 means walking through it.
    if (std::abs(p.z) < 0.5f && p.x < 3.5f) crossedWall = true;
  }
  EXPECT_FALSE(crossedWall);
  EXPECT_LT(glm::distance(agent->transform()->position(), glm::vec3(-6, 0, 6)), 0.2f);
}

TEST_F(NavigationWorldTest, SamplePositionUsesTheCurrentMesh) {
  // Asked before the level exists: with no mesh the result is empty.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 5.0f));
  MakeLevel();
  // No step has run since MakeLevel, so the query itself has to work on the new level's mesh.
  const auto hit = NavMesh::SamplePosition({2.2f, 0.5f, 0}, 2.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->position.x, 2.5f, 0.15f);
  // The distance is measured in all three axes. For a hit at (2.5, 0, 0) it is the root of 0.3
  // squared plus 0.5 squared, about 0.58, not 0.3.
  EXPECT_NEAR(hit->distance, glm::distance(glm::vec3(2.2f, 0.5f, 0), hit->position), 1e-4f);
  EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 30}, 2.0f));
}

TEST_F(NavigationWorldTest, SceneFileConfiguresAgentsAndBuildsTheMeshOnActivation) {
  RegisterEngineComponents();  // the navigation types and the scene file reader
  const Result<Scene*> loaded = Scenes().LoadScene(IF_TEST_DIR "/engine/nav/nav_level.json");
  ASSERT_TRUE(loaded) << loaded.error();
  GameObject* worker = (*loaded)->FindByPath("Worker");
  ASSERT_NE(worker, nullptr);
  NavMeshAgent* agent = worker->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  const NavAgentParams expected{5.0f, 20.0f, 360.0f, 0.25f, 0.3f, 1.8f};
  EXPECT_EQ(agent->Params(), expected);
  // Built as the scene activated, before any frame ran.
  ASSERT_NE(World().Crowd(), nullptr);
  // The mesh has an agent radius of its own: 0.4 is none of the six values expected for the
  // worker.
  EXPECT_FLOAT_EQ(World().Crowd()->Mesh().AgentShape().radius, 0.4f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(World().Crowd()->Params(agent->crowdId()), expected);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Far more workers than a crowd first holds: the crowd grows as they come, and all of them
// walk their lanes across a large floor and arrive.
TEST_F(NavigationWorldTest, TwoHundredWorkersOnALargeFloorWalkAndArrive) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetLocalScale({100, 1, 100});
  floor->AddComponent<NavMeshSurface>()->center = {0, -0.5f, 0};
  constexpr int kWorkers = 200;
  std::vector<NavMeshAgent*> agents;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < kWorkers; ++i) {
    // Ten columns and twenty rows, 2 units apart; i / 10 is an integer division. Worker 0 starts
    // at (-30, -20) and worker 199 at (-12, 18).
    const glm::vec3 start(-30.0f + 2.0f * float(i % 10), 0.0f, -20.0f + 2.0f * float(i / 10));
    agents.push_back(MakeAgent(("Worker" + std::to_string(i)).c_str(), start));
    agents.back()->stoppingDistance = 0.5f;
    // The goal differs from the start in x only, so a worker's lane stays parallel to the others.
    goals.push_back(start + glm::vec3(24.0f, 0.0f, 0.0f));
    // Worker 100 is already added when these two frames run, so the crowd holds 101 agents by
    // then. Workers 0 to 99 get their destinations after the loop.
    if (i == 100) Runtime::Instance().RunFrames(2);  // the rest join a crowd already walking
    if (i >= 100) {
      ASSERT_TRUE(agents.back()->SetDestination(goals.back())) << i;
    }
  }
  Runtime::Instance().Step();
  for (int i = 0; i < 100; ++i)
    ASSERT_TRUE(agents[std::size_t(i)]->SetDestination(goals[std::size_t(i)]));
  int arrived = 0;
  for (int frame = 0; frame < 20 * 60 && arrived < kWorkers; ++frame) {
    Runtime::Instance().Step();
    // Counted afresh each frame, so a worker that takes up a path again no longer counts as
    // arrived.
    arrived = 0;
    for (NavMeshAgent* agent : agents) arrived += !agent->pathPending() && !agent->hasPath();
  }
  EXPECT_EQ(arrived, kWorkers);
  for (int i = 0; i < kWorkers; ++i) {
    const glm::vec3 at = agents[std::size_t(i)]->transform()->position();
    EXPECT_TRUE(agents[std::size_t(i)]->isOnNavMesh()) << i;
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z),
                            glm::vec2(goals[std::size_t(i)].x, goals[std::size_t(i)].z)),
              0.6f)
        << "worker " << i;
  }
  EXPECT_GE(World().Crowd()->Capacity(), kWorkers);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The committed nav_level.nav was baked on the desktop (`idle-factory nav bake`); this test
// runs on both backends, so the browser reads the desktop's file too. Its path round the
// machine is that of a mesh built on the spot.
TEST_F(NavigationWorldTest, TheBakedMeshBesideASceneIsTakenAndWalksAsABuiltOne) {
  // One registration serves both loads below; it outlasts Runtime::Reset.
  RegisterEngineComponents();
  std::vector<glm::vec3> paths[2];
  for (bool baked : {true, false}) {
    Runtime::Reset();
    // Has to follow the reset, which replaces the world, and precede the load, since the mesh is
    // chosen as the scene activates.
    World().UseBakedMeshes(baked);
    const Result<Scene*> loaded = Scenes().LoadScene(IF_TEST_DIR "/engine/nav/nav_level.json");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(World().MeshWasBaked(), baked);
    ASSERT_NE(World().Mesh(), nullptr);
    // The flag is the index: paths[1] is the baked mesh's path and paths[0] the built one's.
    paths[baked] = World().Mesh()->FindPath({-6, 0, 0}, {6, 0, 0});
  }
  ASSERT_GE(paths[1].size(), 3u) << "the path goes round the machine";
  ASSERT_EQ(paths[1].size(), paths[0].size());
  for (std::size_t i = 0; i < paths[1].size(); ++i)
    EXPECT_LE(glm::distance(paths[1][i], paths[0][i]), 0.05f) << "corner " << i;
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A program that links no mesh builder walks its levels on their baked meshes, and a level
// with none (or whose carving obstacles changed since the bake) says so once instead.
TEST_F(NavigationWorldTest, WithoutABuilderOnlyBakedMeshesLoad) {
  RegisterEngineComponents();
  // Needs a name: a temporary would be gone at the end of this statement, while the rest of the
  // test depends on it.
  const testing_support::WithoutNavMeshBuilder baked_only;
  Runtime::Reset();
  const Result<Scene*> loaded = Scenes().LoadScene(IF_TEST_DIR "/engine/nav/nav_level.json");
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_TRUE(World().MeshWasBaked());
  NavMeshAgent* agent = (*loaded)->FindByPath("Worker")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(Errors().empty()) << Errors().front();

  GameObject* wall = GameObject::Create("Wall");
  // Inactive while size and carve are set, so the obstacle registers with its final values once
  // the wall is activated.
  wall->SetActive(false);
  wall->transform()->SetPosition({0, 1, 6});
  NavMeshObstacle* carving = wall->AddComponent<NavMeshObstacle>();
  carving->size = {2, 2, 2};
  carving->carve = true;
  wall->SetActive(true);
  Runtime::Instance().Step();
  // The baked mesh no longer fits the level with the extra obstacle, and it is dropped rather than
  // kept in use.
  EXPECT_EQ(World().Mesh(), nullptr);
  EXPECT_FALSE(agent->isOnNavMesh());
  const std::string noBuilder = "no baked mesh matches the level and this program builds none";
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().front().find(noBuilder), std::string::npos) << Errors().front();

  Runtime::Reset();
  Scenes().CreateScene("Level");
  MakeLevel();
  // Asking for the mesh is enough to log the failure; no step is needed. The check below reads the
  // last error because earlier ones may still be recorded.
  EXPECT_EQ(World().Mesh(), nullptr);
  EXPECT_NE(Errors().back().find("Navigation mesh could not be built from \"Floor\": " + noBuilder),
            std::string::npos)
      << Errors().back();
}

// What a baked file must match before its mesh is used.
TEST_F(NavigationWorldTest, ABakedFileIsTakenOnlyForItsSceneAndItsInput) {
  NavMeshBuildInput input;
  input.floors = {{{-10, -1, -10}, {10, 0, 10}}};
  const NavMeshBuild built = NavMeshBuilder::Build(input);
  ASSERT_TRUE(built && *built) << built.error();
  const std::uint64_t scene = NavMeshBake::SceneDigest("{\"objects\": []}");
  // A baked file carries two digests, one of the scene text and one of the build input, and Decode
  // is given the values to compare them with.
  const std::uint64_t made = NavMeshBake::InputDigest(input);
  const std::string file = NavMeshBake::Encode(**built, scene, made);
  if (file.empty()) GTEST_SKIP() << "this backend bakes no meshes (the browser reads them only)";
  NavMeshBuildInput moved = input;
  moved.obstacles = {{{-1, 0, -1}, {1, 2, 1}}};
  // Three outcomes are told apart: a mesh, a successful read without a mesh (the scene matches but
  // the input does not), and an error.
  struct Case {
    const char* name;
    std::string bytes;
    std::uint64_t scene, input;
    bool mesh, sceneMatches;
    const char* error;
  };
  const Case cases[] = {
      {"matching", file, scene, made, true, true, ""},
      {"other obstacles", file, scene, NavMeshBake::InputDigest(moved), false, true, ""},
      {"other scene", file, scene + 1, made, false, false,
       "was made from another version of its scene"},
      {"cut short", file.substr(0, file.size() - 1), scene, made, false, false,
       "is truncated or damaged"},
      {"too long", file + "x", scene, made, false, false, "is truncated or damaged"},
      {"not one", "{}", scene, made, false, false, "is not a baked navigation mesh"},
  };
  for (const Case& c : cases) {
    const Result<std::shared_ptr<const NavMeshData>> read =
        NavMeshBake::Decode(c.bytes, c.scene, c.input);
    // The pointer is looked at only after the read has succeeded, because a failed result holds
    // none.
    EXPECT_EQ(read && *read != nullptr, c.mesh) << c.name;
    // A file made from this version of the scene reads, with or without a mesh for the input.
    EXPECT_EQ(read.ok(), c.sceneMatches) << c.name;
    // Compared in full, not by part: a read that yields no mesh for the input must leave the error
    // empty as well.
    EXPECT_EQ(read.error(), c.error) << c.name;
  }
  const Result<std::shared_ptr<const NavMeshData>> read = NavMeshBake::Decode(file, scene, made);
  ASSERT_TRUE(read && *read);
  EXPECT_EQ((*read)->PolygonCount(), (*built)->PolygonCount());
  EXPECT_EQ(NavMeshBake::FileFor("assets/scenes/Level1.json"), "assets/scenes/Level1.nav");
}

}  // namespace
}  // namespace engine
