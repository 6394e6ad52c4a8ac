#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine::physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  // A 20 x 20 floor whose top face is at y = 0, tagged as the game tags it.
  GameObject* MakeFloor(float thickness = 1.0f) {
    GameObject* floor = MakeObject("Floor", {0, -thickness * 0.5f, 0}, Motion::Static);
    floor->SetTag("Floor");
    AddBox(floor, {20, thickness, 20}, false);
    return floor;
  }
  // A money-bundle-like body: a flat solid box and a larger trigger around it.
  GameObject* MakeBundle(const glm::vec3& at, bool withPickupVolume = true) {
    GameObject* bundle = MakeObject("Bundle", at, Motion::Dynamic);
    bundle->GetComponent<Rigidbody>()->useGravity = true;
    AddBox(bundle, {0.4f, 0.2f, 0.4f}, false);
    if (withPickupVolume) AddBox(bundle, {1, 1, 1}, true);
    return bundle;
  }
  // The contact lines only (the bundle's trigger volume reports its own enters).
  static Lines Contacts(GameObject* o) {
    Lines out;
    for (const auto& line : Log(o))
      if (line.rfind("contact", 0) == 0) out.push_back(line);
    return out;
  }
};

TEST_F(RigidbodyTest, BundleFallsLandsOnTheFloorAndReportsOneContact) {
  GameObject* floor = MakeFloor();
  GameObject* bundle = MakeBundle({0, 3, 0});
  Steps(180);
  EXPECT_EQ(Contacts(bundle), Lines{"contact Floor"});
  EXPECT_EQ(Contacts(floor), Lines{"contact Bundle"});
  // The pick-up volume of a dynamic body is a moving trigger: the floor is told of it.
  EXPECT_EQ(Log(floor), (Lines{"enter Bundle", "contact Bundle"}));
  // Resting on the floor: half its height above the top face, no longer moving.
  EXPECT_NEAR(bundle->transform()->position().y, 0.1f, 2e-3f);
  EXPECT_NEAR(glm::length(bundle->GetComponent<Rigidbody>()->velocity), 0.0f, 0.2f);

  const Collision& hit = Events(bundle).contacts.at(0);
  EXPECT_TRUE(hit.gameObject->CompareTag("Floor"));
  EXPECT_EQ(hit.rigidbody, nullptr);
  // Fallen about 2.9 units: it hit at roughly sqrt(2 g h) = 7.5 units per second.
  EXPECT_LT(hit.relativeVelocity.y, -6.0f);
  EXPECT_NEAR(hit.contactPoint.y, 0.0f, 0.05f);
  EXPECT_GT(hit.normal.y, 0.9f);
  EXPECT_GT(Events(floor).contacts.at(0).relativeVelocity.y, 6.0f);
}

TEST_F(RigidbodyTest, FastBodiesDoNotPassThroughAThinFloor) {
  MakeFloor(0.05f);
  GameObject* bundle = MakeBundle({0, 5, 0});
  bundle->GetComponent<Rigidbody>()->velocity = {0, -200, 0};
  Steps(30);
  EXPECT_NEAR(bundle->transform()->position().y, 0.1f, 2e-3f);
  EXPECT_EQ(Contacts(bundle), Lines{"contact Floor"});
}

TEST_F(RigidbodyTest, AThrownBundleSlidesToRestAndAWallContactComesFirst) {
  MakeFloor();
  GameObject* wall = MakeObject("Wall", {3, 1, 0}, Motion::Static);
  AddBox(wall, {0.5f, 2, 4}, false);
  GameObject* bundle = MakeBundle({0, 0.5f, 0});
  bundle->GetComponent<Rigidbody>()->velocity = {20, 0, 0};
  Steps(240);
  // It hits the wall before it reaches the floor, and stays west of the wall.
  EXPECT_EQ(Contacts(bundle), (Lines{"contact Wall", "contact Floor"}));
  EXPECT_LE(bundle->transform()->position().x, 2.75f - 0.2f + 2e-3f);
  EXPECT_NEAR(glm::length(bundle->GetComponent<Rigidbody>()->velocity), 0.0f, 0.2f);
}

TEST_F(RigidbodyTest, KinematicBodiesAndTriggersDoNotStopOrFall) {
  MakeFloor();
  GameObject* held = MakeBundle({0, 2, 0});
  held->GetComponent<Rigidbody>()->isKinematic = true;
  // A trigger floor does not catch a falling body.
  GameObject* net = MakeObject("Net", {5, 1, 0}, Motion::Static);
  AddBox(net, {2, 0.2f, 2}, true);
  GameObject* falling = MakeBundle({5, 2, 0}, false);
  Steps(120);
  EXPECT_FLOAT_EQ(held->transform()->position().y, 2.0f);
  EXPECT_TRUE(Log(held).empty());
  EXPECT_NEAR(falling->transform()->position().y, 0.1f, 2e-3f);
  EXPECT_EQ(Log(falling), (Lines{"enter Net", "exit Net", "contact Floor"}));
}

TEST_F(RigidbodyTest, LandingHandlerCanFreezeTheBody) {
  // What the game does with a landed bundle: kinematic, solid colliders off, laid at 0.2.
  class Lander : public Component {
   public:
    int landings = 0;
    void OnCollisionEnter(const Collision& c) override {
      if (!c.gameObject->CompareTag("Floor")) return;
      ++landings;
      for (auto* box : gameObject()->GetComponents<BoxCollider>())
        if (!box->isTrigger) box->SetEnabled(false);
      GetComponent<Rigidbody>()->isKinematic = true;
      glm::vec3 p = transform()->position();
      transform()->SetPosition({p.x, 0.2f, p.z});
    }
  };
  MakeFloor();
  GameObject* bundle = MakeBundle({0, 2, 0});
  auto* lander = bundle->AddComponent<Lander>();
  Steps(120);
  EXPECT_EQ(lander->landings, 1);
  EXPECT_FLOAT_EQ(bundle->transform()->position().y, 0.2f);
}

}  // namespace
}  // namespace engine::physics_test
