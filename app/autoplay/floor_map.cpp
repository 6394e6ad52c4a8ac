#include "app/autoplay/floor_map.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"

namespace app::autoplay {
namespace {

constexpr float kAvoidCost = 25.0f;   // a metre over an avoided box costs as much as 25 around it
constexpr float kReached = 0.45f;     // metres: a waypoint this close is passed
constexpr float kSolidTop = 0.3f;     // colliders lower than this are floor, not obstacles
constexpr float kLineSample = 0.1f;   // metres between the samples of a line of sight ...
constexpr float kLineMargin = 0.12f;  // ... and the margin kept round a box along it
constexpr float kGoalMoved = 0.5f;    // metres the goal may move before the path is searched again

Box2 Flat(const engine::Bounds& b) {
  return {{b.min().x, b.min().z}, {b.max().x, b.max().z}};
}

}  // namespace

FloorLayout ReadFloorLayout() {
  FloorLayout out;
  if (engine::GameObject* floor = engine::GameObject::FindWithTag("Floor"))
    if (auto* c = floor->GetComponent<engine::BoxCollider>()) {
      out.floor = Flat(c->bounds());
      out.valid = true;
    }
  for (engine::BoxCollider* c : engine::FindObjectsOfType<engine::BoxCollider>()) {
    if (c->isTrigger || !c->registered() || c->attachedRigidbody()) continue;
    const engine::Bounds b = c->bounds();
    if (b.max().y < kSolidTop) continue;
    out.solids.push_back(Flat(b));
  }
  return out;
}

void FloorMap::Build(const FloorLayout& layout, float clearance) {
  path_.clear();
  pathGoal_ = glm::vec2(1e9f);
  origin_ = layout.floor.min;
  nx_ = std::max(1, static_cast<int>(std::ceil((layout.floor.max.x - origin_.x) / cell_)));
  nz_ = std::max(1, static_cast<int>(std::ceil((layout.floor.max.y - origin_.y) / cell_)));
  blocked_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_), 0);
  for (const Box2& s : layout.solids) {
    const int x0 = std::max(0, static_cast<int>((s.min.x - clearance - origin_.x) / cell_));
    const int x1 = std::min(nx_ - 1, static_cast<int>((s.max.x + clearance - origin_.x) / cell_));
    const int z0 = std::max(0, static_cast<int>((s.min.y - clearance - origin_.y) / cell_));
    const int z1 = std::min(nz_ - 1, static_cast<int>((s.max.y + clearance - origin_.y) / cell_));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) blocked_[static_cast<std::size_t>(z * nx_ + x)] = 1;
  }
}

int FloorMap::Cell(glm::vec2 p) const {
  const int x = std::clamp(static_cast<int>((p.x - origin_.x) / cell_), 0, nx_ - 1);
  const int z = std::clamp(static_cast<int>((p.y - origin_.y) / cell_), 0, nz_ - 1);
  return z * nx_ + x;
}

glm::vec2 FloorMap::Centre(int cell) const {
  return origin_ +
         glm::vec2(static_cast<float>(cell % nx_) + 0.5f, static_cast<float>(cell / nx_) + 0.5f) *
             cell_;
}

bool FloorMap::Avoided(glm::vec2 p, const std::vector<Box2>& avoid, float margin) const {
  for (const Box2& b : avoid)
    if (p.x >= b.min.x - margin && p.x <= b.max.x + margin && p.y >= b.min.y - margin &&
        p.y <= b.max.y + margin)
      return true;
  return false;
}

bool FloorMap::Clear(glm::vec2 a, glm::vec2 b, const std::vector<Box2>& avoid) const {
  // Samples closer than the margin round each box: a line that enters a box crosses the margin
  // first, so no sample can step over a corner.
  const float length = glm::length(b - a);
  const int steps = std::max(1, static_cast<int>(length / kLineSample));
  const bool inside = Avoided(a, avoid, 0.0f);  // leaving a box the player stands in is allowed
  for (int i = 1; i <= steps; ++i) {
    const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    if (blocked_[static_cast<std::size_t>(Cell(p))]) return false;
    if (!inside && Avoided(p, avoid, kLineMargin)) return false;
  }
  return true;
}

void FloorMap::Search(glm::vec2 from, glm::vec2 goal, const std::vector<Box2>& avoid) {
  path_.clear();
  const int n = nx_ * nz_;
  std::vector<float> cost(static_cast<std::size_t>(n), std::numeric_limits<float>::max());
  std::vector<int> previous(static_cast<std::size_t>(n), -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  const int start = Cell(from), target = Cell(goal);
  cost[static_cast<std::size_t>(start)] = 0.0f;
  open.push({0.0f, start});
  static constexpr int kDx[] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    const auto [f, c] = open.top();
    open.pop();
    if (c == target) break;
    const float g = cost[static_cast<std::size_t>(c)];
    if (f > g + glm::length(goal - Centre(c)) + 1e-3f) continue;  // a stale entry
    for (int k = 0; k < 8; ++k) {
      const int x = c % nx_ + kDx[k], z = c / nx_ + kDz[k];
      if (x < 0 || z < 0 || x >= nx_ || z >= nz_) continue;
      const int next = z * nx_ + x;
      // The goal's own cell is entered even when it touches a solid (an area beside a machine).
      if (blocked_[static_cast<std::size_t>(next)] && next != target) continue;
      const glm::vec2 at = Centre(next);
      // Cells are judged by their centres, so the boxes are widened by half a cell.
      const bool avoided = Avoided(at, avoid, cell_ * 0.5f);
      const float step = (k < 4 ? 1.0f : 1.41421f) * cell_ * (avoided ? kAvoidCost : 1.0f);
      if (g + step >= cost[static_cast<std::size_t>(next)]) continue;
      cost[static_cast<std::size_t>(next)] = g + step;
      previous[static_cast<std::size_t>(next)] = c;
      open.push({g + step + glm::length(goal - at), next});
    }
  }
  if (previous[static_cast<std::size_t>(target)] < 0 && target != start) {
    path_.push_back(goal);  // no way found: head straight for it, the side-steps do the rest
    return;
  }
  for (int c = target; c != start && c >= 0; c = previous[static_cast<std::size_t>(c)])
    path_.push_back(Centre(c));
  std::reverse(path_.begin(), path_.end());
  if (path_.empty()) path_.push_back(goal);
  path_.back() = goal;
}

glm::vec3 FloorMap::Steer(glm::vec3 from3, glm::vec3 goal3, const std::vector<Box2>& avoid) {
  if (!built()) return goal3;
  const glm::vec2 from(from3.x, from3.z), goal(goal3.x, goal3.z);
  std::size_t hash = avoid.size();
  for (const Box2& b : avoid)
    hash = hash * 31u + static_cast<std::size_t>(std::lround(b.min.x * 8.0f + b.min.y * 1000.0f));
  if (path_.empty() || glm::length(goal - pathGoal_) > kGoalMoved || hash != avoidHash_) {
    pathGoal_ = goal;
    avoidHash_ = hash;
    Search(from, goal, avoid);
  }
  while (path_.size() > 1 && glm::length(path_.front() - from) < kReached)
    path_.erase(path_.begin());
  // Head for the farthest waypoint in plain sight, so the walk is straight where it can be.
  std::size_t pick = 0;
  const std::size_t look = std::min<std::size_t>(path_.size(), 48);
  for (std::size_t i = look; i-- > 0;)
    if (Clear(from, path_[i], avoid)) {
      pick = i;
      break;
    }
  path_.erase(path_.begin(), path_.begin() + static_cast<std::ptrdiff_t>(pick));
  const glm::vec2 to = path_.front();
  return {to.x, goal3.y, to.y};
}

}  // namespace app::autoplay
