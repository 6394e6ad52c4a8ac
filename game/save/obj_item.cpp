/*
 * Changes an item's count, announces each change through EventManager and maps the entry to its
 * save fields. The count is updated before the event is triggered, so listeners that read the item
 * see the new value.
 */
#include "game/save/obj_item.h"

#include "game/framework/event_manager.h"
#include "game/framework/game_event.h"

namespace game {

void ObjItem::Add(std::int32_t amount) {
  count += amount;
  BV::EventManager::Instance()->TriggerEvent(
      BV::GameEvent(BV::EEventType::Logic_AddItem, count, amount));
}

void ObjItem::Reduce(std::int32_t amount) {
  // With 5 held, Reduce(5) leaves 0 and triggers the event, while Reduce(6) returns without one.
  if (count < amount) return;
  count -= amount;
  BV::EventManager::Instance()->TriggerEvent(
      BV::GameEvent(BV::EEventType::Logic_ReduceItem, count, amount));
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjItem& item) {
  out["itemID"] = item.itemID;
  out["count"] = item.count;
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjItem& item) {
  in.Read("itemID", item.itemID);
  in.Read("count", item.count);
}

}  // namespace game
