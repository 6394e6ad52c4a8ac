#pragma once
// One bag entry: how many of an item the player owns.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/assets/save_json.h"
#include "game/save/obj_base.h"

namespace game {

class ObjItem : public ObjBase {
 public:
  std::int32_t itemID = 0;
  std::int32_t count = 0;

  ObjItem() = default;
  // An entry for item `id` holding `initialCount`.
  ObjItem(std::int32_t id, std::int32_t initialCount) : itemID(id), count(initialCount) {}

  // Raises the count (no bound, no sign check) and triggers Logic_AddItem (new count, amount).
  // Listeners run synchronously inside this call.
  void Add(std::int32_t amount);
  // Lowers the count and triggers Logic_ReduceItem (new count, amount) when at least `amount` is
  // held; otherwise does nothing.
  void Reduce(std::int32_t amount);
};

// Save fields, in file order: itemID, count.
void WriteSaveFields(nlohmann::ordered_json& out, const ObjItem& item);
void ReadSaveFields(engine::SaveJsonReader& in, ObjItem& item);

}  // namespace game
