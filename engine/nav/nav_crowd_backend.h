#pragma once
// What a crowd backend does with its navigation library (private to engine/nav). NavCrowd keeps
// the agent table and applies the rules (nav_agent_rules.h); a backend only places, steers and
// reports agents by the slot its library gave them. The desktop backend drives Detour's crowd
// natively (nav_crowd_detour.cpp), the browser's reaches the library's wasm build through the
// bridge (web/nav_crowd_web.cpp).
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/nav_agent_rules.h"
#include "engine/nav/nav_crowd.h"

namespace engine::nav_rules {

// How an agent's new path stands after an update.
enum class PathReport {
  Planning,    // not planned yet (or the library says nothing new): nothing changes
  Walking,     // walking a planned path
  Replanning,  // near the end of a stretch of a long path: the rest is being planned
  Failed,      // no path to the destination
};

struct PathProgress {
  PathReport report = PathReport::Planning;
  float left = 0.0f;     // distance along the path to its end (Walking)
  bool ends = true;      // the path ends at the destination (false: a stretch of a longer one)
};

// Where an added agent stands, in the slot the library gave it (kInvalidNavAgent: not added).
struct PlacedAgent {
  NavAgentId slot = kInvalidNavAgent;
  glm::vec3 position{0.0f};
};

class CrowdBackend {
 public:
  virtual ~CrowdBackend() = default;

  // Adds an agent at the mesh point nearest to position (within the placement tolerance);
  // not added when that point is off the mesh or the crowd is full. O(1) plus a nearest-polygon
  // query.
  virtual PlacedAgent Add(const glm::vec3& position, const ClampedParams& params) = 0;
  // Takes the agent in `slot` out of the crowd. O(1).
  virtual void Remove(NavAgentId slot) = 0;
  // The agent's sizes, acceleration and top speed from now on. O(1).
  virtual void SetParams(NavAgentId slot, const ClampedParams& params) = 0;
  // Starts a path to the mesh point nearest to target within `extents` (half sizes); that
  // point, or nothing (and nothing changes) when there is none. O(nearest-polygon query).
  virtual std::optional<glm::vec3> RequestPath(NavAgentId slot, const glm::vec3& target,
                                               const glm::vec3& extents) = 0;
  // Drops the agent's path and zeroes its velocity. O(1).
  virtual void DropPath(NavAgentId slot) = 0;
  // Zeroes every velocity the crowd integrates for the agent. O(1).
  virtual void ClearVelocity(NavAgentId slot) = 0;
  // Moves the agent to the mesh point nearest to position at once (its path is dropped by the
  // caller); that point, or nothing when it is off the mesh. O(nearest-polygon query).
  virtual std::optional<glm::vec3> Teleport(NavAgentId slot, const glm::vec3& position) = 0;

  // Plans pending paths within `iterations` search steps (where the library lets the caller
  // bound them) and moves every agent by dt seconds; `slots` are the agents, ascending.
  virtual void Update(const std::vector<NavAgentId>& slots, float dt, int iterations) = 0;
  // How the agent's new or current path stands after Update. May start planning the rest of a
  // long path. O(corners).
  virtual PathProgress Progress(NavAgentId slot) = 0;

  virtual glm::vec3 Position(NavAgentId slot) const = 0;
  virtual glm::vec3 Velocity(NavAgentId slot) const = 0;
  // Distance along the planned path to its end. O(corners).
  virtual float PathLeft(NavAgentId slot) const = 0;

  // The avoidance horizon, in seconds (already clamped by the caller).
  virtual void SetHorizon(float seconds) = 0;
  virtual float Horizon() const = 0;
};

// The backend of this build over `mesh`, or null when its library cannot make the crowd.
std::unique_ptr<CrowdBackend> MakeCrowdBackend(const NavMeshData& mesh,
                                               const NavCrowdSettings& settings);

}  // namespace engine::nav_rules
