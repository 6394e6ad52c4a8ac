#pragma once
// The pairs of colliders that touched at the last physics step, and the notifications that
// follow from comparing them with this step's pairs. A pair is named by the two collider ids
// (lower id first) and remembers the activation count each collider had when it was seen: a
// collider switched off and on again since, or gone, makes the old pair dead, and dead pairs
// end without an exit.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct ColliderPair {
  ObjectId a, b;  // a before b in id order
  std::uint32_t activationA = 0, activationB = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from b towards a
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};

  // Order by the two ids (index, then generation, of a, then of b). O(1).
  static bool Before(const ColliderPair& x, const ColliderPair& y) {
    const std::uint64_t xa = Key(x.a), ya = Key(y.a);
    return xa != ya ? xa < ya : Key(x.b) < Key(y.b);
  }
  bool SameColliders(const ColliderPair& o) const { return a == o.a && b == o.b; }

 private:
  static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
};

class ColliderPairs {
 public:
  // Sorts this step's pairs, drops repeats (keeping the last of each), compares them with the
  // last step's and tells both sides: trigger exits, then trigger enters, then new contacts.
  // Handlers may create, switch off or destroy colliders. O(pairs log pairs + notifications);
  // O(pairs) when the pairs are the last step's. The pairs carry their colliders' current
  // activation counts (as the physics world makes them).
  // Takes the lists' contents and leaves older storage in them, for the caller to reuse.
  void Update(std::vector<ColliderPair>& triggers, std::vector<ColliderPair>& contacts);
  // True while both colliders exist, are registered and were not re-activated since.
  static bool Alive(const ColliderPair& p);

 private:
  std::vector<ColliderPair> triggers_;
  std::vector<ColliderPair> contacts_;
  // Scratch lists of one update, kept for their storage (an update never runs inside another).
  std::vector<ColliderPair> triggersBefore_, contactsBefore_, exits_, enters_, touches_;
};

}  // namespace engine
