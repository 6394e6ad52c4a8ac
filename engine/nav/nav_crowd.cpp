// The crowd both navigation backends share: the agent table, the questions its records answer,
// and the rules of walking (when a path counts as planned, failed or arrived; halting; turning).
// What moves the agents is the backend's (nav_crowd_backend.h).
#include "engine/nav/nav_crowd.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/nav/nav_agent_rules.h"
#include "engine/nav/nav_crowd_backend.h"

namespace engine {

using nav_rules::AgentState;
using nav_rules::Motion;

// A slot indexes `agents` here and the backend's own per-agent data alike. The table keeps its
// size after Create, and `active` and `activeIds` change together, in AddAgent and RemoveAgent.
struct NavCrowd::Impl {
  std::unique_ptr<nav_rules::CrowdBackend> backend;
  NavCrowdSettings settings;
  std::vector<AgentState> agents;     // by slot
  std::vector<NavAgentId> activeIds;  // the active agents' slots, ascending (the update's order)

  // Null for a negative id, one past the table or a free slot, which is how the public calls turn
  // away kInvalidNavAgent and removed ids. The id is the bare slot, so it means nothing after
  // RemoveAgent.
  AgentState* Find(NavAgentId id) {
    if (id < 0 || id >= static_cast<NavAgentId>(agents.size())) return nullptr;
    return agents[static_cast<std::size_t>(id)].active ? &agents[static_cast<std::size_t>(id)]
                                                       : nullptr;
  }
  // True when `id` names an agent in `motion`. O(1).
  bool InMotion(NavAgentId id, Motion motion) {
    const AgentState* rec = Find(id);
    return rec && rec->motion == motion;
  }
  void Stop(NavAgentId id, Motion motion) {
    backend->DropPath(id);
    agents[static_cast<std::size_t>(id)].motion = motion;
  }
  void AfterMove(NavAgentId id, float dt);
};

// Turns the backend's report into the agent's motion, then settles velocity and facing by the new
// motion. Halted agents pass through the switch too, so their path can still go from Pending to
// Moving while they stand.
void NavCrowd::Impl::AfterMove(NavAgentId id, float dt) {
  AgentState& rec = agents[static_cast<std::size_t>(id)];
  if (rec.motion == Motion::Pending || rec.motion == Motion::Moving) {
    const nav_rules::PathProgress progress = backend->Progress(id);
    switch (progress.report) {
      case nav_rules::PathReport::Failed:
        Stop(id, Motion::Failed);
        break;
      case nav_rules::PathReport::Replanning:
        // Pending still counts as walking, so the agent keeps its velocity and goes on turning
        // while the rest is planned.
        rec.motion = Motion::Pending;
        break;
      case nav_rules::PathReport::Walking:
        rec.motion = Motion::Moving;
        // The end of a mere stretch is no arrival, hence the check of `ends`. With a stopping
        // distance of 0 the agent arrives at 0.05 left, with 2 at 2.
        if (progress.ends &&
            progress.left <= std::max(rec.params.stoppingDistance, kArrivalTolerance))
          Stop(id, Motion::Arrived);
        break;
      case nav_rules::PathReport::Planning:
        break;
    }
  }
  if (!nav_rules::IsWalking(rec)) {
    backend->ClearVelocity(id);
    return;
  }
  nav_rules::TurnToward(rec, backend->Velocity(id), dt);
}

NavCrowd::NavCrowd(std::shared_ptr<const NavMeshData> mesh, std::unique_ptr<Impl> impl)
    : mesh_(std::move(mesh)), impl_(std::move(impl)) {}

// Defaulted here, where Impl is complete. Members go in reverse order of declaration, so the
// backend is destroyed before the crowd lets go of the mesh.
NavCrowd::~NavCrowd() = default;

Result<std::unique_ptr<NavCrowd>> NavCrowd::Create(std::shared_ptr<const NavMeshData> mesh,
                                                   const NavCrowdSettings& settings) {
  if (Status checked = nav_rules::CheckCrowdSettings(mesh != nullptr, settings); !checked)
    return Fail(checked.error());
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->backend = nav_rules::MakeCrowdBackend(*mesh, settings);
  if (!impl->backend) return Fail("crowd init failed (out of memory?)");
  impl->agents.resize(static_cast<std::size_t>(settings.maxAgents));
  std::unique_ptr<NavCrowd> crowd(new NavCrowd(std::move(mesh), std::move(impl)));
  // Passed through the setters so that values from the settings get the same lower limits as later
  // changes.
  crowd->SetAvoidancePredictionTime(settings.avoidancePredictionTime);
  crowd->SetPathfindingIterationsPerFrame(settings.pathfindingIterationsPerFrame);
  return crowd;
}

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params,
                              float yawDegrees) {
  // Only the backend gets clamped values; the record below keeps the params as given, and Params
  // returns them unchanged.
  const nav_rules::PlacedAgent placed = impl_->backend->Add(position, nav_rules::Clamp(params, false));
  const NavAgentId slot = placed.slot;
  if (slot < 0) return kInvalidNavAgent;
  if (slot >= Capacity()) {  // a library handing out more slots than it was asked for
    impl_->backend->Remove(slot);
    return kInvalidNavAgent;
  }
  AgentState& rec = impl_->agents[static_cast<std::size_t>(slot)];
  rec = AgentState{};
  rec.active = true;
  rec.params = params;
  rec.destination = placed.position;
  rec.yaw = yawDegrees;
  auto& ids = impl_->activeIds;
  // Inserted in order rather than appended, because a freed slot may come back: {0, 2} plus slot 1
  // gives {0, 1, 2}.
  ids.insert(std::lower_bound(ids.begin(), ids.end(), slot), slot);
  return slot;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  AgentState* rec = impl_->Find(id);
  if (!rec) return;
  impl_->backend->Remove(id);
  *rec = AgentState{};
  auto& ids = impl_->activeIds;
  // Find succeeded, so the id is in the list and lower_bound lands exactly on it; for an absent id
  // this would erase a neighbour.
  ids.erase(std::lower_bound(ids.begin(), ids.end(), id));
}

bool NavCrowd::IsValid(NavAgentId id) const {
  return impl_->Find(id) != nullptr;
}

int NavCrowd::AgentCount() const {
  return static_cast<int>(impl_->activeIds.size());
}

int NavCrowd::Capacity() const {
  return static_cast<int>(impl_->agents.size());
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  AgentState* rec = impl_->Find(id);
  if (!rec) return;
  rec->params = params;
  // A halted agent keeps top speed 0 here: a new speed of 5 is stored, but reaches the backend
  // only when SetStopped resumes it.
  impl_->backend->SetParams(id, nav_rules::Clamp(params, rec->halted));
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
  const AgentState* rec = impl_->Find(id);
  return rec ? rec->params : NavAgentParams{};
}

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& target) {
  AgentState* rec = impl_->Find(id);
  if (!rec) return false;
  // Asked before the record is touched, so a failed request leaves the old destination and motion.
  // The halt flag stays as well: a halted agent plans but does not set off.
  const std::optional<glm::vec3> snapped =
      impl_->backend->RequestPath(id, target, impl_->settings.destinationSearchExtents);
  if (!snapped) return false;
  rec->destination = *snapped;
  rec->motion = Motion::Pending;
  return true;
}

void NavCrowd::ResetPath(NavAgentId id) {
  AgentState* rec = impl_->Find(id);
  if (!rec) return;
  impl_->Stop(id, Motion::Idle);
  rec->destination = impl_->backend->Position(id);
}

bool NavCrowd::Warp(NavAgentId id, const glm::vec3& position) {
  AgentState* rec = impl_->Find(id);
  if (!rec) return false;
  // Teleport comes first, so a point off the mesh leaves the agent on its present path, which is
  // dropped only after the move succeeds.
  const std::optional<glm::vec3> at = impl_->backend->Teleport(id, position);
  if (!at) return false;
  impl_->Stop(id, Motion::Idle);
  rec->destination = *at;
  return true;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  AgentState* rec = impl_->Find(id);
  if (!rec || rec->halted == stopped) return;
  rec->halted = stopped;
  impl_->backend->SetParams(id, nav_rules::Clamp(rec->params, stopped));
  if (stopped) impl_->backend->ClearVelocity(id);
}

bool NavCrowd::IsStopped(NavAgentId id) const {
  const AgentState* rec = impl_->Find(id);
  return rec && rec->halted;
}

void NavCrowd::Update(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  // Nothing here adds or removes an agent, so the slots stay as they are through the update.
  const std::vector<NavAgentId>& ids = impl_->activeIds;
  impl_->backend->Update(ids, dt, impl_->settings.pathfindingIterationsPerFrame);
  for (NavAgentId id : ids) impl_->AfterMove(id, dt);
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  return IsValid(id) ? impl_->backend->Position(id) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  const AgentState* rec = impl_->Find(id);
  if (!rec || !nav_rules::IsWalking(*rec)) return glm::vec3(0.0f);
  return impl_->backend->Velocity(id);
}

float NavCrowd::Yaw(NavAgentId id) const {
  const AgentState* rec = impl_->Find(id);
  return rec ? rec->yaw : 0.0f;
}

glm::vec3 NavCrowd::Destination(NavAgentId id) const {
  const AgentState* rec = impl_->Find(id);
  return rec ? rec->destination : glm::vec3(0.0f);
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  const AgentState* rec = impl_->Find(id);
  if (!rec) return 0.0f;
  switch (rec->motion) {
    case Motion::Idle:
      return 0.0f;
    case Motion::Moving:
      return impl_->backend->PathLeft(id);
    // Pending, Arrived and Failed measure straight to the destination: from (0, 0, 0) to (3, 0, 4)
    // is 5, whatever the path's length.
    default:
      return glm::distance(impl_->backend->Position(id), rec->destination);
  }
}

bool NavCrowd::PathPending(NavAgentId id) const {
  return impl_->InMotion(id, Motion::Pending);
}

bool NavCrowd::HasPath(NavAgentId id) const {
  return impl_->InMotion(id, Motion::Moving);
}

bool NavCrowd::HasArrived(NavAgentId id) const {
  return impl_->InMotion(id, Motion::Arrived);
}

bool NavCrowd::PathFailed(NavAgentId id) const {
  return impl_->InMotion(id, Motion::Failed);
}

// NaN and infinities fall back to the minimum, as do zero and negative values: -1 gives 0.001, and
// so does infinity.
void NavCrowd::SetAvoidancePredictionTime(float seconds) {
  impl_->backend->SetHorizon(std::isfinite(seconds) ? std::max(seconds, kMinAvoidanceHorizon)
                                                    : kMinAvoidanceHorizon);
}

float NavCrowd::AvoidancePredictionTime() const {
  return impl_->backend->Horizon();
}

void NavCrowd::SetPathfindingIterationsPerFrame(int iterations) {
  // At least one step per update, so planning can still advance with a setting of 0 or less.
  impl_->settings.pathfindingIterationsPerFrame = std::max(iterations, 1);
}

int NavCrowd::PathfindingIterationsPerFrame() const {
  return impl_->settings.pathfindingIterationsPerFrame;
}

}  // namespace engine
