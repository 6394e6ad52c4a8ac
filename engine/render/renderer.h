#pragma once
// The GL renderer: draws a DrawList (engine/draw/draw_list.h) into the current context's
// default framebuffer, the world optionally at a lower resolution (SetWorldScale). Meshes are
// drawn instanced, one call per batch; a view's world labels take one call and the whole screen
// UI another; a scaled world adds no call (its stretch is a copy, not a draw). Needs a GL 3.3 core context
// current on the calling thread for its whole life.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/draw/draw_list.h"

namespace engine::render {

class Renderer {
 public:
  // Compiles the shaders, uploads the primitive meshes and loads the fonts; fails with a
  // one-line reason.
  static Result<std::unique_ptr<Renderer>> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame of `list` into a framebuffer of `framebuffer` pixels. O(items).
  void Draw(const DrawList& list, glm::ivec2 framebuffer);
  // GL draw calls issued by the last Draw.
  int lastDrawCalls() const { return drawCalls_; }
  // Draws the world (each view's meshes, shadows and silhouettes) at `scale` of the
  // framebuffer's size and stretches it over the screen; world labels and the screen UI stay
  // sharp at full size. 1, the default, draws straight into the framebuffer. A software
  // rasteriser pays for every pixel it shades, so 0.5 shades a quarter of them. Clamped to
  // 0.25..1; a driver without offscreen targets draws at full size. O(1); the offscreen target
  // is made on the next Draw that needs it.
  void SetWorldScale(float scale);
  float worldScale() const { return worldScale_; }
  // The framebuffer as RGBA bytes, bottom row first. Call after Draw, before swapping.
  std::vector<std::uint8_t> ReadPixels(glm::ivec2 size) const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int drawCalls_ = 0;
  float worldScale_ = 1.0f;
};

// Writes RGBA bytes (bottom row first, as ReadPixels gives them) as a PNG file, opaque as the
// screen shows them (the framebuffer's alpha is dropped). Fails with a reason when the file
// cannot be written.
Status WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba);

}  // namespace engine::render
