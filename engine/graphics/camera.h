#pragma once
// Camera: what a view of the world looks like on the screen. The main camera is the first
// enabled camera on an active object tagged "MainCamera". A camera draws into its viewport
// rectangle (normalised 0..1, origin bottom left) of the screen (engine::Screen); overlay cameras
// in a base camera's stack draw after it, over its image, clearing only depth.
//
// Conventions follow the runtime: the camera looks along its transform's +z, +x is screen
// right, +y screen up; screen points are pixels with the origin at the bottom left and z is the
// distance in front of the camera in world units.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/enum_traits.h"
#include "engine/base/rect.h"
#include "engine/core/component.h"

namespace engine {

enum class CameraProjection : std::int32_t { Perspective = 0, Orthographic = 1 };
enum class CameraRenderType : std::int32_t { Base = 0, Overlay = 1 };
enum class CameraClearFlags : std::int32_t { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

// A half line: every point origin + direction * t for t >= 0; direction has length 1.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  // The point `distance` along the ray. O(1).
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
 public:
  CameraProjection projection = CameraProjection::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, normalised
  float depth = 0.0f;                 // base cameras draw in ascending depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraRenderType renderType = CameraRenderType::Base;
  // Bit n set: objects on layer n are drawn by this camera (-1: every layer).
  std::int32_t cullingMask = -1;
  // Overlay cameras drawn after this one, in list order (only read on base cameras).
  std::vector<Ref<Camera>> cameraStack;

  template <class F>
  static void Describe(F& f) {
    f.Field("projection", &Camera::projection)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .template Property<glm::vec4>(
            "rect",
            [](const Camera& c) {
              return glm::vec4(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
            },
            [](Camera& c, glm::vec4 v) {
              c.rect = Rect{v.x, v.y, v.z, v.w};
            })
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("renderType", &Camera::renderType)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("cameraStack", &Camera::cameraStack);
  }

  // The first enabled camera on an active object tagged "MainCamera", or null. O(objects).
  static Camera* main();
  // Every enabled camera on an active object, in load order. O(objects).
  static std::vector<Camera*> allCameras();
  // Base cameras in drawing order (ascending depth, load order among equals). O(objects).
  static std::vector<Camera*> BaseCamerasInDrawOrder();

  // True when objects on `layer` (0..31) are drawn by this camera. O(1).
  bool Sees(int layer) const {
    return layer >= 0 && layer < 32 &&
           ((static_cast<std::uint32_t>(cullingMask) >> layer) & 1u) != 0;
  }
  // True for an orthographic projection. O(1).
  bool orthographic() const { return projection == CameraProjection::Orthographic; }
  // The viewport in screen pixels. O(1).
  Rect pixelRect() const;
  // Viewport width over height (1 for a degenerate viewport). O(1).
  float aspect() const;

  // World to camera space (camera space is GL's: looking down -z). O(depth).
  glm::mat4 worldToCameraMatrix() const;
  // Camera space to clip space for the current viewport. O(1).
  glm::mat4 projectionMatrix() const;
  // projection * view. O(depth).
  glm::mat4 viewProjectionMatrix() const;

  // World point to screen pixels; z is the distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // World point to viewport coordinates (0..1 across the viewport; z as above).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  // Screen pixels plus distance in front of the camera back to a world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Viewport coordinates (z: distance) to screen pixels (z kept). O(1).
  glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
  // Viewport coordinates plus distance back to a world point.
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // The ray from the camera through a screen point (from the near plane). O(depth).
  Ray ScreenPointToRay(glm::vec2 screen) const;

  bool WantsUpdates() const override { return false; }

 private:
  // Viewport point (0..1) and distance to camera-space point.
  glm::vec3 ViewportToCameraSpace(const glm::vec3& viewport) const;
};

template <>
struct EnumTraits<CameraProjection> {
  static constexpr std::array<std::pair<std::string_view, CameraProjection>, 2> entries{{
      {"Perspective", CameraProjection::Perspective},
      {"Orthographic", CameraProjection::Orthographic},
  }};
};

template <>
struct EnumTraits<CameraRenderType> {
  static constexpr std::array<std::pair<std::string_view, CameraRenderType>, 2> entries{{
      {"Base", CameraRenderType::Base},
      {"Overlay", CameraRenderType::Overlay},
  }};
};

template <>
struct EnumTraits<CameraClearFlags> {
  static constexpr std::array<std::pair<std::string_view, CameraClearFlags>, 3> entries{{
      {"SolidColor", CameraClearFlags::SolidColor},
      {"DepthOnly", CameraClearFlags::DepthOnly},
      {"Nothing", CameraClearFlags::Nothing},
  }};
};

}  // namespace engine
