/*
 * Turns a camera's transform, lens settings and viewport rectangle into matrices, and maps points
 * between world, viewport (0 to 1) and screen pixels. World points pass through the view and
 * projection matrices; the way back rebuilds a camera-space point from the lens settings and
 * applies the inverse view. In both directions z holds the distance in front of the camera. The
 * camera lists are built from a fresh object search on each call.
 */
#include "engine/graphics/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/find.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {

// The first enabled camera with the tag wins; the result is null when there is none, so callers
// must check.
Camera* Camera::main() {
  for (Camera* c : allCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = FindObjectsOfType<Camera>();
  std::erase_if(out, [](Camera* c) { return !c->enabled(); });
  return out;
}

std::vector<Camera*> Camera::BaseCamerasInDrawOrder() {
  std::vector<Camera*> out = allCameras();
  std::erase_if(out, [](Camera* c) { return c->renderType != CameraRenderType::Base; });
  // The stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(out.begin(), out.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  // The viewport is clamped to the screen, as a letterbox never reaches outside it.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The far edge is clamped by itself, not the width: x -0.25 with width 1 runs from 0 to 0.75, so
  // 1000 screen pixels give a viewport 750 wide.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return Rect{x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty viewport reports 1, which keeps the projection free of a division by zero.
  return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Scale is ignored (a scaled camera parent must not squash the view); z is flipped so the
  // runtime's +z forward becomes GL's -z.
  const Transform* t = transform();
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic()) {
    // orthographicSize is half the visible height: 5 at aspect 2 shows 10 units by 20.
    float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::viewProjectionMatrix() const {
  return projectionMatrix() * worldToCameraMatrix();
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * eye;
  // The camera looks along -z in eye space, so the sign is turned to make points in front
  // positive.
  float distance = -eye.z;
  // Behind a perspective camera w is negative; dividing by |w| keeps x and y pointing the
  // right way so callers can still tell left from right, while z says "behind".
  float w = orthographic() ? 1.0f : std::max(std::abs(clip.w), 1e-6f);
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::ViewportToScreen(const glm::vec3& viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreen(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToCameraSpace(const glm::vec3& viewport) const {
  float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
  // Half the visible height at that distance: with a 60 degree field of view and z 10 it is 10 *
  // tan(30°), about 5.77. An orthographic view has the same height at every depth.
  float halfH =
      orthographic() ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfW = halfH * aspect();
  return {ndcX * halfW, ndcY * halfH, -viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  glm::mat4 cameraToWorld = glm::inverse(worldToCameraMatrix());
  return glm::vec3(cameraToWorld * glm::vec4(ViewportToCameraSpace(viewport), 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  Rect r = pixelRect();
  // An empty viewport maps to 0 instead of dividing by zero.
  float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
  float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
  return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
  // Two depths under the same pixel give the direction in both projections; the ray starts on the
  // near plane, not at the camera.
  glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace engine
