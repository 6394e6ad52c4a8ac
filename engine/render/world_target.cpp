/*
 * Keeps an offscreen framebuffer with colour and depth-stencil renderbuffers at the size asked
 * for. A new size replaces the storage but keeps the GL names; releasing resets the struct, so a
 * later fit starts afresh.
 */
#include "engine/render/world_target.h"

namespace engine::render {

bool FitWorldTarget(WorldTarget& t, glm::ivec2 size) {
  // A target that came out incomplete is tried again on each call, even at the same size.
  if (t.ready && t.size == size) return true;
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depthStencil);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            t.depthStencil);
  t.ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  t.size = size;
  // The default framebuffer is left bound, so callers must bind the target before drawing into it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return t.ready;
}

void ReleaseWorldTarget(WorldTarget& t) {
  if (!t.framebuffer) return;
  glDeleteFramebuffers(1, &t.framebuffer);
  glDeleteRenderbuffers(1, &t.color);
  glDeleteRenderbuffers(1, &t.depthStencil);
  t = WorldTarget{};
}

}  // namespace engine::render
