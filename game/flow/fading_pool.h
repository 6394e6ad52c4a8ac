#pragma once
// FadingPool: a few hidden child objects that take turns showing a short effect (a puff of
// steam, a "+N"), so an effect that repeats every second creates nothing while the game runs.
// Each slot shows for one life time, posed every frame by the owner, then hides again.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

class FadingPool {
 public:
  struct Slot {
    engine::Ref<engine::GameObject> object;
    float age = -1.0f;     // seconds shown; below 0 while resting
    long long amount = 0;  // free for the owner (the popup's sum)
  };

  // Makes `count` hidden children of `parent` named `name`, each given its looks by `dress`.
  // Call from the owner's Start. O(count).
  void Create(engine::Transform* parent, int count, const char* name,
              const std::function<void(engine::GameObject&)>& dress);
  // Shows the next slot from age 0 (the oldest is taken back when all show); null when the
  // pool is empty. O(1).
  Slot* Launch();
  // The slot launched last, or null before the first launch. O(1).
  Slot* Newest();
  // Ages every showing slot by dt and poses it with its share of `life` gone (0..1); a slot
  // whose life is over hides. O(count).
  void Advance(float dt, float life, const std::function<void(engine::GameObject&, float)>& pose);

 private:
  std::vector<Slot> slots_;
  std::size_t next_ = 0;
  bool launched_ = false;
};

}  // namespace game
