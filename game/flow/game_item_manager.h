#pragma once
// Item records and their icons by item ID.
#include <cstdint>

#include "game/data/table_records.h"
#include "game/framework/persistent_singleton.h"

namespace engine {
class Image;
}

namespace game {

class GameItemManager : public BV::PersistentSingleton<GameItemManager> {
 public:
  static constexpr const char* kTypeName = "GameItemManager";

  // The item record with this ID, or null. One table look-up (the first call loads the table).
  const ITEMS_DATA* GetItemData(std::int32_t id) const;
  // Gives `icon` the item's sprite (ICON from atlas ATLAS, through ImageHelper::GetSprite; none
  // when the atlas has no such sprite). An ID absent from the table, or a null image, logs a
  // warning and leaves the image as it is. The first call for an atlas reads its file.
  void SetItemIcon(std::int32_t id, engine::Image* icon) const;

  template <class F>
  static void Describe(F&) {}
  bool WantsUpdates() const override { return false; }
};

}  // namespace game
