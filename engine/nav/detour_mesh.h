#pragma once
// Detour objects behind NavMeshData. Only engine/nav sources include this header, so Recast and
// Detour types stay out of every public header.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "engine/nav/nav_mesh_data.h"

namespace engine {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Every polygon the builder emits carries this flag; filters include it and nothing else.
inline constexpr unsigned short kWalkablePolyFlag = 1;
// Search nodes for the mesh's own queries and for crowd path queues.
inline constexpr int kMaxSearchNodes = 4096;
// Longest polygon corridor a path may have.
inline constexpr int kMaxPathPolys = 512;
// Each crowd agent's corridor holds fewer polygons than this (Detour sizes it at 256 and
// does not check the length it is given in release builds).
inline constexpr int kCrowdCorridorPolys = 256;

struct NavMeshData::Impl {
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
  dtQueryFilter filter;
};

}  // namespace engine
