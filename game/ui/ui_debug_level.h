#pragma once
// The debug menu's level list: one button per entry of the level table, in table order, each
// jumping straight to its level; above it the current level's name.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class UIDebugLevelItem : public engine::Component {
 public:
  engine::Ref<engine::Button> m_btn;
  engine::Ref<engine::Text> m_txt;
  std::int32_t m_levelid = 0;

  // Attaches the button: sets the save's current level to m_levelid (in memory) and loads it.
  void Start() override;
  bool WantsUpdates() const override { return false; }
  template <class F>
  static void Describe(F& f) {
    f.Field("m_btn", &UIDebugLevelItem::m_btn)
        .Field("m_txt", &UIDebugLevelItem::m_txt)
        .Field("m_levelid", &UIDebugLevelItem::m_levelid);
  }
};

class UIDebugLevel : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_levelParent;  // receives the level buttons
  engine::Ref<UIDebugLevelItem> m_levelItem;     // the template (kept inactive in the scene)
  engine::Ref<engine::Text> m_curLevelName;

  // Shows the current level's name and builds the list anew from the level table. O(levels).
  void Start() override;
  bool WantsUpdates() const override { return false; }
  template <class F>
  static void Describe(F& f) {
    f.Field("m_levelParent", &UIDebugLevel::m_levelParent)
        .Template("m_levelItem", &UIDebugLevel::m_levelItem)
        .Field("m_curLevelName", &UIDebugLevel::m_curLevelName);
  }
};

}  // namespace game
