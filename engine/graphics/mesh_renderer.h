#pragma once
// MeshRenderer: draws one of the built-in primitive shapes at the object's transform, in one
// flat colour (the factory's look needs no textures). Every unit shape fits a 1x1x1 box before
// `size` and the transform's scale, so `size` is the shape's extent in local units: Box 1x1x1,
// Sphere diameter 1, Cylinder and Capsule diameter 1 and height 1 (along y), Plane 1x1 on the
// x-z plane facing +y. All are centred on the origin. A capsule's ends are half as tall as
// they are wide, so one sized twice as tall as wide (a standing figure) has round ends.
// A renderer marked `silhouette` (the player, the workers, the goods) is also drawn as a pale
// outline-free shape wherever something solid stands between it and the camera, so it is never
// lost behind a machine or a wall.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/base/color.h"
#include "engine/base/enum_traits.h"
#include "engine/core/component.h"

namespace engine {

enum class PrimitiveType : std::int32_t {
  Box = 0,
  Cylinder = 1,
  Sphere = 2,
  Capsule = 3,
  Plane = 4
};
inline constexpr int kPrimitiveTypeCount = 5;

class MeshRenderer final : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Box;
  Color color = Color::White();
  glm::vec3 size{1.0f};    // scales the unit shape in the object's local space
  glm::vec3 center{0.0f};  // offset of the shape's centre in the object's local space
  // A spin about the world's up axis through the object's origin, applied when drawing only:
  // degrees per second since `spinSince` (scaled time). Something that spins for ever (money
  // lying on the floor) then costs no per-frame work and never moves its colliders.
  float spinDegreesPerSecond = 0.0f;
  float spinSince = 0.0f;
  bool silhouette = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("primitive", &MeshRenderer::primitive)
        .Field("color", &MeshRenderer::color)
        .Field("size", &MeshRenderer::size)
        .Field("center", &MeshRenderer::center)
        .Field("silhouette", &MeshRenderer::silhouette);
  }

  bool WantsUpdates() const override { return false; }
};

template <>
struct EnumTraits<PrimitiveType> {
  static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 5> entries{{
      {"Box", PrimitiveType::Box},
      {"Cylinder", PrimitiveType::Cylinder},
      {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule},
      {"Plane", PrimitiveType::Plane},
  }};
};

}  // namespace engine
