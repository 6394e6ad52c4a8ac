#pragma once
// Sprite look-up for UI images and item icons.
#include <string_view>

#include "engine/graphics/sprite_atlas.h"

namespace BV {

class ImageHelper {
 public:
  // Logs "[Brenvo] GetSprite atlas = A, sprite = S" and returns the sprite S of the atlas A
  // from the resources, or null (the atlas's own loading reports a missing or bad file). The
  // first call for an atlas reads its file; later ones cost a map look-up.
  static const engine::Sprite* GetSprite(std::string_view atlasName, std::string_view spriteName);
};

}  // namespace BV
