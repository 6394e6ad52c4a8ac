#pragma once
// Marks a part of the UI as a test tool (the debug menu, the win, lose and money buttons, the
// debug panels): outside tester mode (engine::Application::isTesterMode) the object switches
// itself off as it wakes, before any sibling component or child wakes, so a player's screen and
// the state lines never show it. Put it first on its object.
#include "engine/core/component.h"

namespace game {

class TesterOnly : public engine::Component {
 public:
  // Outside tester mode: deactivates this object. O(1) (nothing below it has woken yet).
  void Awake() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F&) {}
};

}  // namespace game
