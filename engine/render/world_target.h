#pragma once
// Where a scaled world is drawn before it is stretched over the screen: colour, and depth with
// the stencil the silhouettes count in.
#include <glm/vec2.hpp>

#include "engine/render/gl_api.h"

namespace engine::render {

struct WorldTarget {
  GLuint framebuffer = 0, color = 0, depthStencil = 0;
  glm::ivec2 size{0};
  bool ready = false;
};

// Makes (or remakes at a new size) the world's offscreen target; false when the driver cannot.
// O(1) when the size is unchanged. Needs a current GL context.
bool FitWorldTarget(WorldTarget& t, glm::ivec2 size);
// Deletes the target's GL objects; `t` is empty afterwards.
void ReleaseWorldTarget(WorldTarget& t);

}  // namespace engine::render
