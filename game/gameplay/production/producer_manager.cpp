/*
 * Collects the level's machines into one list per kind. Start replaces each list with a fresh
 * search, so a machine added earlier stays only if the search finds it, while one that adds itself
 * afterwards is ignored if already listed.
 */
#include "game/gameplay/production/producer_manager.h"

#include <algorithm>

#include "engine/core/find.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/truck_producer.h"
#include "game/gameplay/running_level.h"

namespace game {
namespace {
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* p) {
  // Null is ignored, and the scan compares live pointers, so repeated adds are harmless.
  if (!p) return;
  for (auto& r : list)
    if (r.Get() == p) return;
  list.emplace_back(p);
}
template <class T>
std::vector<engine::Ref<T>> Active() {
  std::vector<engine::Ref<T>> out;
  for (T* t : engine::FindObjectsOfType<T>()) out.emplace_back(t);
  return out;
}
}  // namespace

void ProducerManager::Add(PartsProducer* p) { AddOnce(partsProducersList, p); }
void ProducerManager::Add(PackageProducer* p) { AddOnce(packageProducersList, p); }
void ProducerManager::Add(TruckProducer* p) { AddOnce(truckProducersList, p); }

void ProducerManager::Start() {
  partsProducersList = Active<PartsProducer>();
  packageProducersList = Active<PackageProducer>();
  truckProducersList = Active<TruckProducer>();
}

// Callers must test for null, as PartsProducer::Start does.
ProducerManager* CurrentProducerManager() {
  const RunningLevel* level = RunningLevel::Current();
  return level ? level->GetProducerManager() : nullptr;
}

}  // namespace game
