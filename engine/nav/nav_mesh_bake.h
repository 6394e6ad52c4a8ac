#pragma once
// Navigation meshes built ahead: the level generators build each scene's mesh and keep it beside
// the scene ("Level1.json" → "Level1.nav"), so a level starts without voxelising its floor.
//
// The file (little-endian): "IFNAVM01", the digest of the scene file it was built from, the
// digest of the build input (floor and obstacle boxes, agent shape, grid), the polygon count,
// the agent shape (radius, height, climb), the mesh bytes' length and the backend's mesh bytes.
// A file whose scene digest differs was made for another version of the scene and is never
// used; one whose input digest differs was made for other obstacles (a level whose save has
// opened more of it) and is left for a mesh built on the spot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/nav/nav_mesh_build_input.h"
#include "engine/nav/nav_mesh_data.h"

namespace engine {

class NavMeshBake {
 public:
  // The baked file of a scene file: its extension (".json") replaced by ".nav". O(path).
  static std::string FileFor(std::string_view sceneFile);
  // A digest of everything a mesh is built from. O(boxes).
  static std::uint64_t InputDigest(const NavMeshBuildInput& input);
  // A digest of a scene file's bytes. O(bytes).
  static std::uint64_t SceneDigest(std::string_view sceneBytes);
  // The file's bytes for a built mesh; empty where the backend hands out no mesh bytes.
  // O(mesh size).
  static std::string Encode(const NavMeshData& mesh, std::uint64_t sceneDigest,
                            std::uint64_t inputDigest);
  // Reads a baked file against the scene and input it should have been made from: its mesh, or
  // null when the file was made from this version of the scene but other obstacles (the mesh
  // is then built on the spot). Fails for a file of another scene or a damaged one. O(size).
  static Result<std::shared_ptr<const NavMeshData>> Decode(std::string_view bytes,
                                                           std::uint64_t sceneDigest,
                                                           std::uint64_t inputDigest);

  static constexpr std::string_view kMagic = "IFNAVM01";
};

}  // namespace engine
