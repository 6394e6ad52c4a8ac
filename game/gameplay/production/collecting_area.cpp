#include "game/gameplay/production/collecting_area.h"

#include "game/gameplay/production/producer.h"

namespace game {

Producer* CollectingArea::RootProducer() const { return rootProducer_.Get(); }

void CollectingArea::SetRootProducer(Producer* p) { rootProducer_ = p; }

void CollectingArea::Start() {
  // Fetched again when the producer asks before this Start ran (see Producer::InitProperties).
  if (!boxCollider_) boxCollider_ = GetComponent<engine::BoxCollider>();
}

}  // namespace game
