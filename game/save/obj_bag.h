#pragma once
// The player's bag: one entry per item ID, in creation order.
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>

#include "engine/assets/save_json.h"
#include "game/save/obj_base.h"
#include "game/save/obj_item.h"

namespace game {

class ObjBag : public ObjBase {
 public:
  // A deque, so an entry handed out by GetItem stays valid while later entries are added.
  std::deque<ObjItem> items;

  // Creates an entry for every ITEMS record in table order; existing entries keep their counts.
  // Reads DICT_ITEMS (loading it on first use).
  void Init();
  // The first entry of item `id`, or nullptr. O(entries).
  ObjItem* GetItem(std::int32_t id);
  const ObjItem* GetItem(std::int32_t id) const;
  // Adds an entry of item `id` with `initialCount` unless one exists (then it is left as it is).
  void CreateItem(std::int32_t id, std::int32_t initialCount);
};

// Save fields, in file order: items.
void WriteSaveFields(nlohmann::ordered_json& out, const ObjBag& bag);
void ReadSaveFields(engine::SaveJsonReader& in, ObjBag& bag);

}  // namespace game
