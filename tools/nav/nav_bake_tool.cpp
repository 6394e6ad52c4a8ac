/*
 * Runs a scene in the global runtime far enough to collect its walkable geometry, builds a
 * navigation mesh from that, and stores the encoded mesh under a name derived from the scene path.
 * BakeNavMesh prepares and resets the runtime around Bake, which does the work and answers with an
 * error text, empty on success. The encoding carries two digests with the mesh, one of the scene
 * file's bytes and one of the build input.
 */
#include "tools/nav/nav_bake_tool.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_mesh_bake.h"
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/navigation_world.h"
#include "engine/system/files.h"
#include "game/game_setup.h"

namespace tools {
namespace {

std::string Bake(const std::string& sceneFile) {
  engine::Runtime& rt = engine::Runtime::Instance();
  engine::NavigationWorld& world = rt.GetService<engine::NavigationWorld>();
  world.UseBakedMeshes(false);  // never build from the file being replaced
  engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene(sceneFile);
  if (!loaded) return loaded.error();
  // The input the level's first mesh is made from: the registered floors and obstacles once
  // the scene's objects are live.
  std::optional<engine::NavMeshBuildInput> input = world.CurrentBuildInput();
  if (!input) return sceneFile + ": the scene has no walkable surface";
  engine::NavMeshBuild built = engine::NavMeshBuilder::Build(*input);
  if (!built) return sceneFile + ": the navigation mesh could not be built: " + built.error();
  // The scene is read again as raw bytes because the digest covers the file's content, not the
  // loaded objects.
  const engine::BoundedRead scene =
      engine::Files::ReadAtMost(sceneFile, engine::kMaxInputFileBytes);
  if (!scene.bytes) return sceneFile + ": cannot read the scene file";
  const std::string bytes =
      engine::NavMeshBake::Encode(**built, engine::NavMeshBake::SceneDigest(*scene.bytes),
                                  engine::NavMeshBake::InputDigest(*input));
  const std::string file = engine::NavMeshBake::FileFor(sceneFile);
  const engine::Status written = engine::Files::WriteAtomically(file, bytes);
  return written.ok() ? std::string() : file + ": " + written.error();
}

}  // namespace

std::string BakeNavMesh(const std::string& sceneFile) {
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  std::string error = Bake(sceneFile);
  // Bake returns early from several places, so the reset stands here, where it follows each of
  // those returns.
  engine::Runtime::Reset();
  return error;
}

}  // namespace tools
