#include "engine/assets/component_registry.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/money_collector.h"
#include "game/gameplay/gameplay_components.h"

namespace game {

void RegisterEconomyComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<GoldManager>("GoldManager");
  registry.Register<MoneyCollector>("MoneyCollector");
}

}  // namespace game
