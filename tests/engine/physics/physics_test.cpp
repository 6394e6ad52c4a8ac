#include "engine/physics/physics.h"

#include <algorithm>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine::physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {
 protected:
  GameObject* Put(const std::string& name, const glm::vec3& at, int layer, bool trigger = false) {
    GameObject* o = MakeObject(name, at, Motion::Static);
    o->SetLayer(layer);
    AddBox(o, {1, 1, 1}, trigger);
    return o;
  }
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
  Put("Wall9", {1.5f, 0, 1.2f}, 9);
  Put("Far8", {10, 0, 0}, 8);
  // Exactly touching: the box face at x = 2.5 and a sphere of radius 1 around x = 1.5.
  Put("Edge8", {3, 0, 0}, 8);
  GameObject* off = Put("Off8", {1, 0, 0.5f}, 8);
  off->GetComponent<BoxCollider>()->SetEnabled(false);

  struct Case {
    const char* name;
    int mask;
    std::vector<std::string> expected;
  };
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
  item->transform()->SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), std::vector<std::string>{"Item"});
}

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestColliderOnTheMask) {
  Put("Near", {3, 0, 0}, 0);
  Put("Far", {6, 0, 0}, 0);
  Put("Glass", {1.5f, 0, 0}, 2);  // the "Ignore Raycast" layer is skipped by default
  Put("Trigger", {4.5f, 0, 0}, 0, true);

  auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->name(), "Near");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.0f));  // too short
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));        // nothing up there
  auto glass = Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100.0f, Physics::kAllLayers);
  ASSERT_TRUE(glass);
  EXPECT_EQ(glass->collider->name(), "Glass");
  // From inside Near, Near itself is not hit; the trigger is, unless triggers are left out.
  auto fromInside = Physics::Raycast({3, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside->collider->name(), "Trigger");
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
  Physics::SetGravity({0, -1, 0});
  Runtime::Reset();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 3));
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));
}

}  // namespace
}  // namespace engine::physics_test
