#include "engine/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_agent_rules.h"

namespace engine {
namespace {

struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

using nav_rules::IsWalking;
using nav_rules::Motion;

struct AgentRecord : nav_rules::AgentState {
  dtPolyRef destinationRef = 0;
  dtPathQueueRef request = DT_PATHQ_INVALID;
  bool truncated = false;  // the path was cut to the corridor size; plan on at its end
};

// How close to the end of a cut path the rest of it is planned.
constexpr float kReplanDistance = 3.0f;

glm::vec3 ToVec(const float* v) {
  return {v[0], v[1], v[2]};
}

dtCrowdAgentParams ToDetour(const NavAgentParams& p, bool halted) {
  const nav_rules::ClampedParams c = nav_rules::Clamp(p, halted);
  dtCrowdAgentParams d{};
  d.radius = c.radius;
  d.height = c.height;
  d.maxAcceleration = c.acceleration;
  d.maxSpeed = c.speed;
  d.collisionQueryRange = d.radius * 12.0f;
  d.pathOptimizationRange = d.radius * 30.0f;
  d.separationWeight = 2.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                  DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

// Zeroes every velocity the crowd integrates, so a stopped agent reads exactly zero.
void ClearVelocity(dtCrowdAgent& agent) {
  dtVset(agent.vel, 0, 0, 0);
  dtVset(agent.nvel, 0, 0, 0);
  dtVset(agent.dvel, 0, 0, 0);
}

// Path length from the agent to its corridor target through the corners the crowd found.
float CornerDistance(const dtCrowdAgent& agent) {
  if (agent.ncorners == 0) return dtVdist(agent.npos, agent.targetPos);
  float distance = dtVdist(agent.npos, &agent.cornerVerts[0]);
  for (int i = 1; i < agent.ncorners; ++i)
    distance += dtVdist(&agent.cornerVerts[(i - 1) * 3], &agent.cornerVerts[i * 3]);
  const int last = agent.ncorners - 1;
  if (!(agent.cornerFlags[last] & DT_STRAIGHTPATH_END))
    distance += dtVdist(&agent.cornerVerts[last * 3], agent.targetPos);
  return distance;
}

}  // namespace

struct NavCrowd::Impl {
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtPathQueue queue;
  NavCrowdSettings settings;
  std::vector<AgentRecord> agents;
  std::vector<NavAgentId> activeIds;  // the active agents' ids, ascending (the update's order)
  std::vector<dtPolyRef> pathBuffer = std::vector<dtPolyRef>(kMaxPathPolys);
  int agentCount = 0;

  dtNavMeshQuery& Query() const { return *const_cast<dtNavMeshQuery*>(crowd->getNavMeshQuery()); }
  const dtQueryFilter& Filter() const { return *crowd->getFilter(0); }
  dtCrowdAgent& Agent(NavAgentId id) { return *crowd->getEditableAgent(id); }

  dtPolyRef Nearest(const glm::vec3& position, const float* extents, glm::vec3& nearest) const {
    dtPolyRef ref = 0;
    Query().findNearestPoly(&position.x, extents, &Filter(), &ref, &nearest.x);
    // Detour tests polygon bounds against the box, so the point it finds can lie outside it.
    for (int axis = 0; axis < 3; ++axis)
      if (std::abs(nearest[axis] - position[axis]) > extents[axis]) return 0;
    return ref;
  }

  void Submit(NavAgentId id);
  void CollectPath(NavAgentId id);
  bool ApplyPath(NavAgentId id, const dtPolyRef* path, int count, bool partial);
  void Stop(NavAgentId id, Motion motion);
  void AfterMove(NavAgentId id, float dt);
};

void NavCrowd::Impl::Submit(NavAgentId id) {
  AgentRecord& rec = agents[id];
  dtCrowdAgent& agent = Agent(id);
  rec.request = queue.request(agent.corridor.getFirstPoly(), rec.destinationRef, agent.npos,
                              &rec.destination.x, &Filter());
}

void NavCrowd::Impl::CollectPath(NavAgentId id) {
  AgentRecord& rec = agents[id];
  const dtStatus status = queue.getRequestStatus(rec.request);
  if (dtStatusInProgress(status)) return;
  int count = 0;
  const dtStatus result = dtStatusSucceed(status)
                              ? queue.getPathResult(rec.request, pathBuffer.data(), &count,
                                                    static_cast<int>(pathBuffer.size()))
                              : status;
  rec.request = DT_PATHQ_INVALID;
  if (dtStatusFailed(result) || count == 0) {
    Stop(id, Motion::Failed);
    return;
  }
  if (!ApplyPath(id, pathBuffer.data(), count, dtStatusDetail(result, DT_PARTIAL_RESULT)))
    Submit(id);  // the agent left the path's first polygon meanwhile: plan again from here
}

bool NavCrowd::Impl::ApplyPath(NavAgentId id, const dtPolyRef* path, int count, bool partial) {
  AgentRecord& rec = agents[id];
  dtCrowdAgent& agent = Agent(id);
  const dtPolyRef current = agent.corridor.getFirstPoly();
  const dtPolyRef* begin = std::find(path, path + count, current);
  if (begin == path + count) return false;
  count -= static_cast<int>(begin - path);
  // Longer than an agent's corridor: walk the first stretch, then plan on from its end.
  rec.truncated = count >= kCrowdCorridorPolys;
  if (rec.truncated) count = kCrowdCorridorPolys - 1;

  const dtPolyRef last = begin[count - 1];
  glm::vec3 target = rec.destination;
  if (last != rec.destinationRef) {
    // Unreachable destination (or a cut path): walk to the closest point of the last polygon.
    partial = true;
    glm::vec3 closest(0.0f);
    if (dtStatusSucceed(Query().closestPointOnPoly(last, &rec.destination.x, &closest.x, nullptr)))
      target = closest;
  }
  agent.corridor.setCorridor(&target.x, begin, count);
  agent.boundary.reset();
  agent.partial = partial;
  agent.targetRef = last;  // the reachable end, so the crowd does not keep re-planning
  dtVcopy(agent.targetPos, &target.x);
  agent.targetPathqRef = DT_PATHQ_INVALID;
  agent.targetReplan = false;
  agent.targetReplanTime = 0.0f;
  agent.targetState = DT_CROWDAGENT_TARGET_VALID;
  rec.motion = Motion::Moving;
  return true;
}

void NavCrowd::Impl::Stop(NavAgentId id, Motion motion) {
  crowd->resetMoveTarget(id);
  ClearVelocity(Agent(id));
  agents[id].motion = motion;
  agents[id].request = DT_PATHQ_INVALID;
}

void NavCrowd::Impl::AfterMove(NavAgentId id, float dt) {
  AgentRecord& rec = agents[id];
  dtCrowdAgent& agent = Agent(id);
  if (rec.motion == Motion::Moving) {
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
      Stop(id, Motion::Failed);
    } else if (agent.targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float left = CornerDistance(agent);
      if (rec.truncated && left <= kReplanDistance) {
        // Near the end of a cut path: plan the rest while still walking.
        rec.truncated = false;
        rec.motion = Motion::Pending;
        Submit(id);
      } else if (!rec.truncated &&
                 left <= std::max(rec.params.stoppingDistance, kArrivalTolerance)) {
        Stop(id, Motion::Arrived);
      }
    }
  }
  if (!IsWalking(rec)) {
    ClearVelocity(agent);
    return;
  }
  nav_rules::TurnToward(rec, ToVec(agent.vel), dt);
}

NavCrowd::NavCrowd(std::shared_ptr<const NavMeshData> mesh, std::unique_ptr<Impl> impl)
    : mesh_(std::move(mesh)), impl_(std::move(impl)) {}

NavCrowd::~NavCrowd() = default;

Result<std::unique_ptr<NavCrowd>> NavCrowd::Create(std::shared_ptr<const NavMeshData> mesh,
                                                   const NavCrowdSettings& settings) {
  if (Status checked = nav_rules::CheckCrowdSettings(mesh != nullptr, settings); !checked)
    return Fail(checked.error());
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->crowd.reset(dtAllocCrowd());
  // Detour takes a mutable mesh but never changes a mesh it only navigates.
  dtNavMesh* navMesh = mesh->Internal().mesh.get();
  if (!impl->crowd || !impl->crowd->init(settings.maxAgents, settings.maxAgentRadius, navMesh) ||
      !impl->queue.init(kMaxPathPolys, kMaxSearchNodes, navMesh)) {
    return Fail("crowd init failed (out of memory?)");
  }
  impl->crowd->getEditableFilter(0)->setIncludeFlags(kWalkablePolyFlag);
  impl->agents.resize(static_cast<std::size_t>(settings.maxAgents));
  std::unique_ptr<NavCrowd> crowd(new NavCrowd(std::move(mesh), std::move(impl)));
  crowd->SetAvoidancePredictionTime(settings.avoidancePredictionTime);
  crowd->SetPathfindingIterationsPerFrame(settings.pathfindingIterationsPerFrame);
  return crowd;
}

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params,
                              float yawDegrees) {
  glm::vec3 nearest(0.0f);
  if (impl_->Nearest(position, impl_->crowd->getQueryHalfExtents(), nearest) == 0)
    return kInvalidNavAgent;
  const dtCrowdAgentParams detourParams = ToDetour(params, false);
  const int slot = impl_->crowd->addAgent(&nearest.x, &detourParams);
  if (slot < 0) return kInvalidNavAgent;
  AgentRecord& rec = impl_->agents[static_cast<std::size_t>(slot)];
  rec = AgentRecord{};
  rec.active = true;
  rec.params = params;
  rec.destination = nearest;
  rec.yaw = yawDegrees;
  ++impl_->agentCount;
  auto& ids = impl_->activeIds;
  ids.insert(std::lower_bound(ids.begin(), ids.end(), slot), slot);
  return slot;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  if (!IsValid(id)) return;
  impl_->crowd->removeAgent(id);
  impl_->agents[id] = AgentRecord{};
  --impl_->agentCount;
  auto& ids = impl_->activeIds;
  ids.erase(std::lower_bound(ids.begin(), ids.end(), id));
}

const nav_rules::AgentState* NavCrowd::Record(NavAgentId id) const {
  if (id < 0 || id >= static_cast<NavAgentId>(impl_->agents.size())) return nullptr;
  const AgentRecord& rec = impl_->agents[id];
  return rec.active ? &rec : nullptr;
}

int NavCrowd::AgentCount() const {
  return impl_->agentCount;
}

int NavCrowd::Capacity() const {
  return static_cast<int>(impl_->agents.size());
}

void NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
  if (!IsValid(id)) return;
  impl_->agents[id].params = params;
  const dtCrowdAgentParams detourParams = ToDetour(params, impl_->agents[id].halted);
  impl_->crowd->updateAgentParameters(id, &detourParams);
}

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& target) {
  if (!IsValid(id)) return false;
  glm::vec3 nearest(0.0f);
  const glm::vec3& e = impl_->settings.destinationSearchExtents;
  const float extents[3] = {e.x, e.y, e.z};
  const dtPolyRef ref = impl_->Nearest(target, extents, nearest);
  if (ref == 0) return false;
  AgentRecord& rec = impl_->agents[id];
  rec.destination = nearest;
  rec.destinationRef = ref;
  rec.motion = Motion::Pending;
  impl_->Submit(id);  // a full queue leaves it unsubmitted; Update retries
  return true;
}

void NavCrowd::ResetPath(NavAgentId id) {
  if (!IsValid(id)) return;
  impl_->Stop(id, Motion::Idle);
  impl_->agents[id].destination = Position(id);
}

bool NavCrowd::Warp(NavAgentId id, const glm::vec3& position) {
  if (!IsValid(id)) return false;
  glm::vec3 nearest(0.0f);
  const dtPolyRef ref = impl_->Nearest(position, impl_->crowd->getQueryHalfExtents(), nearest);
  if (ref == 0) return false;
  dtCrowdAgent& agent = impl_->Agent(id);
  agent.corridor.reset(ref, &nearest.x);
  agent.boundary.reset();
  agent.partial = false;
  agent.topologyOptTime = 0.0f;
  agent.ncorners = 0;
  agent.nneis = 0;
  agent.state = DT_CROWDAGENT_STATE_WALKING;
  dtVcopy(agent.npos, &nearest.x);
  impl_->Stop(id, Motion::Idle);
  impl_->agents[id].destination = nearest;
  return true;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  if (!IsValid(id) || impl_->agents[id].halted == stopped) return;
  AgentRecord& rec = impl_->agents[id];
  rec.halted = stopped;
  const dtCrowdAgentParams detourParams = ToDetour(rec.params, stopped);
  impl_->crowd->updateAgentParameters(id, &detourParams);
  if (stopped) ClearVelocity(impl_->Agent(id));
}

void NavCrowd::Update(float dt) {
  if (!(dt > 0.0f)) return;
  // Only the active agents, in id order (nothing here adds or removes one).
  const std::vector<NavAgentId>& ids = impl_->activeIds;
  for (NavAgentId id : ids) {
    const AgentRecord& rec = impl_->agents[id];
    if (rec.motion == Motion::Pending && rec.request == DT_PATHQ_INVALID) impl_->Submit(id);
  }
  impl_->queue.update(PathfindingIterationsPerFrame());
  for (NavAgentId id : ids) {
    const AgentRecord& rec = impl_->agents[id];
    if (rec.motion == Motion::Pending && rec.request != DT_PATHQ_INVALID) impl_->CollectPath(id);
  }
  impl_->crowd->update(dt, nullptr);
  for (NavAgentId id : ids) impl_->AfterMove(id, dt);
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  return IsValid(id) ? ToVec(impl_->crowd->getAgent(id)->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  if (!IsValid(id)) return glm::vec3(0.0f);
  const AgentRecord& rec = impl_->agents[id];
  if (!IsWalking(rec)) return glm::vec3(0.0f);
  return ToVec(impl_->crowd->getAgent(id)->vel);
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  if (!IsValid(id)) return 0.0f;
  const AgentRecord& rec = impl_->agents[id];
  const dtCrowdAgent& agent = *impl_->crowd->getAgent(id);
  switch (rec.motion) {
    case Motion::Idle:
      return 0.0f;
    case Motion::Moving:
      return CornerDistance(agent);
    default:
      return dtVdist(agent.npos, &rec.destination.x);
  }
}

void NavCrowd::SetAvoidancePredictionTime(float seconds) {
  const float horizon =
      std::isfinite(seconds) ? std::max(seconds, kMinAvoidanceHorizon) : kMinAvoidanceHorizon;
  for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) {
    dtObstacleAvoidanceParams params = *impl_->crowd->getObstacleAvoidanceParams(i);
    params.horizTime = horizon;
    impl_->crowd->setObstacleAvoidanceParams(i, &params);
  }
}

float NavCrowd::AvoidancePredictionTime() const {
  return impl_->crowd->getObstacleAvoidanceParams(0)->horizTime;
}

void NavCrowd::SetPathfindingIterationsPerFrame(int iterations) {
  impl_->settings.pathfindingIterationsPerFrame = std::max(iterations, 1);
}

int NavCrowd::PathfindingIterationsPerFrame() const {
  return impl_->settings.pathfindingIterationsPerFrame;
}

}  // namespace engine
