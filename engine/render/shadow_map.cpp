#include "engine/render/shadow_map.h"

#include <cstdint>

#include "engine/draw/shadow_frame.h"
#include "engine/render/gl_texture.h"

namespace engine::render {
namespace {

// A compared depth texture `size` texels a side, filtered linearly (a lookup blends its four
// nearest comparisons: soft edges for one lookup), its edge texels repeated beyond it.
GLuint MakeDepthTexture(int size, const std::uint32_t* texels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, texels);
  SampleLinearClamped();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return t;
}

}  // namespace

ShadowMap MakeShadowMap() {
  ShadowMap m;
  // The far plane: a reference depth is clamped to 1 before it is compared, so all is lit.
  const std::uint32_t far = 0xFFFFFFFFu;
  m.lit = MakeDepthTexture(1, &far);
  m.texture = MakeDepthTexture(kShadowMapTexels, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &m.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  m.ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return m;
}

void ReleaseShadowMap(ShadowMap& m) {
  glDeleteFramebuffers(1, &m.framebuffer);
  glDeleteTextures(1, &m.texture);
  glDeleteTextures(1, &m.lit);
  m = ShadowMap{};
}

void BeginShadowPass(const ShadowMap& m) {
  glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, kShadowMapTexels, kShadowMapTexels);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glScissor(1, 1, kShadowMapTexels - 2, kShadowMapTexels - 2);
  glEnable(GL_SCISSOR_TEST);
}

void BindShadowLookup(const ShadowMap& m, bool shadows, GLint unit) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, shadows ? m.texture : m.lit);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::render
