#pragma once
// Sampling shared by the renderer's own textures (sprites, the font atlas, the sun's depth map).
#include "engine/render/gl_api.h"

namespace engine::render {

// Sets the 2D texture bound now to blend its four nearest texels and to repeat its edge texels
// beyond it, so a stretched or half-texel lookup never wraps around. Costs four GL calls; needs
// a current context and a texture bound to GL_TEXTURE_2D.
inline void SampleLinearClamped() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine::render
