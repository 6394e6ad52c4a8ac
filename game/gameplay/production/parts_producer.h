#pragma once
// The first machine of the chain: needs no input and, while its output area has room, makes
// one part per production interval, playing its work animation in step with the interval.
#include "engine/anim/playable_director.h"
#include "engine/tween/tween_animation.h"
#include "game/gameplay/carry/put_tween_data.h"
#include "game/gameplay/production/producer.h"

namespace game {

class PartsProducer : public Producer {
 public:
  PutTweenData outputTweenData;
  float playableTime = 1.0f;
  engine::Ref<engine::TweenAnimation> workTween;

  template <class F>
  static void Describe(F& f) {
    Producer::Describe(f);
    f.Field("outputTweenData", &PartsProducer::outputTweenData)
        .Field("playableTime", &PartsProducer::playableTime)
        .Field("workTween", &PartsProducer::workTween);
  }

  bool IsWorking() const { return isWorking_; }
  void Produce() override { ProduceOnePart(); }
  void Start() override;
  void Update() override { ProducePartsOverTime(); }

 protected:
  void InitProperties() override;
  virtual void ProduceOnePart();
  virtual void ProducePartsOverTime();

 private:
  engine::Ref<engine::PlayableDirector> timelinePlayer_;
  bool isWorking_ = false;
};

}  // namespace game
