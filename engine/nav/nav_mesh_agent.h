#pragma once
// A navigation agent: walks its object over the navigation mesh toward a destination. The
// navigation world moves the object's transform once per frame, after the Update hooks. An
// agent that cannot be put on the mesh logs one error line and stays where it is; moving its
// transform from game code puts it on the mesh again at the new place (a warp).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_crowd.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  // Editor-set settings; changes reach the crowd at the next agent update.
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height);
  }

  // Starts a path to the mesh point nearest to target (planned over the next frames). False
  // when the agent is not on the mesh or no mesh point is near the target. Before the mesh
  // exists the destination is kept and used once the agent is placed.
  bool SetDestination(const glm::vec3& target);
  // The snapped destination (the agent's position without one).
  glm::vec3 destination() const;
  // Drops the destination; the agent comes to rest.
  void ResetPath();
  // Puts the agent at the mesh point nearest to position, dropping its path; false when that
  // point is off the mesh.
  bool Warp(const glm::vec3& position);

  // Current velocity; zero when arrived or without a destination.
  glm::vec3 velocity() const;
  // Path distance left to the destination (0 without one).
  float remainingDistance() const;
  // True while the path to a new destination is being planned.
  bool pathPending() const;
  // True while the agent walks a planned path.
  bool hasPath() const;
  // True when the agent stands on the mesh and takes part in the crowd.
  bool isOnNavMesh() const;

  // The agent's id in the navigation world's crowd; kInvalidNavAgent when not on the mesh.
  NavAgentId crowdId() const { return crowdId_; }
  // The crowd settings of this agent's current fields.
  NavAgentParams Params() const;

  // Joins the navigation world's crowd (placed at once when the mesh is current).
  void OnEnable() override;
  // Leaves the crowd; the object stays where it is.
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class NavigationWorld;

  NavCrowd* PlacedCrowd() const;

  NavAgentId crowdId_ = kInvalidNavAgent;
  bool placementFailed_ = false;
  bool wantsDestination_ = false;  // re-sent after a rebuild or a transform move
  glm::vec3 wantedDestination_{0.0f};
  glm::vec3 writtenPosition_{0.0f};
  float writtenYaw_ = 0.0f;
  NavAgentParams appliedParams_;
};

}  // namespace engine
