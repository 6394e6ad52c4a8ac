#include "game/flow/game_item_manager.h"

#include "engine/ui/image.h"
#include "game/data/data_loader.h"
#include "game/framework/debugger.h"

namespace game {

const ITEMS_DATA* GameItemManager::GetItemData(std::int32_t id) const {
  const auto* entry = DICT_ITEMS::Para().Find(id);
  return entry && *entry ? &**entry : nullptr;
}

void GameItemManager::SetItemIcon(std::int32_t id, engine::Image* icon) const {
  const ITEMS_DATA* item = GetItemData(id);
  if (!item || !icon) {
    BV::Debugger::LogWarning("[Brenvo] no icon for item {0}", id);
    return;
  }
  icon->spriteAtlas = item->ATLAS.value_or("");
  icon->sprite = item->ICON.value_or("");
}

}  // namespace game
