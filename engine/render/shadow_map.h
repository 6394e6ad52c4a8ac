#pragma once
// The sun's shadow map: a depth texture compared on lookup, the framebuffer that renders into
// it, and a one-texel stand-in that finds every point lit, so the mesh program looks up a map
// whether the view casts shadows or not and needs no branch for it.
#include "engine/render/gl_api.h"

namespace engine::render {

struct ShadowMap {
  GLuint texture = 0, framebuffer = 0, lit = 0;
  bool ready = false;  // false: the driver cannot render depth alone; views draw unshadowed
};

// Makes the map (kShadowMapTexels a side) and its lit stand-in. Needs a current GL context.
ShadowMap MakeShadowMap();
// Deletes the map's GL objects; `m` is empty afterwards.
void ReleaseShadowMap(ShadowMap& m);
// Binds the map's framebuffer, clears it to the far plane and leaves its rim there, so lookups
// beyond the map (its edge texels repeat) find no caster. Leaves the scissor test on. O(texels).
void BeginShadowPass(const ShadowMap& m);
// Binds the map to `unit` for lookups when `shadows`, else the lit stand-in. O(1).
void BindShadowLookup(const ShadowMap& m, bool shadows, GLint unit);

}  // namespace engine::render
