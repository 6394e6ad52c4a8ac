#pragma once
// The calls into nav_bridge.js, the browser's navigation backend (linked with --js-library).
// Handles are small positive integers; 0 is none. Vectors are float triples. Only engine/nav/web
// includes this header.
extern "C" {
int if_nav_build(const float* vertices, int vertexCount, const int* triangles, int triangleCount,
                 const float* obstacles, int obstacleCount, const float* params, const int* grid,
                 const float* shape, int* polygonCount, char* error, int errorSize);
int if_nav_load(const unsigned char* bytes, int size, char* error, int errorSize);
void if_nav_free_mesh(int mesh);
int if_nav_nearest(int mesh, const float* position, const float* extents, float* out);
int if_nav_find_path(int mesh, const float* from, const float* to, const float* extents,
                     int maxPolys, float* out, int maxPoints);

int if_nav_crowd_create(int mesh, int maxAgents, float maxAgentRadius);
void if_nav_crowd_free(int crowd);
int if_nav_crowd_add(int crowd, const float* position, const float* params);
void if_nav_crowd_remove(int crowd, int agent);
void if_nav_crowd_set_params(int crowd, int agent, const float* params);
int if_nav_crowd_request(int crowd, int agent, const float* target, const float* extents);
void if_nav_crowd_stop(int crowd, int agent, int resetTarget);
void if_nav_crowd_teleport(int crowd, int agent, const float* position);
void if_nav_crowd_update(int crowd, float dt);
void if_nav_crowd_agent(int crowd, int agent, float* out);
void if_nav_crowd_set_horizon(int crowd, float seconds);
float if_nav_crowd_horizon(int crowd);
}

namespace engine {

// The mesh behind NavMeshData in the browser: a handle into the bridge's table.
struct WebNavMesh {
  int handle = 0;
  ~WebNavMesh() {
    if (handle) if_nav_free_mesh(handle);
  }
};

}  // namespace engine
