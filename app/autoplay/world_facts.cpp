/*
 * Takes a snapshot of the running game as plain values: machines, loose money, carriers and gold.
 * ReadWorldFacts starts at the game manager and walks its managers, skipping whichever is null,
 * while the helpers turn live objects into names, counts and number keys. Machines and goods are
 * identified by name or key rather than by pointer, so facts from different frames can be compared
 * after an object is gone.
 */
#include "app/autoplay/world_facts.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "game/gameplay/production/truck_producer.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"

namespace app::autoplay {
namespace {

// Packs an object ID into one number: index 3 with generation 2 gives 3 * 4294967296 + 2 =
// 12884901890. IDs that share an index but differ in generation get different keys.
std::uint64_t Key(engine::ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Counts the references that still lead to an object. The keys are appended without clearing ids,
// so one vector can gather several lists.
int CountLive(const std::vector<engine::Ref<engine::GameObject>>& list,
              std::vector<std::uint64_t>& ids) {
  int live = 0;
  for (const auto& good : list)
    if (engine::GameObject* go = good.Get()) {
      ++live;
      ids.push_back(Key(go->GetInstanceID()));
    }
  return live;
}

// Empty for a null producer, as when a worker's job has no machine to take from or put into.
std::string NameOf(const game::Producer* p) {
  return p ? p->gameObject()->name() : std::string();
}

// A template so that one loop serves the parts, package and truck lists; it needs only elements
// whose Get result converts to a Producer pointer.
template <class List>
void AddMachines(const List& list, MachineKind kind, WorldFacts& out) {
  for (const auto& ref : list) {
    game::Producer* p = ref.Get();
    // Machines that are gone or inactive in the hierarchy are left out, so the list can grow or
    // shrink between frames.
    if (!p || !p->gameObject()->activeInHierarchy()) continue;
    MachineFacts m;
    m.name = p->gameObject()->name();
    m.kind = kind;
    m.maxInput = p->MaxInputAreaCount();
    m.inputClaimed = p->hasInputBeenOccupied;
    m.outputClaimed = p->hasOutputBeenOccupied;
    m.made = p->MadeCount();
    m.taken = p->TakenCount();
    // Two views of the same areas: the Count calls give the machine's own figures, the Goods
    // fields count the objects alive in its lists. The two can therefore be checked against each
    // other.
    m.inputCount = p->NowInputAreaCount();
    m.outputCount = p->NowOutputAreaCount();
    m.inputGoods = CountLive(p->InputAreaItemList(), m.stackedIds);
    m.outputGoods = CountLive(p->OutputAreaItemList(), m.stackedIds);
    out.machines.push_back(std::move(m));
  }
}

// Adds the player or a worker. For the player worker is null, and the worker flag and both job
// names keep their defaults.
void AddCarrier(const game::Collector* c, const game::Worker* worker, WorldFacts& out) {
  if (!c) return;
  CarrierFacts f;
  f.name = c->gameObject()->name();
  f.id = Key(c->gameObject()->GetInstanceID());
  f.position = c->transform()->position();
  f.capacity = c->MaxCountInHand();
  f.givenUp = c->GivenUpCount();
  for (const auto& good : c->CollectedItemList()) {
    engine::GameObject* go = good.Get();
    if (!go) continue;
    // Each live good has its key listed, even with no item component or of another kind, but only
    // parts and boxes are counted below. carriedIds can thus be longer than parts + boxes.
    f.carriedIds.push_back(Key(go->GetInstanceID()));
    const auto* item = go->GetComponent<game::CollectableItem>();
    const auto kind = item ? item->CollectableItemType() : game::ECollectableItemType::_NULL;
    if (kind == game::ECollectableItemType::Parts) ++f.parts;
    if (kind == game::ECollectableItemType::Boxes) ++f.boxes;
  }
  if (worker) {
    f.worker = true;
    const game::Collector::Job job = worker->CurrentJob();
    f.takeFrom = NameOf(job.takeFrom);
    f.putInto = NameOf(job.putInto);
  }
  out.carriers.push_back(std::move(f));
}

}  // namespace

WorldFacts ReadWorldFacts() {
  WorldFacts out;
  out.liveObjects = engine::ObjectRegistry::LiveCount();
  out.frame = engine::Time::frameCount();
  game::GameManager* gm = game::GameManager::Instance();
  // Without a game manager there is no level to read: only the object count and the frame number
  // have been filled in by then.
  if (!gm) return out;
  out.inLevel = true;
  if (game::GoldManager* gold = gm->GetGoldManager()) {
    out.gold = gold->NowMoney();
    out.cashed = gold->CashedCount();
  }
  // Thrown bundles and goods handed to machines are kept under the goods container.
  if (game::TemplateObjectManager* goods = gm->GetTemplateObjectManager()) {
    const engine::Transform* container = goods->transform();
    // Looks at direct children only, so an item nested deeper in the container is not seen.
    for (std::size_t i = 0; i < container->childCount(); ++i) {
      const engine::Transform* child = container->GetChild(i);
      const auto* item = child->gameObject()->GetComponent<game::CollectableItem>();
      // Bundles already collected are passed over, so money holds only the positions of those not
      // yet picked up.
      if (item && item->CollectableItemType() == game::ECollectableItemType::Money &&
          !item->IsCollected())
        out.money.push_back(child->position());
    }
  }
  if (game::ProducerManager* pm = gm->GetProducerManager()) {
    AddMachines(pm->PartsProducersList(), MachineKind::Parts, out);
    AddMachines(pm->PackageProducersList(), MachineKind::Package, out);
    AddMachines(pm->TruckProducersList(), MachineKind::Truck, out);
  }
  // The player, if there is one, comes first in carriers, ahead of the workers.
  if (game::Player* player = gm->GetPlayer()) AddCarrier(player->GetCollector(), nullptr, out);
  if (game::WorkerManager* wm = gm->GetWorkerManager())
    for (const auto& w : wm->workersList)
      if (game::Worker* worker = w.Get()) AddCarrier(worker->GetCollector(), worker, out);
  return out;
}

}  // namespace app::autoplay
