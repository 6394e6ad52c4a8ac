#pragma once
// The guide of a level's first minutes: until the level's first unlock area is done, an arrow
// on the floor in front of the player points the way and a small marker bobs over the next
// place to go. The next place follows what the player carries, as a new player learns the
// chain: a parts machine to collect from (the fullest), then a package machine's input (for
// parts), then a truck's input (for boxes), then, with gold in hand, the cheapest unlock area
// on the floor. The marker floats low over the place, under the machine's counter, so it never
// covers one. Whether a level has a guide is level data (its scene has this object or not).
#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class UnlockArea;

class FirstStepsGuide : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_arrow;   // on the floor, pointing along its local +z
  engine::Ref<engine::GameObject> m_marker;  // over the target
  float arrowDistance = 1.6f;                // from the player's feet to the arrow's centre
  float arriveDistance = 2.0f;               // the arrow hides this close to the target
  float markerHeight = 1.4f;                 // above the floor, well under the counters at 2.8
  float bobHeight = 0.2f;
  float bobSpeed = 3.0f;         // radians a second
  std::int32_t decideEvery = 6;  // frames between two looks at the floor

  // The place the guide points at now, if any. O(1).
  const std::optional<glm::vec3>& Target() const { return target_; }
  // True once the level's first unlock is done: the guide is gone for this level. O(1).
  bool Finished() const { return finished_; }

  // Finds the level's unlock areas and listens for the first one done.
  void Start() override;
  // Adds "guide" {target [x, y, z] or null, arrow (shown)} of the level's guide, or null when
  // the level has none or it is done. O(objects).
  static void AppendState(nlohmann::ordered_json& line);
  // Decides every few frames (O(machines + unlock areas)); moves the arrow and marker. O(1).
  void Update() override;
  bool WantsUpdates() const override { return true; }

  template <class F>
  static void Describe(F& f) {
    f.Field("m_arrow", &FirstStepsGuide::m_arrow)
        .Field("m_marker", &FirstStepsGuide::m_marker)
        .Field("arrowDistance", &FirstStepsGuide::arrowDistance)
        .Field("arriveDistance", &FirstStepsGuide::arriveDistance)
        .Field("markerHeight", &FirstStepsGuide::markerHeight)
        .Field("bobHeight", &FirstStepsGuide::bobHeight)
        .Field("bobSpeed", &FirstStepsGuide::bobSpeed)
        .Field("decideEvery", &FirstStepsGuide::decideEvery);
  }

 private:
  // The next place for the player, or none (nothing to do yet, or the guide is done).
  std::optional<glm::vec3> Decide();
  void Show(bool arrow, bool marker);
  void Place(const glm::vec3& player);

  std::vector<engine::Ref<UnlockArea>> areas_;
  std::optional<glm::vec3> target_;
  std::int32_t framesToDecide_ = 0;
  bool finished_ = false;
};

}  // namespace game
