/*
 * Finds a sprite in two steps, the atlas by name and then the sprite inside it, logging the
 * request first so that failed look-ups show too.
 */
#include "game/framework/image_helper.h"

#include <string>

#include "game/framework/debugger.h"

namespace BV {

const engine::Sprite* ImageHelper::GetSprite(std::string_view atlasName,
                                             std::string_view spriteName) {
  Debugger::Log("[Brenvo] GetSprite atlas = {0}, sprite = {1}", std::string(atlasName),
                std::string(spriteName));
  const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Get(atlasName);
  return atlas ? atlas->Find(spriteName) : nullptr;
}

}  // namespace BV
