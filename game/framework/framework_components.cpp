/*
 * Ties component classes to the text names under which scene files refer to them, all in the one
 * registry that ComponentRegistry::Instance() returns.
 */
#include "game/framework/framework_components.h"

#include "engine/assets/fields.h"
#include "game/framework/common_time_mgr.h"
#include "game/framework/event_manager.h"

namespace BV {

void RegisterFrameworkComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<EventManager>("EventManager");
  registry.Register<CommonTimeMgr>("CommonTimeMgr");
}

}  // namespace BV
