#pragma once
// A crowd of agents walking one navigation mesh: steering, local avoidance between agents, and
// path requests spread over frames by a path queue. On the desktop paths are planned by the
// crowd's own queue so that the game's "path-finding iterations per frame" setting really bounds
// the work per update; the avoidance prediction time is the avoidance horizon. The agent table
// and the rules below are the same on every backend (nav_crowd.cpp); what moves the agents is
// the backend's (nav_crowd_backend.h).
//
// Arrival: an agent whose remaining path distance drops to its stopping distance (at least
// kArrivalTolerance) stops: its path is dropped and its velocity reads zero from then on.
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <string>

#include "engine/nav/nav_mesh_data.h"

namespace engine {

// Per-agent movement settings, as the agent component exposes them.
struct NavAgentParams {
  float speed = 3.5f;           // top speed, units per second
  float acceleration = 8.0f;    // units per second squared
  float angularSpeed = 120.0f;  // turning of the facing, degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;

  friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

using NavAgentId = std::int32_t;
inline constexpr NavAgentId kInvalidNavAgent = -1;

struct NavCrowdSettings {
  int maxAgents = 128;
  // Largest agent radius; sizes the neighbour search and the placement tolerance.
  float maxAgentRadius = 1.0f;
  float avoidancePredictionTime = 2.0f;
  int pathfindingIterationsPerFrame = 100;
  // How far from a destination the crowd looks for the nearest mesh point (half sizes).
  glm::vec3 destinationSearchExtents{10.0f, 4.0f, 10.0f};
};

class NavCrowd {
 public:
  // Distance under which an agent counts as arrived even with a stopping distance of 0 (the
  // steering slows down near the goal and would otherwise creep for ever).
  static constexpr float kArrivalTolerance = 0.05f;
  // Smallest avoidance horizon accepted; zero would divide by zero inside the avoidance.
  static constexpr float kMinAvoidanceHorizon = 0.001f;

  // Makes a crowd over the mesh (kept alive by the crowd). Fails on bad settings.
  static Result<std::unique_ptr<NavCrowd>> Create(std::shared_ptr<const NavMeshData> mesh,
                                                  const NavCrowdSettings& settings);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Adds an agent at the mesh point nearest to position (within the placement tolerance).
  // Returns kInvalidNavAgent when the point is off the mesh or the crowd is full. O(1) plus a
  // nearest-polygon query. Not during Update.
  NavAgentId AddAgent(const glm::vec3& position, const NavAgentParams& params,
                      float yawDegrees = 0.0f);
  // Removes an agent; unknown ids are ignored. Not during Update.
  void RemoveAgent(NavAgentId id);
  // True for an id returned by AddAgent and not removed since.
  bool IsValid(NavAgentId id) const;
  // Number of agents in the crowd.
  int AgentCount() const;
  // Number of agents the crowd can hold (its settings' maxAgents). O(1).
  int Capacity() const;

  // Changes an agent's movement settings; takes effect at the next Update.
  void SetParams(NavAgentId id, const NavAgentParams& params);
  // The agent's movement settings (defaults for an invalid id).
  NavAgentParams Params(NavAgentId id) const;

  // Starts a path to the mesh point nearest to target; false (nothing changes) when there is
  // none within destinationSearchExtents. The path is planned during the following Updates.
  bool SetDestination(NavAgentId id, const glm::vec3& target);
  // Drops the destination and path; the agent comes to rest.
  void ResetPath(NavAgentId id);
  // Moves the agent to the mesh point nearest to position at once, dropping its path and
  // velocity; false when that point is off the mesh.
  bool Warp(NavAgentId id, const glm::vec3& position);
  // Halts (true) or resumes (false) the agent on its current path. A halted agent keeps its
  // destination and has zero velocity.
  void SetStopped(NavAgentId id, bool stopped);
  bool IsStopped(NavAgentId id) const;

  // Advances path planning and movement by dt seconds (nothing moves for dt <= 0). Cost grows
  // with agents and their neighbours; path work is capped by the iterations setting.
  void Update(float dt);

  // Where the agent stands on the mesh (origin for an invalid id).
  glm::vec3 Position(NavAgentId id) const;
  // Current velocity; exactly zero when arrived, halted or without a destination.
  glm::vec3 Velocity(NavAgentId id) const;
  // Facing about the y axis in degrees (0 looks along +z, 90 along +x); turns toward the
  // direction of travel at the agent's angular speed.
  float Yaw(NavAgentId id) const;
  // The snapped destination last set (the agent's position when none was set).
  glm::vec3 Destination(NavAgentId id) const;
  // Distance along the path to its end; straight-line distance while the path is pending,
  // 0 without a destination.
  float RemainingDistance(NavAgentId id) const;
  // True while the path to a new destination is still being planned.
  bool PathPending(NavAgentId id) const;
  // True while the agent has a planned path it is walking (not yet arrived).
  bool HasPath(NavAgentId id) const;
  // True once the agent came within its stopping distance of its last destination.
  bool HasArrived(NavAgentId id) const;
  // True when the last path request failed (destination unreachable from here).
  bool PathFailed(NavAgentId id) const;

  // The two global settings, applied to this crowd.
  void SetAvoidancePredictionTime(float seconds);
  float AvoidancePredictionTime() const;
  void SetPathfindingIterationsPerFrame(int iterations);
  int PathfindingIterationsPerFrame() const;

  const NavMeshData& Mesh() const { return *mesh_; }

 private:
  struct Impl;
  NavCrowd(std::shared_ptr<const NavMeshData> mesh, std::unique_ptr<Impl> impl);

  std::shared_ptr<const NavMeshData> mesh_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
