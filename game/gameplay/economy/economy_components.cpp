/*
 * Makes the economy's component types known to the engine's component registry in a single call.
 */
#include "engine/assets/fields.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/economy/director.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/hide_mask.h"
#include "game/gameplay/economy/hr.h"
#include "game/gameplay/economy/money_collector.h"
#include "game/gameplay/economy/producer_upgrade_area.h"
#include "game/gameplay/economy/ui_target.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/economy/upgrade_area.h"
#include "game/gameplay/economy/upgrade_ui.h"
#include "game/gameplay/gameplay_components.h"
#include "game/gameplay/production/producer.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"

namespace game {

void RegisterEconomyComponents() {
  // The set is a template argument list, fixed at compile time, so a new economy component has to
  // be added here together with the header that defines it.
  engine::ComponentRegistry::Instance()
      .RegisterAll<GoldManager, MoneyCollector, UpgradeArea, UnlockArea, ProducerUpgradeArea,
                   UpgradeUI, HideMask, UITarget, Director, HR>();
}

}  // namespace game
