#pragma once
// The places of a carrier's stack and its wobble: one anchor per place the carrier can ever
// hold, stacked from the carry base up, swung back and forth along the carrier's forward axis,
// each anchor further than the one below, so the stack bends like a tall pile being carried.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class Collector;
class PlayerMove2;

class SwayBoxes : public engine::Component {
 public:
  struct SwayData {
    float swayTime = 0.5f;                      // seconds of one swing phase
    float swayAmplitude = 0.1f;                 // local distance, scaled per anchor
    float subObjOffset = 1.0f;                  // exponent of the per-anchor growth
    glm::vec3 boxesInterval{0.0f, 0.3f, 0.0f};  // between neighbouring anchors (world axes)

    float SwayTime() const { return swayTime; }
    float SwayAmplitude() const { return swayAmplitude; }
    float SubObjOffset() const { return subObjOffset; }
    const glm::vec3& BoxesInterval() const { return boxesInterval; }

    template <class F>
    static void Describe(F& f) {
      f.Field("swayTime", &SwayData::swayTime)
          .Field("swayAmplitude", &SwayData::swayAmplitude)
          .Field("subObjOffset", &SwayData::subObjOffset)
          .Field("boxesInterval", &SwayData::boxesInterval);
    }
  };

  // Editor-set.
  SwayData swayData;
  bool isUse = true;
  bool isFollowSpeed = false;

  // Whether the stack swings at all.
  bool IsUse() const { return isUse; }
  // The carrier's collector (set by it at creation).
  Collector* GetCollector() const { return collector.Get(); }
  // Set by the carrier's collector when it is created, before this component's first frame.
  void SetCollector(Collector* c) { collector = c; }
  // The anchors, index = place (good n sits on anchor n - 1).
  const std::vector<engine::Ref<engine::Transform>>& ChildList() const { return childrenList; }
  // Number of anchors.
  std::int32_t MaxCollectedItem() const { return maxCollectedItem; }
  void SetMaxCollectedItem(std::int32_t n) { maxCollectedItem = n; }
  // The swing target of anchor `index` for direction `d` (±1) and phase factor `f` (0 or 1),
  // before any speed scaling.
  float SwayTarget(std::int32_t index, int d, int f) const;

  // Re-seats the collector's goods from `index` on upwards onto anchors index, index + 1, ...
  // keeping their small offsets, and restarts the swing from its first phase.
  void RearrangeBoxes(std::int32_t index);

  // Builds the anchors and starts the swing.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("swayData", &SwayBoxes::swayData)
        .Field("isUse", &SwayBoxes::isUse)
        .Field("isFollowSpeed", &SwayBoxes::isFollowSpeed);
  }

 private:
  void Init();
  engine::Routine SwayBoxesMethod();
  float SpeedFactor() const;

  engine::Ref<Collector> collector;
  engine::Ref<engine::Transform> rootGo;
  std::vector<engine::Ref<engine::Transform>> childrenList;
  std::int32_t maxCollectedItem = 0;
  engine::RoutineHandle swayRoutine;
  bool isPlayer_ = false;
  engine::Ref<PlayerMove2> playerMove2_;
};

}  // namespace game
