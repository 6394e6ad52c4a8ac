/*
 * Fills the player's bag from the item table and maps it to and from its save fields. Init is
 * meant to run on a loaded bag: CreateItem skips IDs that are already present, so saved counts
 * survive and only items new to the table start at INIT_COUNT.
 */
#include "game/save/obj_bag.h"

#include "game/data/data_loader.h"
#include "game/framework/debugger.h"

namespace game {

void ObjBag::Init() {
  BV::Debugger::LogDebug("[Brenvo] 初始化背包，将items表的数据放到背包");
  // If the save holds item 3 with count 7 and the table lists 3 and 4, item 3 stays at 7 and item
  // 4 is appended.
  for (const auto& [id, record] : DICT_ITEMS::Para()) {
    // A table entry without a record has nothing to create from.
    if (record) CreateItem(record->ID, record->INIT_COUNT);
  }
}

ObjItem* ObjBag::GetItem(std::int32_t id) {
  for (auto& item : items)
    if (item.itemID == id) return &item;
  return nullptr;
}

const ObjItem* ObjBag::GetItem(std::int32_t id) const {
  // Both overloads share one search this way, which holds only while the non-const version changes
  // nothing.
  return const_cast<ObjBag*>(this)->GetItem(id);
}

void ObjBag::CreateItem(std::int32_t id, std::int32_t initialCount) {
  BV::Debugger::Log("[Brenvo] 创建背包道具 id={0}", id);
  if (GetItem(id)) {
    BV::Debugger::Log("[Brenvo] 创建背包道具失败 已经存在 id={0}", id);
    return;
  }
  items.emplace_back(id, initialCount);
  BV::Debugger::Log("[Brenvo] 创建背包道具成功 id={0}", id);
}

void WriteSaveFields(nlohmann::ordered_json& out, const ObjBag& bag) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& item : bag.items) list.push_back(engine::ToSaveJson(item));
  out["items"] = std::move(list);
}

void ReadSaveFields(engine::SaveJsonReader& in, ObjBag& bag) {
  in.ReadList("items", bag.items);
}

}  // namespace game
