/*
 * Makes the production components known to the engine's component registry in a single call.
 */
#include "engine/assets/fields.h"
#include "game/gameplay/gameplay_components.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/collecting_area.h"
#include "game/gameplay/production/collector_collider.h"
#include "game/gameplay/production/look_at_camera.h"
#include "game/gameplay/production/money_rotate.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "game/gameplay/production/trigger_call_back.h"
#include "game/gameplay/production/truck_producer.h"

namespace game {

// Lists the three concrete machines but not their base, Producer, whose Describe each machine
// calls from its own or can reuse. A new component type of this folder needs its header included
// above and its name added to this list.
void RegisterProductionComponents() {
  engine::ComponentRegistry::Instance()
      .RegisterAll<TriggerCallBack, CollectableItem, CollectingArea, CollectorCollider, MoneyRotate,
                   LookAtCamera, InstantiateSmoke, ProducerManager, TemplateObjectManager,
                   PartsProducer, PackageProducer, TruckProducer>();
}

}  // namespace game
