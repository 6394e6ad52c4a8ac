#pragma once
// Physics sums over a hierarchy.

namespace engine {
class GameObject;
}

namespace BV {

class PhysicsHelper {
 public:
  // The summed mass of the bodies on `go` and its active descendants; 0 for none. O(subtree).
  static float GetTotalMass(const engine::GameObject* go);
};

}  // namespace BV
