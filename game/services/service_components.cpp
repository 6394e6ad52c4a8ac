/*
 * Ties each service component's type to its kTypeName in the engine's registry, which is how scene
 * files can name it.
 */
#include "game/services/service_components.h"

#include "engine/assets/fields.h"
#include "game/services/advertising.h"
#include "game/services/analytics_sdk_manager.h"

namespace game {

void RegisterServiceComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<AnalyticsSDKManager>(AnalyticsSDKManager::kTypeName);
  registry.Register<Advertising>(Advertising::kTypeName);
}

}  // namespace game
