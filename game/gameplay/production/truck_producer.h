#pragma once
// The last machine: a truck whose input takes boxes. While boxes are available it keeps its
// door open and once per interval pulls the top box in, then throws a burst of money bundles.
#include "engine/anim/animator.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/production/producer.h"

namespace game {

struct SplashMoneyData {
  std::int32_t bundleCount = 5;
  float splashInterval = 0.1f;
  template <class F>
  static void Describe(F& f) {
    f.Field("bundleCount", &SplashMoneyData::bundleCount)
        .Field("splashInterval", &SplashMoneyData::splashInterval);
  }
};

struct SplashMoneyDataNew {
  float initSpeedY = 5.0f;
  float initSpeedX = 1.0f;
  template <class F>
  static void Describe(F& f) {
    f.Field("initSpeedY", &SplashMoneyDataNew::initSpeedY)
        .Field("initSpeedX", &SplashMoneyDataNew::initSpeedX);
  }
};

struct BoxIntoTruckData {
  engine::Ref<engine::Transform> intoPositionTF;
  float intoDuration = 0.5f;
  engine::Ease ease = engine::Ease::OutQuad;

  // Moves the box to the loading point while shrinking it to nothing; returns the move.
  engine::Tween DoIntoTruck(engine::Transform* box) const;

  template <class F>
  static void Describe(F& f) {
    f.Field("intoPositionTF", &BoxIntoTruckData::intoPositionTF)
        .Field("intoDuration", &BoxIntoTruckData::intoDuration)
        .Field("ease", &BoxIntoTruckData::ease);
  }
};

class TruckProducer : public Producer {
 public:
  SplashMoneyData splashMoneyData;
  SplashMoneyDataNew splashMoneyDataNew;
  BoxIntoTruckData boxIntoTruckData;
  float waitTimeAtInputArea = 0.5f;
  engine::Ref<engine::GameObject> inputEmptyParticle;
  engine::Ref<engine::Animator> truckExpandAnimator;
  engine::Ref<engine::Animator> truckDoorAnimator;

  template <class F>
  static void Describe(F& f) {
    // Visits the inherited fields first; without this call the base settings would not be
    // described for a truck.
    Producer::Describe(f);
    f.Field("splashMoneyData", &TruckProducer::splashMoneyData)
        .Field("splashMoneyDataNew", &TruckProducer::splashMoneyDataNew)
        .Field("boxIntoTruckData", &TruckProducer::boxIntoTruckData)
        .Field("waitTimeAtInputArea", &TruckProducer::waitTimeAtInputArea)
        .Field("inputEmptyParticle", &TruckProducer::inputEmptyParticle)
        .Field("truckExpandAnimator", &TruckProducer::truckExpandAnimator)
        .Field("truckDoorAnimator", &TruckProducer::truckDoorAnimator);
  }

  bool HasInput() const { return hasInput_; }
  // The bundles one box is turned into, at the level's gold per bundle. O(1).
  std::int32_t GoldPerInput() const override;
  void Start() override;
  void Update() override;

 protected:
  void InitProperties() override;

 private:
  void CheckInputState();
  void ProducePackagesOverTime();
  void ConsumeOnePackage();
  void ProduceOneBundleCash();
  void SetDoorOpen(bool open);
  static engine::Routine WaitAndKill(TruckProducer* self, engine::Ref<engine::GameObject> box,
                                     engine::Tween move);

  bool hasInput_ = false;
};

}  // namespace game
