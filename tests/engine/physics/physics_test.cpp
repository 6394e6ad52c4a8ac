/*
 * Places small static boxes and checks what the static Physics calls report about them: sphere
 * overlaps, raycasts, ignored layer pairs and gravity. The turned-box test is the one that runs
 * frames; elsewhere a query directly follows the set-up, so it has to see boxes that no step has
 * handled yet. Found colliders are compared by sorted name, which keeps the tests free of the
 * order in which the world returns them.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <string>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine::physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // The box has side 1, so its faces lie 0.5 either side of `at`; the distances expected below
  // follow from that.
  GameObject* Put(const std::string& name, const glm::vec3& at, int layer, bool trigger = false) {
    GameObject* o = MakeObject(name, at, Motion::Static);
    o->SetLayer(layer);
    AddBox(o, {1, 1, 1}, trigger);
    return o;
  }
  // Sorting hides the return order but keeps duplicates, so a collider returned twice would fail
  // the comparison.
  static std::vector<std::string> Names(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->name());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(PhysicsQueryTest, OverlapSphereFiltersByLayerAndCountsTouching) {
  Put("Ground0", {0, 0, 0}, 0);
  Put("Item8", {1, 0, 0}, 8, true);
  // Spans z from 0.7 to 1.7, so its nearest point is 0.7 from the sphere centre, within the radius
  // of 1.
  Put("Wall9", {1.5f, 0, 1.2f}, 9);
  Put("Far8", {10, 0, 0}, 8);
  // Exactly touching: the box face at x = 2.5 and a sphere of radius 1 around x = 1.5.
  Put("Edge8", {3, 0, 0}, 8);
  // It reaches into the sphere and is on layer 8, so its disabled collider is all that keeps it
  // out of the results.
  GameObject* off = Put("Off8", {1, 0, 0.5f}, 8);
  off->GetComponent<BoxCollider>()->SetEnabled(false);

  struct Case {
    const char* name;
    int mask;
    std::vector<std::string> expected;
  };
  // Item8 is a trigger and is expected all the same: this query filters by layer, not by trigger.
  const Case cases[] = {
      {"every layer", Physics::kAllLayers, {"Edge8", "Ground0", "Item8", "Wall9"}},
      {"layer 8 only", 1 << 8, {"Edge8", "Item8"}},
      {"layers 0 and 9", (1 << 0) | (1 << 9), {"Ground0", "Wall9"}},
      {"no layer", 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(Physics::OverlapSphere({1.5f, 0, 0}, 1.0f, c.mask)), c.expected) << c.name;
}

TEST_F(PhysicsQueryTest, OverlapSphereSeesObjectsMovedThisFrame) {
  GameObject* item = Put("Item", {50, 0, 0}, 0);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
  // No step runs between this move and the next query. The box now spans x from 0 to 1 and touches
  // the sphere's centre.
  item->transform()->SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), std::vector<std::string>{"Item"});
}

// A box that only moves keeps its turned, scaled, off-centre shape: the world moves its
// centre alone then, and must land where the collider itself says the shape is. A turn in
// between makes it rebuild the shape.
TEST_F(PhysicsQueryTest, QueriesFollowATurnedOffCentreBoxThatOnlyMoves) {
  GameObject* base = MakeObject("Base", {0, 0, 0}, Motion::Static);
  base->transform()->SetEulerAngles({0, 30, 0});
  base->transform()->SetLocalScale({1, 2, 1});
  GameObject* item = MakeObject("Item", {0, 0, 0}, Motion::Static);
  item->transform()->SetParent(base->transform(), false);
  auto* box = item->AddComponent<BoxCollider>();
  box->size = {1.0f, 0.5f, 0.8f};
  box->center = {0.5f, 0.25f, -0.3f};
  Steps(1);
  const glm::vec3 moves[] = {{3, 0, 0}, {3.25f, 0.5f, -1}, {-7, 0, 2}, {-7.5f, 0, 2.5f}};
  for (int i = 0; i < 8; ++i) {
    if (i == 4) base->transform()->SetEulerAngles({0, 75, 0});
    // The offset grows with i, so the second round over the four moves gives new positions: i = 1
    // gives (3.35, 0.6, -0.9) and i = 5 gives (3.75, 1, -0.5).
    base->transform()->SetPosition(moves[i % 4] + glm::vec3(0.1f * float(i)));
    const WorldShape shape = box->Shape();
    for (int axis = 0; axis < 3; ++axis) {
      const glm::vec3 out = shape.axes[axis] * shape.half[axis];
      const std::string where = "move " + std::to_string(i) + " axis " + std::to_string(axis);
      // The probe sits at 0.9 of the half extent. On the z axis that half extent is 0.4, so the
      // probe centre is 0.04 inside the face, four times its own radius.
      EXPECT_EQ(Names(Physics::OverlapSphere(shape.center + out * 0.9f, 0.01f)),
                std::vector<std::string>{"Item"})
          << where;
      // The same margin beyond the opposite face. A centre that lagged behind the move would fail
      // one of the two probes.
      EXPECT_TRUE(Physics::OverlapSphere(shape.center - out * 1.1f, 0.01f).empty()) << where;
    }
    // Stepping after the probes means that each round queries a transform changed since the last
    // step.
    Steps(1);
  }
}

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderOnTheMask) {
  Put("Near", {3, 0, 0}, 0);
  Put("Far", {6, 0, 0}, 0);
  Put("Glass", {1.5f, 0, 0}, 2);  // the "Ignore Raycast" layer is skipped by default
  Put("Trigger", {4.5f, 0, 0}, 0, true);

  auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Near");
  // Near is centred at x = 3 with half size 0.5, so its front face is at 2.5.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));        // nothing up there
  // The direction has length 2, so the ray must also work when it is not a unit vector.
  auto glass = Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100.0f, Physics::kAllLayers);
  ASSERT_TRUE(glass);
  EXPECT_EQ(glass->collider->name(), "Glass");
  // From inside Near, Near itself is not hit; the trigger is, unless triggers are left out.
  auto fromInside = Physics::Raycast({3, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside->collider->name(), "Trigger");
  // The last argument leaves triggers out, so the ray passes the trigger's face at x = 4 and
  // reaches Far.
  auto solidOnly =
      Physics::Raycast({3, 0, 0}, {1, 0, 0}, 100.0f, Physics::kDefaultRaycastLayers, false);
  ASSERT_TRUE(solidOnly);
  EXPECT_EQ(solidOnly->collider->name(), "Far");
}

TEST_F(PhysicsQueryTest, LayerMatrixAndGravitySettingsAreSymmetricAndPerRuntime) {
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  Physics::IgnoreLayerCollision(40, 3);  // out of range: ignored
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 3));
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
  // Gravity is changed before the reset, so the last check shows that the reset restored it and
  // not that it was never touched.
  Physics::SetGravity({0, -1, 0});
  Runtime::Reset();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 3));
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
}

}  // namespace
}  // namespace engine::physics_test
