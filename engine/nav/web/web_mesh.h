#pragma once
// NavMeshData's insides in the browser build (the desktop's are in detour_mesh.h).
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/web/nav_bridge.h"

namespace engine {

// Longest polygon corridor a path may have, as on the desktop.
inline constexpr int kWebMaxPathPolys = 512;

struct NavMeshData::Impl {
  WebNavMesh mesh;
};

}  // namespace engine
