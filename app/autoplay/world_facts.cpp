/*
 * Takes a plain-value snapshot of the level by walking from the game manager to its gold, goods
 * container, producers, player and workers. ReadWorldFacts drives the walk, handing the producer
 * lists to AddMachines and the collectors to AddCarrier, which append to the same WorldFacts.
 * Goods on machines and goods in hands are identified by the same kind of number from Key, so the
 * two sets of ids can be compared directly.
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

// Puts the index in the high 32 bits and the generation in the low ones: index 2 with generation 5
// gives 0x0000000200000005.
std::uint64_t Key(engine::ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// References that no longer resolve are skipped. Keys are appended without clearing `ids`, so
// several calls can fill one vector, and a good listed twice is counted twice and leaves its key
// twice.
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

template <class List>
void AddMachines(const List& list, WorldFacts& out) {
  for (const auto& ref : list) {
    game::Producer* p = ref.Get();
    // A producer that is gone or inactive in the hierarchy gets no entry, so `machines` can be
    // shorter than the producer lists.
    if (!p || !p->gameObject()->activeInHierarchy()) continue;
    MachineFacts m;
    m.name = p->gameObject()->name();
    m.inputCount = p->NowInputAreaCount();
    m.outputCount = p->NowOutputAreaCount();
    m.inputGoods = CountLive(p->InputAreaItemList(), m.stackedIds);
    // Appends after the input keys: 3 live inputs and 2 live outputs leave five ids in
    // `stackedIds`, inputs first.
    m.outputGoods = CountLive(p->OutputAreaItemList(), m.stackedIds);
    out.machines.push_back(std::move(m));
  }
}

void AddCarrier(const game::Collector* c, WorldFacts& out) {
  if (!c) return;
  CarrierFacts f;
  f.name = c->gameObject()->name();
  f.position = c->transform()->position();
  f.capacity = c->MaxCountInHand();
  for (const auto& good : c->CollectedItemList())
    if (engine::GameObject* go = good.Get()) f.carriedIds.push_back(Key(go->GetInstanceID()));
  out.carriers.push_back(std::move(f));
}

}  // namespace

WorldFacts ReadWorldFacts() {
  WorldFacts out;
  out.liveObjects = engine::ObjectRegistry::LiveCount();
  out.frame = engine::Time::frameCount();
  game::GameManager* gm = game::GameManager::Instance();
  // Outside a level only the object count and the frame number are filled in.
  if (!gm) return out;
  out.inLevel = true;
  if (game::GoldManager* gold = gm->GetGoldManager()) out.gold = gold->NowMoney();
  // Thrown bundles and goods handed to machines are kept under the goods container.
  if (game::TemplateObjectManager* goods = gm->GetTemplateObjectManager()) {
    const engine::Transform* container = goods->transform();
    // Looks at direct children only. Children without a CollectableItem, goods of another type and
    // bundles already collected are passed over.
    for (std::size_t i = 0; i < container->childCount(); ++i) {
      const engine::Transform* child = container->GetChild(i);
      const auto* item = child->gameObject()->GetComponent<game::CollectableItem>();
      if (item && item->CollectableItemType() == game::ECollectableItemType::Money &&
          !item->IsCollected())
        out.money.push_back(child->position());
    }
  }
  if (game::ProducerManager* pm = gm->GetProducerManager()) {
    AddMachines(pm->PartsProducersList(), out);
    AddMachines(pm->PackageProducersList(), out);
    AddMachines(pm->TruckProducersList(), out);
  }
  if (game::Player* player = gm->GetPlayer()) AddCarrier(player->GetCollector(), out);
  if (game::WorkerManager* wm = gm->GetWorkerManager())
    for (const auto& w : wm->workersList)
      if (game::Worker* worker = w.Get()) AddCarrier(worker->GetCollector(), out);
  return out;
}

}  // namespace app::autoplay
