#include "game/gameplay/production/parts_producer.h"

#include "engine/core/time.h"
#include "game/gameplay/production/producer_manager.h"

namespace game {

void PartsProducer::Start() {
  Producer::Start();  // the base hook: repair the table, load level 0, wire the areas
  timelinePlayer_ = gameObject()->GetComponentInChildren<engine::PlayableDirector>(true);
  RefreshOutputAreaText();
  if (ProducerManager* pm = CurrentProducerManager()) pm->Add(this);
}

void PartsProducer::InitProperties() {
  Producer::InitProperties();
  SetKinds(EProducerType::Part, ECollectableItemType::_NULL, ECollectableItemType::Parts);
  WireArea(outputArea.Get(), ECollectableItemType::Parts);
}

void PartsProducer::ProducePartsOverTime() {
  if (NowOutputAreaCount() >= MaxOutputAreaCount()) return;
  engine::PlayableDirector* timeline = timelinePlayer_.Get();
  if (!isWorking_) {
    isWorking_ = true;
    if (timeline) {
      timeline->Play();
      timeline->SetSpeed(playableTime / ProduceInterval());
    }
    if (workTween) workTween->Restart();
  }
  const float dt = engine::Time::deltaTime();
  if (AdvanceInterval(dt)) {
    // A frame longer than a whole interval makes one part, and its excess is lost.
    if (dt > ProduceInterval()) SetPassTime(0.0f);
    ProduceOnePart();
    if (timeline) {
      timeline->SetTime(0.0);
      timeline->Pause();
    }
    isWorking_ = false;
  }
}

void PartsProducer::ProduceOnePart() {
  ProduceOntoOutputStack(outputTweenData);
}

}  // namespace game
