// The crowd backend on the desktop: Detour's crowd steers and avoids, and paths are planned by
// the backend's own path queue, so the "path-finding iterations per frame" setting really bounds
// the planning per update. A path longer than an agent's corridor is walked in stretches: the
// rest is planned when the agent nears the end of the stretch it walks.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_crowd_backend.h"

namespace engine::nav_rules {
namespace {

struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// Where an agent's newest path request stands.
enum class PathPlan { None, Requested, Applied, Failed };

// What the backend keeps of one agent beside Detour's own.
struct DetourAgentPath {
  glm::vec3 destination{0.0f};
  dtPolyRef destinationRef = 0;
  dtPathQueueRef request = DT_PATHQ_INVALID;
  PathPlan plan = PathPlan::None;
  bool truncated = false;  // the path was cut to the corridor size; plan on at its end
};

// How close to the end of a cut path the rest of it is planned.
constexpr float kReplanDistance = 3.0f;

glm::vec3 DetourVec(const float* v) {
  return {v[0], v[1], v[2]};
}

dtCrowdAgentParams ToDetour(const ClampedParams& c) {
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

class DetourCrowdBackend final : public CrowdBackend {
 public:
  // False when Detour cannot make the crowd or its path queue.
  bool Init(const NavMeshData& mesh, const NavCrowdSettings& settings) {
    crowd_.reset(dtAllocCrowd());
    // Detour takes a mutable mesh but never changes a mesh it only navigates.
    dtNavMesh* navMesh = mesh.Internal().mesh.get();
    if (!crowd_ || !crowd_->init(settings.maxAgents, settings.maxAgentRadius, navMesh) ||
        !queue_.init(kMaxPathPolys, kMaxSearchNodes, navMesh))
      return false;
    crowd_->getEditableFilter(0)->setIncludeFlags(kWalkablePolyFlag);
    paths_.resize(static_cast<std::size_t>(settings.maxAgents));
    return true;
  }

  PlacedAgent Add(const glm::vec3& position, const ClampedParams& params) override {
    glm::vec3 nearest(0.0f);
    if (Nearest(position, DetourVec(crowd_->getQueryHalfExtents()), nearest) == 0) return {};
    const dtCrowdAgentParams detourParams = ToDetour(params);
    const int slot = crowd_->addAgent(&nearest.x, &detourParams);
    if (slot < 0) return {};
    paths_[static_cast<std::size_t>(slot)] = DetourAgentPath{};
    return {slot, nearest};
  }

  void Remove(NavAgentId slot) override {
    crowd_->removeAgent(slot);
    paths_[static_cast<std::size_t>(slot)] = DetourAgentPath{};
  }

  void SetParams(NavAgentId slot, const ClampedParams& params) override {
    const dtCrowdAgentParams detourParams = ToDetour(params);
    crowd_->updateAgentParameters(slot, &detourParams);
  }

  std::optional<glm::vec3> RequestPath(NavAgentId slot, const glm::vec3& target,
                                       const glm::vec3& extents) override {
    glm::vec3 nearest(0.0f);
    const dtPolyRef ref = Nearest(target, extents, nearest);
    if (ref == 0) return std::nullopt;
    DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
    path.destination = nearest;
    path.destinationRef = ref;
    path.plan = PathPlan::Requested;
    Submit(slot);  // a full queue leaves it unsubmitted; Update retries
    return nearest;
  }

  void DropPath(NavAgentId slot) override {
    crowd_->resetMoveTarget(slot);
    ClearVelocity(slot);
    DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
    path.request = DT_PATHQ_INVALID;
    path.plan = PathPlan::None;
  }

  void ClearVelocity(NavAgentId slot) override {
    dtCrowdAgent& agent = Agent(slot);
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
  }

  std::optional<glm::vec3> Teleport(NavAgentId slot, const glm::vec3& position) override {
    glm::vec3 nearest(0.0f);
    const dtPolyRef ref = Nearest(position, DetourVec(crowd_->getQueryHalfExtents()), nearest);
    if (ref == 0) return std::nullopt;
    dtCrowdAgent& agent = Agent(slot);
    agent.corridor.reset(ref, &nearest.x);
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.ncorners = 0;
    agent.nneis = 0;
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(agent.npos, &nearest.x);
    return nearest;
  }

  void Update(const std::vector<NavAgentId>& slots, float dt, int iterations) override {
    for (NavAgentId slot : slots) {
      const DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
      if (path.plan == PathPlan::Requested && path.request == DT_PATHQ_INVALID) Submit(slot);
    }
    queue_.update(iterations);
    for (NavAgentId slot : slots) {
      const DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
      if (path.plan == PathPlan::Requested && path.request != DT_PATHQ_INVALID) Collect(slot);
    }
    crowd_->update(dt, nullptr);
  }

  PathProgress Progress(NavAgentId slot) override {
    DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
    const dtCrowdAgent& agent = Agent(slot);
    if (path.plan == PathPlan::Failed) return {PathReport::Failed};
    if (path.plan != PathPlan::Applied) return {PathReport::Planning};
    if (agent.targetState == DT_CROWDAGENT_TARGET_FAILED) return {PathReport::Failed};
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return {PathReport::Planning};
    const float left = CornerDistance(agent);
    if (path.truncated && left <= kReplanDistance) {
      // Near the end of a cut path: plan the rest while still walking.
      path.truncated = false;
      path.plan = PathPlan::Requested;
      Submit(slot);
      return {PathReport::Replanning};
    }
    return {PathReport::Walking, left, !path.truncated};
  }

  glm::vec3 Position(NavAgentId slot) const override {
    return DetourVec(crowd_->getAgent(slot)->npos);
  }
  glm::vec3 Velocity(NavAgentId slot) const override {
    return DetourVec(crowd_->getAgent(slot)->vel);
  }
  float PathLeft(NavAgentId slot) const override { return CornerDistance(*crowd_->getAgent(slot)); }

  void SetHorizon(float seconds) override {
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) {
      dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(i);
      params.horizTime = seconds;
      crowd_->setObstacleAvoidanceParams(i, &params);
    }
  }
  float Horizon() const override { return crowd_->getObstacleAvoidanceParams(0)->horizTime; }

 private:
  dtNavMeshQuery& Query() const { return *const_cast<dtNavMeshQuery*>(crowd_->getNavMeshQuery()); }
  const dtQueryFilter& Filter() const { return *crowd_->getFilter(0); }
  dtCrowdAgent& Agent(NavAgentId slot) { return *crowd_->getEditableAgent(slot); }

  dtPolyRef Nearest(const glm::vec3& position, const glm::vec3& extents, glm::vec3& nearest) const {
    dtPolyRef ref = 0;
    Query().findNearestPoly(&position.x, &extents.x, &Filter(), &ref, &nearest.x);
    // Detour tests polygon bounds against the box, so the point it finds can lie outside it.
    for (int axis = 0; axis < 3; ++axis)
      if (std::abs(nearest[axis] - position[axis]) > extents[axis]) return 0;
    return ref;
  }

  void Submit(NavAgentId slot);
  void Collect(NavAgentId slot);
  bool Apply(NavAgentId slot, const dtPolyRef* polys, int count, bool partial);

  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  dtPathQueue queue_;
  std::vector<DetourAgentPath> paths_;  // by slot
  std::vector<dtPolyRef> pathBuffer_ = std::vector<dtPolyRef>(kMaxPathPolys);
};

void DetourCrowdBackend::Submit(NavAgentId slot) {
  DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
  const dtCrowdAgent& agent = Agent(slot);
  path.request = queue_.request(agent.corridor.getFirstPoly(), path.destinationRef, agent.npos,
                                &path.destination.x, &Filter());
}

void DetourCrowdBackend::Collect(NavAgentId slot) {
  DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
  const dtStatus status = queue_.getRequestStatus(path.request);
  if (dtStatusInProgress(status)) return;
  int count = 0;
  const dtStatus result = dtStatusSucceed(status)
                              ? queue_.getPathResult(path.request, pathBuffer_.data(), &count,
                                                     static_cast<int>(pathBuffer_.size()))
                              : status;
  path.request = DT_PATHQ_INVALID;
  if (dtStatusFailed(result) || count == 0) {
    DropPath(slot);  // at once: the agent does not walk on before the failure is told
    path.plan = PathPlan::Failed;
    return;
  }
  if (!Apply(slot, pathBuffer_.data(), count, dtStatusDetail(result, DT_PARTIAL_RESULT)))
    Submit(slot);  // the agent left the path's first polygon meanwhile: plan again from here
}

bool DetourCrowdBackend::Apply(NavAgentId slot, const dtPolyRef* polys, int count, bool partial) {
  DetourAgentPath& path = paths_[static_cast<std::size_t>(slot)];
  dtCrowdAgent& agent = Agent(slot);
  const dtPolyRef current = agent.corridor.getFirstPoly();
  const dtPolyRef* begin = std::find(polys, polys + count, current);
  if (begin == polys + count) return false;
  count -= static_cast<int>(begin - polys);
  // Longer than an agent's corridor: walk the first stretch, then plan on from its end.
  path.truncated = count >= kCrowdCorridorPolys;
  if (path.truncated) count = kCrowdCorridorPolys - 1;

  const dtPolyRef last = begin[count - 1];
  glm::vec3 target = path.destination;
  if (last != path.destinationRef) {
    // Unreachable destination (or a cut path): walk to the closest point of the last polygon.
    partial = true;
    glm::vec3 closest(0.0f);
    if (dtStatusSucceed(Query().closestPointOnPoly(last, &path.destination.x, &closest.x, nullptr)))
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
  path.plan = PathPlan::Applied;
  return true;
}

}  // namespace

std::unique_ptr<CrowdBackend> MakeCrowdBackend(const NavMeshData& mesh,
                                               const NavCrowdSettings& settings) {
  auto backend = std::make_unique<DetourCrowdBackend>();
  if (!backend->Init(mesh, settings)) return nullptr;
  return backend;
}

}  // namespace engine::nav_rules
