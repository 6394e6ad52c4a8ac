#pragma once
// The bot's picture of the floor: where it can stand, read once per layout from the level's
// solid static colliders (read-only), and a grid search that walks around them and, at a price,
// around the areas the bot must not step on (a stack that would fill its hands with goods it
// cannot deliver).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace app::autoplay {

struct Box2 {  // a box on the floor (x, z)
  glm::vec2 min{0.0f}, max{0.0f};
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

struct FloorLayout {
  Box2 floor;                // the walkable floor (the floor collider's top face)
  std::vector<Box2> solids;  // machine bodies and walls, as placed
  bool valid = false;        // false: no floor found (no level loaded)
};

// Reads the floor and the solid static box colliders of the loaded scenes. O(objects).
FloorLayout ReadFloorLayout();

class FloorMap {
 public:
  // Rasterises `layout`: cells closer than `clearance` to a solid are blocked. O(cells + solids).
  void Build(const FloorLayout& layout, float clearance);
  bool built() const { return !blocked_.empty(); }

  // The point to head for on the way from `from` to `goal`, keeping off solids and, unless no
  // other way exists, off the boxes in `avoid`. O(cells log cells) when it searches; the search
  // is repeated only when the goal or the boxes change or the path is used up.
  glm::vec3 Steer(glm::vec3 from, glm::vec3 goal, const std::vector<Box2>& avoid);

 private:
  int Cell(glm::vec2 p) const;
  glm::vec2 Centre(int cell) const;
  bool Clear(glm::vec2 a, glm::vec2 b, const std::vector<Box2>& avoid) const;
  bool Avoided(glm::vec2 p, const std::vector<Box2>& avoid, float margin) const;
  void Search(glm::vec2 from, glm::vec2 goal, const std::vector<Box2>& avoid);

  float cell_ = 0.5f;
  glm::vec2 origin_{0.0f};
  int nx_ = 0, nz_ = 0;
  std::vector<std::uint8_t> blocked_;
  std::vector<glm::vec2> path_;  // waypoints still ahead, nearest first
  glm::vec2 pathGoal_{1e9f};
  std::size_t avoidHash_ = 0;
};

}  // namespace app::autoplay
