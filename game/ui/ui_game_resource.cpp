/*
 * Keeps an item's icon and count on screen. Start subscribes to the add and reduce events, then
 * fills the label from the save, so a number shows before the first event arrives.
 */
#include "game/ui/ui_game_resource.h"

#include <string>

#include "game/flow/game_item_manager.h"
#include "game/framework/event_manager.h"
#include "game/save/game_saver.h"

namespace game {

void UIGameResource::Start() {
  if (BV::EventManager* events = BV::EventManager::Instance()) {
    engine::Ref<UIGameResource> self(this);
    // One handler serves both events, since each carries the new count and not the difference.
    auto handler = [self](const BV::IEvent& evt) {
      UIGameResource* counter = self.Get();
      return counter && counter->CountChanged(evt);
    };
    events->AddListener(BV::EEventType::Logic_AddItem, handler, gameObject());
    events->AddListener(BV::EEventType::Logic_ReduceItem, handler, gameObject());
  }
  if (const GameItemManager* items = GameItemManager::Instance())
    items->SetItemIcon(m_itemID, m_icon.Get());
  GameSaver::Instance().Load();
  // An item absent from the bag shows as 0.
  const ObjItem* item = GameSaver::Instance().Record().bag.GetItem(m_itemID);
  if (engine::Text* label = m_count.Get()) label->text = std::to_string(item ? item->count : 0);
}

bool UIGameResource::CountChanged(const BV::IEvent& evt) {
  // An event without an integer first parameter also shows 0.
  if (engine::Text* label = m_count.Get())
    label->text = std::to_string(evt.Param1As<std::int32_t>().value_or(0));
  return true;
}

}  // namespace game
