#pragma once
// A resource counter of the UI: the icon and count of one save item, following the bag's item
// events. The events carry no item ID, so it shows the new count of whichever item changed.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/i_event.h"

namespace game {

class UIGameResource : public engine::Component {
 public:
  engine::Ref<engine::Image> m_icon;
  engine::Ref<engine::Text> m_count;
  std::int32_t m_itemID = 0;  // the save item shown

  // Listens to the item events, sets the icon and shows the saved count (loading the save).
  void Start() override;
  // Shows the event's first parameter (the changed item's new count). Returns true. O(1).
  bool CountChanged(const BV::IEvent& evt);
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("m_icon", &UIGameResource::m_icon)
        .Field("m_count", &UIGameResource::m_count)
        .Field("m_itemID", &UIGameResource::m_itemID);
  }
};

}  // namespace game
