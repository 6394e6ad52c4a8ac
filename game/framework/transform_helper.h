#pragma once
// Scene-hierarchy and geometry operations on transforms.
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace BV {

class TransformHelper {
 public:
  // Depth first, the node itself first: the first node named `name`, or null. O(subtree).
  static engine::Transform* FindChildWithName(engine::Transform* tf, std::string_view name);
  // The names from the root down to `tf`, joined by "/". O(depth).
  static std::string GetPath(const engine::Transform* tf);
  // Destroys every child's object, last child first, at the end of the frame. O(children).
  static void DestroyChildren(engine::Transform* tf);
  // The same, at once. Not during a component's own teardown.
  static void DestroyChildrenImmediate(engine::Transform* tf);
  // Sets the layer of `tr`'s object and of all its descendants, recursively. O(subtree).
  static void SetLayer(engine::Transform* tr, int layer);
  // The same result with an explicit stack (no recursion depth limit). O(subtree).
  static void MoveToLayer(engine::Transform* tf, int layer);
  // The signed angle in degrees from `from` to `to` (negative when turning counter-clockwise,
  // as the studio's old code measured it); 0 when either is (nearly) zero.
  static float VectorAngle(glm::vec2 from, glm::vec2 to);
  // `worldPos` seen by `worldCam`, moved on the screen by `screenOffset` pixels, as the world
  // point under it for `uiCam` (at depth 0); the zero vector when a camera is missing.
  // Walking up from `tf` through its parents, the world camera of the first canvas that has
  // one; null when none does. O(depth).
  static engine::Camera* FindUICamera(const engine::Transform* tf);
  static glm::vec3 WorldToUIPoint(const engine::Camera* worldCam, const engine::Camera* uiCam,
                                  glm::vec3 worldPos, glm::vec2 screenOffset);
  // The transforms of colliders around `tf` within `distance` and inside the cone of `angle`
  // degrees around its forward vector, once per listed tag they carry (twice for a tag listed
  // twice). O(colliders near tf * tags).
  static std::vector<engine::Transform*> CalculateAroundObject(
      const engine::Transform* tf, float distance, float angle,
      std::span<const std::string> targetTags);
  // Where the line from the origin through `pos` meets the plane z = destZ.
  static glm::vec3 GetCastPosition(glm::vec3 pos, float destZ);
  // The target nearest to `tf` (the earlier one on equal distance); null for none.
  static engine::Transform* GetMinDistance(const engine::Transform* tf,
                                           std::span<engine::Transform* const> targets);
};

}  // namespace BV
