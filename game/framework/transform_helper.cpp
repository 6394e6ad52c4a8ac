/*
 * Walks scene hierarchies, up through parents or down through children, and does the angle,
 * distance and projection math used with them. No state is kept between calls. A null start
 * transform is accepted throughout and gives an empty or null result, or does nothing. The two
 * destroy functions both work on a copy of the child list, so removing objects cannot disturb the
 * walk.
 */
#include "game/framework/transform_helper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/canvas.h"

namespace BV {
namespace {

// Copies the direct children only; indexing the live list while children are being removed would
// skip some. `tf` must not be null.
std::vector<engine::GameObject*> ChildObjects(engine::Transform* tf) {
  std::vector<engine::GameObject*> children;
  for (std::size_t i = 0; i < tf->childCount(); ++i)
    children.push_back(tf->GetChild(i)->gameObject());
  return children;
}

// Unsigned angle in degrees between two directions; 0 when either is (nearly) zero.
float Angle(glm::vec3 from, glm::vec3 to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. The factor
  // turns radians into degrees.
  return std::acos(std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

engine::Transform* TransformHelper::FindChildWithName(engine::Transform* tf,
                                                      std::string_view name) {
  if (!tf) return nullptr;
  if (tf->name() == name) return tf;
  // Each child's whole subtree is searched before the next child, so a match deep under an early
  // child wins over a later sibling of the same name.
  for (std::size_t i = 0; i < tf->childCount(); ++i)
    if (engine::Transform* found = FindChildWithName(tf->GetChild(i), name)) return found;
  return nullptr;
}

std::string TransformHelper::GetPath(const engine::Transform* tf) {
  if (!tf) return "";
  std::vector<const engine::Transform*> chain;
  // Collected from `tf` up to the root, then read backwards: C under B under A gives "A/B/C".
  for (const engine::Transform* t = tf; t; t = t->parent()) chain.push_back(t);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

void TransformHelper::DestroyChildren(engine::Transform* tf) {
  if (!tf) return;
  const auto children = ChildObjects(tf);
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy(*it);
}

void TransformHelper::DestroyChildrenImmediate(engine::Transform* tf) {
  if (!tf) return;
  // Handles: destroying one child's hooks may already have removed another.
  std::vector<engine::Ref<engine::GameObject>> children;
  for (auto* child : ChildObjects(tf)) children.emplace_back(child);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (engine::GameObject* child = it->Get()) engine::DestroyImmediate(child);
}

void TransformHelper::SetLayer(engine::Transform* tr, int layer) {
  if (!tr) return;
  tr->gameObject()->SetLayer(layer);
  for (std::size_t i = 0; i < tr->childCount(); ++i) SetLayer(tr->GetChild(i), layer);
}

void TransformHelper::MoveToLayer(engine::Transform* tf, int layer) {
  std::vector<engine::Transform*> stack;
  if (tf) stack.push_back(tf);
  // The last child pushed is handled first, so nodes are visited in another order than in
  // SetLayer, but still once each.
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->SetLayer(layer);
    for (std::size_t i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
}

float TransformHelper::VectorAngle(glm::vec2 from, glm::vec2 to) {
  const float fromSq = glm::dot(from, from);
  const float toSq = glm::dot(to, to);
  // These are squared lengths, so a vector shorter than about 0.00001 counts as zero.
  if (fromSq < 1e-10f || toSq < 1e-10f) return 0.0f;
  const float denominator = std::sqrt(fromSq * toSq);
  if (denominator < 1e-15f) return 0.0f;
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 57.29578f;
  const float crossZ = from.x * to.y - from.y * to.x;
  // A positive cross product means `to` lies counter-clockwise of `from`: from (1, 0) to (0, 1)
  // crossZ is 1 and the result is -90, while to (0, -1) it is 90. Opposite vectors such as (1, 0)
  // and (-1, 0) give +180.
  return crossZ > 0.0f ? -angle : angle;
}

engine::Camera* TransformHelper::FindUICamera(const engine::Transform* tf) {
  for (const engine::Transform* t = tf; t; t = t->parent()) {
    const engine::Canvas* canvas = t->gameObject()->GetComponent<engine::Canvas>();
    // A canvas without a world camera does not end the climb, so a nested canvas falls through to
    // one further up.
    if (canvas && canvas->worldCamera) return canvas->worldCamera.Get();
  }
  return nullptr;
}

glm::vec3 TransformHelper::WorldToUIPoint(const engine::Camera* worldCam,
                                          const engine::Camera* uiCam, glm::vec3 worldPos,
                                          glm::vec2 screenOffset) {
  if (!worldCam || !uiCam) return glm::vec3(0.0f);
  glm::vec3 screen = worldCam->WorldToScreenPoint(worldPos);
  // The offset is added between the two projections, while the point is in pixels. Setting z to 0
  // drops the depth measured by `worldCam`, which means nothing to `uiCam`.
  screen = glm::vec3(screen.x + screenOffset.x, screen.y + screenOffset.y, 0.0f);
  return uiCam->ScreenToWorldPoint(screen);
}

std::vector<engine::Transform*> TransformHelper::CalculateAroundObject(
    const engine::Transform* tf, float distance, float angle,
    std::span<const std::string> targetTags) {
  std::vector<engine::Transform*> found;
  if (!tf) return found;
  const glm::vec3 origin = tf->position();
  const glm::vec3 forward = tf->forward();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(origin, distance)) {
    engine::Transform* target = collider->transform();
    for (const std::string& tag : targetTags) {
      if (!collider->CompareTag(tag)) continue;
      const glm::vec3 toTarget = target->position() - origin;
      // A large collider can reach into the sphere while its own position lies outside, so the
      // distance to that position is checked as well.
      if (glm::length(toTarget) > distance) continue;
      // `angle` is the full width of the cone: 90 accepts targets less than 45 degrees off the
      // forward vector. A target exactly at the origin has angle 0 and passes for a positive
      // `angle`.
      if (Angle(forward, toTarget) < angle / 2.0f) found.push_back(target);
    }
  }
  return found;
}

glm::vec3 TransformHelper::GetCastPosition(glm::vec3 pos, float destZ) {
  // Scales `pos` by destZ / pos.z: (2, 4, 2) with destZ = 6 gives (6, 12, 6). pos.z must not be 0.
  return {pos.x * destZ / pos.z, pos.y * destZ / pos.z, destZ};
}

engine::Transform* TransformHelper::GetMinDistance(const engine::Transform* tf,
                                                   std::span<engine::Transform* const> targets) {
  if (!tf) return nullptr;
  const glm::vec3 origin = tf->position();
  engine::Transform* best = nullptr;
  float bestDistance = 0.0f;
  for (engine::Transform* target : targets) {
    if (!target) continue;
    const float d = glm::distance(origin, target->position());
    // The first non-null target is taken unconditionally, so the initial bestDistance of 0 is
    // never compared.
    if (!best || d < bestDistance) {
      best = target;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace BV
