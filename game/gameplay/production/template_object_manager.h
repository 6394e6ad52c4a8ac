#pragma once
// The scene container under which loose goods are parented (goods put into input areas and
// spilled money bundles).
#include "engine/core/component.h"

namespace game {

class TemplateObjectManager : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}
  bool WantsUpdates() const override { return false; }
};

}  // namespace game
