// The crowd backend in the browser: the navigation library's own Detour crowd, reached through
// the bridge. What differs from the desktop: paths are planned by the library's crowd (its fixed
// search budget per update, so the iterations setting does not bound the work), and long paths
// are left to the crowd's own replanning instead of being walked in stretches.
#include <array>
#include <vector>

#include "engine/nav/nav_crowd_backend.h"
#include "engine/nav/web/web_mesh.h"

namespace engine::nav_rules {
namespace {

// Detour's crowd target states.
constexpr int kTargetFailed = 1;
// Any other state leaves the motion as it was, so a new request stays Pending until the crowd
// settles it.
constexpr int kTargetValid = 2;

// What the bridge reports of one agent after an update.
struct AgentView {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 target{0.0f};
  int targetState = 0;
  float cornerDistance = 0.0f;
};

// radius, height, acceleration, top speed, as the bridge takes them.
std::array<float, 4> BridgeParams(const ClampedParams& c) {
  return {c.radius, c.height, c.acceleration, c.speed};
}

class WebCrowdBackend final : public CrowdBackend {
 public:
  WebCrowdBackend(int mesh, const NavCrowdSettings& settings)
      : mesh_(mesh),
        crowd_(if_nav_crowd_create(mesh, settings.maxAgents, settings.maxAgentRadius)),
        maxAgentRadius_(settings.maxAgentRadius) {}
  ~WebCrowdBackend() override {
    if (crowd_) if_nav_crowd_free(crowd_);
  }
  WebCrowdBackend(const WebCrowdBackend&) = delete;
  WebCrowdBackend& operator=(const WebCrowdBackend&) = delete;
  bool Made() const { return crowd_ != 0; }

  PlacedAgent Add(const glm::vec3& position, const ClampedParams& params) override {
    glm::vec3 nearest(0.0f);
    if (!Nearest(position, PlacementExtents(), nearest)) return {};
    const std::array<float, 4> values = BridgeParams(params);
    return {if_nav_crowd_add(crowd_, &nearest.x, values.data()), nearest};
  }
  void Remove(NavAgentId slot) override { if_nav_crowd_remove(crowd_, slot); }
  void SetParams(NavAgentId slot, const ClampedParams& params) override {
    const std::array<float, 4> values = BridgeParams(params);
    if_nav_crowd_set_params(crowd_, slot, values.data());
  }
  std::optional<glm::vec3> RequestPath(NavAgentId slot, const glm::vec3& target,
                                       const glm::vec3& extents) override {
    glm::vec3 nearest(0.0f);
    if (!Nearest(target, extents, nearest)) return std::nullopt;
    if (!if_nav_crowd_request(crowd_, slot, &target.x, &extents.x)) return std::nullopt;
    return nearest;
  }
  void DropPath(NavAgentId slot) override { if_nav_crowd_stop(crowd_, slot, 1); }
  void ClearVelocity(NavAgentId slot) override { if_nav_crowd_stop(crowd_, slot, 0); }
  std::optional<glm::vec3> Teleport(NavAgentId slot, const glm::vec3& position) override {
    glm::vec3 nearest(0.0f);
    if (!Nearest(position, PlacementExtents(), nearest)) return std::nullopt;
    if_nav_crowd_teleport(crowd_, slot, &nearest.x);
    return nearest;
  }

  void Update(const std::vector<NavAgentId>&, float dt, int) override {
    if_nav_crowd_update(crowd_, dt);
  }
  PathProgress Progress(NavAgentId slot) override {
    const AgentView view = View(slot);
    if (view.targetState == kTargetFailed) return {PathReport::Failed};
    if (view.targetState == kTargetValid) return {PathReport::Walking, view.cornerDistance, true};
    return {PathReport::Planning};
  }

  glm::vec3 Position(NavAgentId slot) const override { return View(slot).position; }
  glm::vec3 Velocity(NavAgentId slot) const override { return View(slot).velocity; }
  float PathLeft(NavAgentId slot) const override { return View(slot).cornerDistance; }

  void SetHorizon(float seconds) override { if_nav_crowd_set_horizon(crowd_, seconds); }
  float Horizon() const override { return if_nav_crowd_horizon(crowd_); }

 private:
  // Detour's crowd looks this far around a point when placing or teleporting an agent.
  glm::vec3 PlacementExtents() const {
    return {maxAgentRadius_ * 2.0f, maxAgentRadius_ * 1.5f, maxAgentRadius_ * 2.0f};
  }
  bool Nearest(const glm::vec3& position, const glm::vec3& extents, glm::vec3& out) const {
    return if_nav_nearest(mesh_, &position.x, &extents.x, &out.x) != 0;
  }
  AgentView View(NavAgentId slot) const {
    std::array<float, 11> v{};
    if_nav_crowd_agent(crowd_, slot, v.data());
    return {
        {v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}, static_cast<int>(v[9]), v[10]};
  }

  int mesh_ = 0;
  int crowd_ = 0;
  float maxAgentRadius_ = 0.0f;
};

}  // namespace

std::unique_ptr<CrowdBackend> MakeCrowdBackend(const NavMeshData& mesh,
                                               const NavCrowdSettings& settings) {
  auto backend = std::make_unique<WebCrowdBackend>(mesh.Internal().mesh.handle, settings);
  if (!backend->Made()) return nullptr;
  return backend;
}

}  // namespace engine::nav_rules
