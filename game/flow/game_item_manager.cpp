/*
 * Looks up item records by ID and turns a record's atlas and icon names into the sprite an image
 * shows.
 */
#include "game/flow/game_item_manager.h"

#include "engine/ui/image.h"
#include "game/data/data_loader.h"
#include "game/framework/debugger.h"
#include "game/framework/image_helper.h"

namespace game {

const ITEMS_DATA* GameItemManager::GetItemData(std::int32_t id) const {
  const auto* entry = DICT_ITEMS::Para().Find(id);
  // Two things can be missing: the table entry itself, or the record inside it. The result points
  // into the table's own storage, so callers do not own it.
  return entry && *entry ? &**entry : nullptr;
}

void GameItemManager::SetItemIcon(std::int32_t id, engine::Image* icon) const {
  const ITEMS_DATA* item = GetItemData(id);
  if (!item || !icon) {
    BV::Debugger::LogWarning("[Brenvo] no icon for item {0}", id);
    return;
  }
  // Like an image given a null sprite, a missing sprite leaves a plain rectangle.
  const engine::Sprite* sprite =
      BV::ImageHelper::GetSprite(item->ATLAS.value_or(""), item->ICON.value_or(""));
  // Atlas and sprite name are set together, so a missing sprite also clears what the image showed
  // before.
  icon->spriteAtlas = sprite ? sprite->atlas : std::string();
  icon->sprite = sprite ? sprite->name : std::string();
}

}  // namespace game
