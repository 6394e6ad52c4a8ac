/*
 * Turns atlas names into GL textures on demand. A name missing from the cache has its picture
 * read, decoded to RGBA, checked against the atlas description and uploaded. Names that yield no
 * picture share one white texture and are cached as well, so a failure is not retried until
 * Release empties the cache.
 */
#include "engine/render/sprite_textures.h"

#include <stb_image.h>

#include <array>
#include <cstdint>

#include "engine/assets/resources.h"
#include "engine/graphics/sprite_atlas.h"
#include "engine/log/log.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_texture.h"

namespace engine::render {
namespace {

// Leaves the new texture bound on the active unit, so a caller relying on an earlier binding must
// bind again.
GLuint Upload(int width, int height, const unsigned char* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed; this is context state and stays set for later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  SampleLinearClamped();
  return id;
}

}  // namespace

unsigned SpriteTextures::White() {
  if (!white_) {
    const std::array<unsigned char, 4> white{255, 255, 255, 255};
    white_ = Upload(1, 1, white.data());
  }
  return white_;
}

unsigned SpriteTextures::Texture(std::string_view name) {
  if (name.empty()) return White();
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  GLuint id = 0;
  if (const SpriteAtlas* atlas = SpriteAtlas::Get(name)) {
    auto bytes = Resources::LoadBytes(atlas->imagePath());
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba =
        bytes ? stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h,
                                      &channels, 4)
              : nullptr;
    if (rgba && w == atlas->size().x && h == atlas->size().y) {
      id = Upload(w, h, rgba);
    } else {
      Debug::LogError((Resources::Root() / atlas->imagePath()).string() +
                      (rgba ? ": picture size differs from the atlas description"
                            : ": cannot read the atlas picture"));
    }
    if (rgba) stbi_image_free(rgba);
  }
  // Zero covers an unknown atlas, an unreadable picture and a size mismatch alike.
  if (!id) id = White();
  textures_.emplace(std::string(name), id);
  return id;
}

void SpriteTextures::Release() {
  // Several names may map to the shared white texture, so it is skipped here and deleted once
  // below.
  for (auto& [name, id] : textures_)
    if (id != white_) glDeleteTextures(1, &id);
  textures_.clear();
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

}  // namespace engine::render
