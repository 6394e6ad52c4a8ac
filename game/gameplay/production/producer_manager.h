#pragma once
// One list of machines per kind, for the workers. Rebuilt before the first frame from the
// active machines; machines that start later (unlocked) append themselves.
#include <vector>

#include "engine/core/component.h"

namespace game {

class PartsProducer;
class PackageProducer;
class TruckProducer;

class ProducerManager : public engine::Component {
 public:
  std::vector<engine::Ref<PartsProducer>> partsProducersList;
  std::vector<engine::Ref<PackageProducer>> packageProducersList;
  std::vector<engine::Ref<TruckProducer>> truckProducersList;

  const std::vector<engine::Ref<PartsProducer>>& PartsProducersList() const { return partsProducersList; }
  const std::vector<engine::Ref<PackageProducer>>& PackageProducersList() const { return packageProducersList; }
  const std::vector<engine::Ref<TruckProducer>>& TruckProducersList() const { return truckProducersList; }

  // Adds a machine to its kind's list once (a machine's own start calls this).
  void Add(PartsProducer* p);
  void Add(PackageProducer* p);
  void Add(TruckProducer* p);

  void Start() override;
  bool WantsUpdates() const override { return true; }

  template <class F>
  static void Describe(F&) {}
};

// The producer manager of the level now loaded, or null.
ProducerManager* CurrentProducerManager();

}  // namespace game
