#pragma once
// Where the sun's shadow map looks: an orthographic view along the light that covers the part
// of the floor a camera sees, from the floor up to the tallest casters, so every shadow that can
// land on screen is in the map and none of its texels are spent off screen.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The shadow map's width and height in texels: about two screen pixels a texel across the
// floor of a 1080-wide screen, which the filtered lookups soften; larger maps cost phones more
// than they show.
inline constexpr int kShadowMapTexels = 1024;
// A sun lower than this (the y of its direction) casts no useful shadow.
inline constexpr float kShadowMinSunHeight = 0.05f;
// Casters are taken to stand at most this high above the floor (the truck's roof, the presses).
inline constexpr float kShadowCasterHeight = 4.5f;
// Ground seen further than this from the camera (near the horizon) casts nothing worth a texel.
inline constexpr float kShadowMaxDistance = 60.0f;

// The light's view-projection for a camera with `view` and `projection`, for light travelling
// along `lightDir` (normalised) and a map `mapSize` texels wide: x and y of its clip space cover
// the visible floor (at y 0) and everything up to kShadowCasterHeight above it, snapped to whole
// texels so shadows hold still while the camera glides. O(1).
glm::mat4 ShadowViewProjection(const glm::mat4& view, const glm::mat4& projection,
                               const glm::vec3& lightDir, int mapSize);

}  // namespace engine
