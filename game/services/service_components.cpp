/*
 * Registers the analytics manager and the advertising component with the engine's component
 * registry in one call.
 */
#include "game/services/service_components.h"

#include "engine/assets/fields.h"
#include "game/services/advertising.h"
#include "game/services/analytics_sdk_manager.h"

namespace game {

void RegisterServiceComponents() {
  engine::ComponentRegistry::Instance().RegisterAll<AnalyticsSDKManager, Advertising>();
}

}  // namespace game
