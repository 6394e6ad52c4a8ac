#pragma once
// The holder of the one upgrade menu that the stations share: a background shown with either
// page, the player's page and the workers' page with their entries. One per scene; its object
// must have at least one child.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/gameplay/economy/upgrade_ui.h"

namespace game {

class UITarget : public engine::Component {
 public:
  // Editor-set.
  engine::Ref<engine::GameObject> backgroundMenu;
  engine::Ref<engine::GameObject> playerUpgradeSubmenu;
  engine::Ref<UpgradeUI> playerSpeed;
  engine::Ref<UpgradeUI> playerCapacity;
  engine::Ref<engine::GameObject> workerUpgradeSubmenu;
  engine::Ref<UpgradeUI> workerHire;
  engine::Ref<UpgradeUI> workerSpeed;
  engine::Ref<UpgradeUI> workerCapacity;

  // The menu's parts (null when unset). O(1).
  engine::GameObject* BackgroundMenu() const { return backgroundMenu.Get(); }
  engine::GameObject* PlayerUpgradeSubmenu() const { return playerUpgradeSubmenu.Get(); }
  UpgradeUI* PlayerSpeed() const { return playerSpeed.Get(); }
  UpgradeUI* PlayerCapacity() const { return playerCapacity.Get(); }
  engine::GameObject* WorkerUpgradeSubmenu() const { return workerUpgradeSubmenu.Get(); }
  UpgradeUI* WorkerHire() const { return workerHire.Get(); }
  UpgradeUI* WorkerSpeed() const { return workerSpeed.Get(); }
  UpgradeUI* WorkerCapacity() const { return workerCapacity.Get(); }

  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("backgroundMenu", &UITarget::backgroundMenu)
        .Field("playerUpgradeSubmenu", &UITarget::playerUpgradeSubmenu)
        .Field("playerSpeed", &UITarget::playerSpeed)
        .Field("playerCapacity", &UITarget::playerCapacity)
        .Field("workerUpgradeSubmenu", &UITarget::workerUpgradeSubmenu)
        .Field("workerHire", &UITarget::workerHire)
        .Field("workerSpeed", &UITarget::workerSpeed)
        .Field("workerCapacity", &UITarget::workerCapacity);
  }
};

}  // namespace game
