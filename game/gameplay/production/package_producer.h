#pragma once
// The middle machine: a seated figure turns parts from the input stack into boxes. A part that
// has lain in the input for waitTimeAtInputArea jumps onto the table, is consumed, and one
// production interval of work later a box drops onto the output stack.
#include "engine/anim/playable_director.h"
#include "engine/routine/routine.h"
#include "game/gameplay/carry/put_tween_data.h"
#include "game/gameplay/carry/universal_animator.h"
#include "game/gameplay/production/producer.h"

namespace game {

class PackageProducer : public Producer {
 public:
  PutTweenData inputTweenData;
  engine::Ref<engine::Transform> pizzaTransform;
  PutTweenData outputTweenData;
  float playableTime = 1.0f;
  engine::Ref<UniversalAnimator> universalAnimator;
  engine::Ref<engine::GameObject> workerSleepParticle;
  engine::Ref<engine::GameObject> inputEmptyParticle;
  float waitTimeAtInputArea = 0.5f;

  template <class F>
  static void Describe(F& f) {
    Producer::Describe(f);
    f.Field("inputTweenData", &PackageProducer::inputTweenData)
        .Field("pizzaTransform", &PackageProducer::pizzaTransform)
        .Field("outputTweenData", &PackageProducer::outputTweenData)
        .Field("playableTime", &PackageProducer::playableTime)
        .Field("universalAnimator", &PackageProducer::universalAnimator)
        .Field("workerSleepParticle", &PackageProducer::workerSleepParticle)
        .Field("inputEmptyParticle", &PackageProducer::inputEmptyParticle)
        .Field("waitTimeAtInputArea", &PackageProducer::waitTimeAtInputArea);
  }

  std::int32_t ExpressionOutputCount() const { return expressionOutputCount_; }
  bool IsWorking() const { return isWorking_; }
  bool HasInput() const { return hasInput_; }
  bool HasJumpOnTable() const { return hasJumpOnTable_; }
  bool HasStartedJump() const { return hasStartedJump_; }

  void Produce() override {}
  void Start() override;
  void Update() override;

 protected:
  void InitProperties() override;

 private:
  void CheckInputState();
  void ProducePackagesOverTime();
  bool StartWorkingOrJump();
  void StartWorking();
  void ProduceOnePackage() { ProduceOntoOutputStack(outputTweenData); }
  static engine::Routine PartJumpToTable(PackageProducer* self, engine::Ref<engine::GameObject> go);

  engine::Ref<engine::PlayableDirector> timelinePlayer_;
  engine::Ref<engine::GameObject> consumeGo_;
  std::int32_t expressionOutputCount_ = 0;
  bool isWorking_ = false;
  bool hasJumpOnTable_ = false;
  bool hasStartedJump_ = false;
  bool hasInput_ = false;
};

}  // namespace game
