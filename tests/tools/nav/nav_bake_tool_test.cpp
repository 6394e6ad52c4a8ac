// Navigation meshes baked beside their scenes: a level opens on its baked mesh, which walks the
// same paths as a mesh built on the spot; a mesh made for another version of its scene, or a
// damaged one, is reported in one line and never used; the shipped levels carry current ones.
#include "tools/nav/nav_bake_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/nav/navigation_world.h"
#include "game/game_setup.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes can be read back on the
// next line.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Works on a private copy of a small scene, so a test may rewrite the scene or its mesh without
// touching the source tree.
class NavBakeToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LogStream::SetConsoleEnabled(false);
    fs::copy_file(IF_TEST_DIR "/engine/nav/nav_level.json", scene_);
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::LogStream::SetConsoleEnabled(true);
  }

  // Opens the scene in a fresh runtime; the path from the worker's start round the machine.
  std::vector<glm::vec3> OpenAndFindPath(bool useBaked = true) {
    // The order matters: the reset comes first because the world is a service of the runtime, and
    // the baked switch must be set before the load that picks the mesh.
    game::RegisterGameComponents();
    engine::Runtime::Reset();
    auto& world = engine::Runtime::Instance().GetService<engine::NavigationWorld>();
    world.UseBakedMeshes(useBaked);
    auto loaded = engine::Scenes().LoadScene(scene_.string());
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and the missing mesh below gives an empty path.
    EXPECT_TRUE(loaded) << loaded.error();
    const engine::NavMeshData* mesh = world.Mesh();
    if (!mesh) return {};
    return mesh->FindPath({-6, 0, 0}, {6, 0, 0});
  }
  engine::NavigationWorld& World() {
    return engine::Runtime::Instance().GetService<engine::NavigationWorld>();
  }
  std::vector<std::string> Errors() const { return log_.Messages(engine::LogType::Error); }

  // Declared first because the two paths are initialised from it; being destroyed last, it removes
  // the folder after the recorder is gone.
  testing_support::ScratchFolder scratch_{"if_nav_bake"};
  fs::path scene_ = scratch_.path() / "Floor.json";
  fs::path nav_ = scratch_.path() / "Floor.nav";
  testing_support::LogRecorder log_;
};

TEST_F(NavBakeToolTest, ASceneOpensOnItsBakedMeshWhichWalksAsABuiltOne) {
  ASSERT_EQ(tools::BakeNavMesh(scene_.string()), "");
  ASSERT_TRUE(fs::is_regular_file(nav_));
  const std::vector<glm::vec3> baked = OpenAndFindPath();
  EXPECT_TRUE(World().MeshWasBaked());
  const std::vector<glm::vec3> built = OpenAndFindPath(false);
  EXPECT_FALSE(World().MeshWasBaked());
  // Two points would do for a straight walk. Asking for three keeps the comparison below from
  // passing on two empty or trivial paths.
  ASSERT_GE(built.size(), 3u) << "the path goes round the machine";
  EXPECT_EQ(baked, built);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(NavBakeToolTest, AStaleOrDamagedMeshIsReportedOnceAndNeverUsed) {
  ASSERT_EQ(tools::BakeNavMesh(scene_.string()), "");
  const std::string good = ReadBytes(nav_);
  const std::string sceneText = ReadBytes(scene_);
  struct Case {
    const char* name;
    std::string scene;
    std::string nav;
    const char* why;
  };
  // The added space leaves the JSON's meaning alone, so the first case shows that staleness goes
  // by the scene's text, not its content.
  const Case cases[] = {
      {"the scene changed", sceneText + " ", good, "was made from another version of its scene"},
      {"cut short", sceneText, good.substr(0, good.size() / 2), "is truncated or damaged"},
      {"not a mesh", sceneText, "{}", "is not a baked navigation mesh"},
  };
  // Both files are rewritten each round, so no case inherits the damage of the one before.
  for (const Case& c : cases) {
    WriteBytes(scene_, c.scene);
    WriteBytes(nav_, c.nav);
    log_.Clear();
    EXPECT_GE(OpenAndFindPath().size(), 3u) << c.name << ": the level still walks";
    EXPECT_FALSE(World().MeshWasBaked()) << c.name;
    // Fatal, because the next check indexes the first error.
    ASSERT_EQ(Errors().size(), 1u) << c.name;
    EXPECT_EQ(Errors()[0],
              nav_.string() + ": " + c.why + "; it is not used (the level generators rebuild it)")
        << c.name;
  }
}

TEST_F(NavBakeToolTest, ASceneWithoutAFloorIsRefusedAndNothingIsWritten) {
  WriteBytes(scene_, R"({"objects": [{"name": "Nothing"}]})");
  EXPECT_EQ(tools::BakeNavMesh(scene_.string()),
            scene_.string() + ": the scene has no walkable surface");
  EXPECT_FALSE(fs::exists(nav_));
}

// Each shipped level opens on its baked mesh: a scene regenerated without its mesh fails here.
TEST_F(NavBakeToolTest, EveryShippedLevelOpensOnACurrentBakedMesh) {
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(IF_SOURCE_DIR "/assets/scenes")) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 matches only at the start of the name: "Level1.json" is opened, while
    // "Level1.nav" falls to the extension check.
    if (name.rfind("Level", 0) != 0 || entry.path().extension() != ".json") continue;
    ++levels;
    game::RegisterGameComponents();
    engine::Runtime::Reset();
    auto loaded = engine::Scenes().LoadScene(entry.path().string());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_TRUE(World().MeshWasBaked())
        << name << ": its navigation mesh is missing or stale; run tools/scenes/make_levels.py";
  }
  // Without a minimum, a folder with no matching scenes would pass with nothing checked.
  EXPECT_GE(levels, 3);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
