#pragma once
// The GL textures of the sprite atlases (engine/graphics/sprite_atlas.h), each decoded from its
// picture and uploaded the first time a frame draws one of its sprites. Needs the renderer's GL
// context current.
#include <map>
#include <string>
#include <string_view>

namespace engine::render {

class SpriteTextures {
 public:
  // The texture of atlas NAME; a 1x1 white one for the empty name or, after one error line, for
  // an atlas whose picture cannot be read. One decode and upload the first time, O(log n) after.
  unsigned Texture(std::string_view name);
  // Deletes every texture. O(textures).
  void Release();

 private:
  unsigned White();
  std::map<std::string, unsigned, std::less<>> textures_;
  unsigned white_ = 0;
};

}  // namespace engine::render
