/*
 * Passes one agent's movement calls on to the navigation world's crowd. A destination set while
 * the agent has no place there is only remembered and reported back. Once PlacedCrowd finds a
 * crowd that knows the id, calls and questions go to that crowd instead. Enabling the component
 * adds it to the world, disabling removes it.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/navigation_world.h"

namespace engine {

// Looks the crowd up afresh on each call and asks it about the id, so an id the crowd does not
// know counts as not placed. Callers must handle null.
NavCrowd* NavMeshAgent::PlacedCrowd() const {
  if (crowdId_ == kInvalidNavAgent) return nullptr;
  NavigationWorld* world = Runtime::Instance().FindService<NavigationWorld>();
  NavCrowd* crowd = world ? world->Crowd() : nullptr;
  return crowd && crowd->IsValid(crowdId_) ? crowd : nullptr;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (placementFailed_) return false;
  NavCrowd* crowd = PlacedCrowd();
  if (!crowd) {
    if (!isActiveAndEnabled()) return false;
    wantedDestination_ = target;  // not placed yet: the world sends it once it places us
    wantsDestination_ = true;
    return true;
  }
  // A refusal leaves the destination remembered earlier as it was.
  if (!crowd->SetDestination(crowdId_, target)) return false;
  wantedDestination_ = target;
  wantsDestination_ = true;
  return true;
}

glm::vec3 NavMeshAgent::destination() const {
  if (NavCrowd* crowd = PlacedCrowd()) return crowd->Destination(crowdId_);
  return wantsDestination_ ? wantedDestination_ : transform()->position();
}

void NavMeshAgent::ResetPath() {
  wantsDestination_ = false;
  if (NavCrowd* crowd = PlacedCrowd()) crowd->ResetPath(crowdId_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  NavigationWorld& world = Runtime::Instance().GetService<NavigationWorld>();
  return world.WarpAgent(this, position);
}

glm::vec3 NavMeshAgent::velocity() const {
  NavCrowd* crowd = PlacedCrowd();
  return crowd ? crowd->Velocity(crowdId_) : glm::vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* crowd = PlacedCrowd();
  return crowd ? crowd->RemainingDistance(crowdId_) : 0.0f;
}

bool NavMeshAgent::pathPending() const {
  NavCrowd* crowd = PlacedCrowd();
  // A remembered destination counts as pending before placement, so a caller waiting for its path
  // does not take the agent for idle.
  if (!crowd) return wantsDestination_ && !placementFailed_;
  return crowd->PathPending(crowdId_);
}

bool NavMeshAgent::hasPath() const {
  NavCrowd* crowd = PlacedCrowd();
  return crowd && crowd->HasPath(crowdId_);
}

bool NavMeshAgent::isOnNavMesh() const {
  return PlacedCrowd() != nullptr;
}

NavAgentParams NavMeshAgent::Params() const {
  // Filled by position, so this order must follow the fields of NavAgentParams.
  return NavAgentParams{speed, acceleration, angularSpeed, stoppingDistance, radius, height};
}

void NavMeshAgent::OnEnable() {
  Runtime::Instance().GetService<NavigationWorld>().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (auto* world = Runtime::Instance().FindService<NavigationWorld>()) world->RemoveAgent(this);
}

}  // namespace engine
