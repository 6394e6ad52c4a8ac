#pragma once
// Bakes a scene's navigation mesh beside it (engine/nav/nav_mesh_bake.h): what the level
// generators run after writing a scene, so the level starts without building its mesh.
#include <string>

namespace tools {

// Loads the scene file as the game does (every game component registered), builds the mesh of
// its floors and obstacles as they stand once the scene has started, and writes SCENE.nav
// beside it. The one error line, or empty when written. Resets the current runtime.
std::string BakeNavMesh(const std::string& sceneFile);

}  // namespace tools
