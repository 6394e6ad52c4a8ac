/*
 * Hands the event manager and the common time manager types to the engine's component registry
 * together.
 */
#include "game/framework/framework_components.h"

#include "engine/assets/fields.h"
#include "game/framework/common_time_mgr.h"
#include "game/framework/event_manager.h"

namespace BV {

void RegisterFrameworkComponents() {
  engine::ComponentRegistry::Instance().RegisterAll<EventManager, CommonTimeMgr>();
}

}  // namespace BV
