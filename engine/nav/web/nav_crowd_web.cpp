// NavCrowd on the browser's navigation backend: the library's own Detour crowd, driven with the
// desktop crowd's agent settings, arrival rule, halting and turning. What differs: paths are
// planned by the library's crowd (its fixed search budget per update, so the iterations setting
// is kept but does not bound the work), and long paths are left to the crowd's own replanning
// instead of being walked in stretches.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/nav/nav_agent_rules.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/web/web_mesh.h"

namespace engine {
namespace {

using nav_rules::IsWalking;
using nav_rules::Motion;

// Detour's crowd target states.
constexpr int kTargetFailed = 1;
constexpr int kTargetValid = 2;

using AgentRecord = nav_rules::AgentState;

// What the bridge reports of one agent after an update.
struct AgentView {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 target{0.0f};
  int targetState = 0;
  float cornerDistance = 0.0f;
};

// radius, height, acceleration, top speed: clamped as the desktop crowd clamps them.
std::array<float, 4> BridgeParams(const NavAgentParams& p, bool halted) {
  const nav_rules::ClampedParams c = nav_rules::Clamp(p, halted);
  return {c.radius, c.height, c.acceleration, c.speed};
}

}  // namespace

struct NavCrowd::Impl {
  int crowd = 0;
  int mesh = 0;
  NavCrowdSettings settings;
  std::vector<AgentRecord> agents;
  int agentCount = 0;

  ~Impl() {
    if (crowd) if_nav_crowd_free(crowd);
  }
  // Detour's crowd looks this far around a point when placing or teleporting an agent.
  glm::vec3 PlacementExtents() const {
    const float r = settings.maxAgentRadius;
    return {r * 2.0f, r * 1.5f, r * 2.0f};
  }
  bool Nearest(const glm::vec3& position, const glm::vec3& extents, glm::vec3& out) const {
    return if_nav_nearest(mesh, &position.x, &extents.x, &out.x) != 0;
  }
  AgentView View(NavAgentId id) const {
    std::array<float, 11> v{};
    if_nav_crowd_agent(crowd, id, v.data());
    return {
        {v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}, static_cast<int>(v[9]), v[10]};
  }
  void Stop(NavAgentId id, Motion motion) {
    if_nav_crowd_stop(crowd, id, 1);
    agents[id].motion = motion;
  }
  void AfterMove(NavAgentId id, float dt);
};

void NavCrowd::Impl::AfterMove(NavAgentId id, float dt) {
  AgentRecord& rec = agents[id];
  const AgentView view = View(id);
  if (rec.motion == Motion::Pending || rec.motion == Motion::Moving) {
    if (view.targetState == kTargetFailed) {
      Stop(id, Motion::Failed);
    } else if (view.targetState == kTargetValid) {
      rec.motion = Motion::Moving;
      if (view.cornerDistance <= std::max(rec.params.stoppingDistance, kArrivalTolerance))
        Stop(id, Motion::Arrived);
    }
  }
  if (!IsWalking(rec)) {
    if_nav_crowd_stop(crowd, id, 0);
    return;
  }
  nav_rules::TurnToward(rec, view.velocity, dt);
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
  impl->mesh = mesh->Internal().mesh.handle;
  impl->crowd = if_nav_crowd_create(impl->mesh, settings.maxAgents, settings.maxAgentRadius);
  if (impl->crowd == 0) return Fail("crowd init failed (out of memory?)");
  impl->agents.resize(static_cast<std::size_t>(settings.maxAgents));
  std::unique_ptr<NavCrowd> crowd(new NavCrowd(std::move(mesh), std::move(impl)));
  crowd->SetAvoidancePredictionTime(settings.avoidancePredictionTime);
  crowd->SetPathfindingIterationsPerFrame(settings.pathfindingIterationsPerFrame);
  return crowd;
}

NavAgentId NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params,
                              float yawDegrees) {
  glm::vec3 nearest(0.0f);
  if (!impl_->Nearest(position, impl_->PlacementExtents(), nearest)) return kInvalidNavAgent;
  const std::array<float, 4> values = BridgeParams(params, false);
  const int slot = if_nav_crowd_add(impl_->crowd, &nearest.x, values.data());
  if (slot < 0 || slot >= static_cast<int>(impl_->agents.size())) return kInvalidNavAgent;
  AgentRecord& rec = impl_->agents[static_cast<std::size_t>(slot)];
  rec = AgentRecord{};
  rec.active = true;
  rec.params = params;
  rec.destination = nearest;
  rec.yaw = yawDegrees;
  ++impl_->agentCount;
  return slot;
}

void NavCrowd::RemoveAgent(NavAgentId id) {
  if (!IsValid(id)) return;
  if_nav_crowd_remove(impl_->crowd, id);
  impl_->agents[id] = AgentRecord{};
  --impl_->agentCount;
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
  const std::array<float, 4> values = BridgeParams(params, impl_->agents[id].halted);
  if_nav_crowd_set_params(impl_->crowd, id, values.data());
}

bool NavCrowd::SetDestination(NavAgentId id, const glm::vec3& target) {
  if (!IsValid(id)) return false;
  glm::vec3 nearest(0.0f);
  const glm::vec3& extents = impl_->settings.destinationSearchExtents;
  if (!impl_->Nearest(target, extents, nearest)) return false;
  if (!if_nav_crowd_request(impl_->crowd, id, &target.x, &extents.x)) return false;
  AgentRecord& rec = impl_->agents[id];
  rec.destination = nearest;
  rec.motion = Motion::Pending;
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
  if (!impl_->Nearest(position, impl_->PlacementExtents(), nearest)) return false;
  if_nav_crowd_teleport(impl_->crowd, id, &nearest.x);
  impl_->Stop(id, Motion::Idle);
  impl_->agents[id].destination = nearest;
  return true;
}

void NavCrowd::SetStopped(NavAgentId id, bool stopped) {
  if (!IsValid(id) || impl_->agents[id].halted == stopped) return;
  AgentRecord& rec = impl_->agents[id];
  rec.halted = stopped;
  const std::array<float, 4> values = BridgeParams(rec.params, stopped);
  if_nav_crowd_set_params(impl_->crowd, id, values.data());
  if (stopped) if_nav_crowd_stop(impl_->crowd, id, 0);
}

void NavCrowd::Update(float dt) {
  if (!(dt > 0.0f)) return;
  if_nav_crowd_update(impl_->crowd, dt);
  const NavAgentId count = static_cast<NavAgentId>(impl_->agents.size());
  for (NavAgentId id = 0; id < count; ++id)
    if (impl_->agents[id].active) impl_->AfterMove(id, dt);
}

glm::vec3 NavCrowd::Position(NavAgentId id) const {
  return IsValid(id) ? impl_->View(id).position : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(NavAgentId id) const {
  if (!IsValid(id) || !IsWalking(impl_->agents[id])) return glm::vec3(0.0f);
  return impl_->View(id).velocity;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
  if (!IsValid(id)) return 0.0f;
  const AgentRecord& rec = impl_->agents[id];
  const AgentView view = impl_->View(id);
  switch (rec.motion) {
    case Motion::Idle:
      return 0.0f;
    case Motion::Moving:
      return view.cornerDistance;
    default:
      return glm::distance(view.position, rec.destination);
  }
}

void NavCrowd::SetAvoidancePredictionTime(float seconds) {
  const float horizon =
      std::isfinite(seconds) ? std::max(seconds, kMinAvoidanceHorizon) : kMinAvoidanceHorizon;
  if_nav_crowd_set_horizon(impl_->crowd, horizon);
}

float NavCrowd::AvoidancePredictionTime() const {
  return if_nav_crowd_horizon(impl_->crowd);
}

void NavCrowd::SetPathfindingIterationsPerFrame(int iterations) {
  impl_->settings.pathfindingIterationsPerFrame = std::max(iterations, 1);
}

int NavCrowd::PathfindingIterationsPerFrame() const {
  return impl_->settings.pathfindingIterationsPerFrame;
}

}  // namespace engine
