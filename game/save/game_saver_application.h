#pragma once
// Saves the player's record when the application is paused or quits. Placed on a scene object
// by the scene data; it has no fields.
#include "engine/core/component.h"

namespace game {

class GameSaverApplication : public engine::Component {
 public:
  // Saves both copies (a no-op while the record was never loaded) between two log lines.
  void OnApplicationQuit() override;
  // Saves when `paused`; resuming only logs.
  void OnApplicationPause(bool paused) override;
  bool WantsUpdates() const override { return false; }
};

// Registers GameSaverApplication (no fields) with the component registry, so scene files can
// place it. Idempotent.
void RegisterSaveComponents();

}  // namespace game
