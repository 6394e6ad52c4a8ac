// Spilled money: only the first contact with the floor lays a bundle flat and starts its spin.
#include "game/gameplay/production/money_rotate.h"

#include <gtest/gtest.h>

#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "production_fixture.h"

namespace {

using testing_support::MakeGood;
// Each test drops a money bundle onto static blocks and lets the frames run, so the landing comes
// from real physics contacts and not from a direct call. Block sets the tag that separates the
// floor from other obstacles, and Bundle builds the falling good. The results are read from the
// MoneyRotate flag, the rigidbody, the colliders and the shared tween count.
class MoneyRotateTest : public production_test::ProductionTest {
 protected:
  engine::GameObject* Block(const char* name, const char* tag, glm::vec3 center, glm::vec3 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(center);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }
  // The solid box is added before the trigger, and the landing test relies on that order when it
  // reads colliders[0] and colliders[1].
  game::MoneyRotate* Bundle(glm::vec3 at, int rotateSpeed = 1) {
    engine::GameObject* go = MakeGood(game::ECollectableItemType::Money);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.2f, 0.4f};
    auto* trigger = go->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {0.5f, 0.3f, 0.5f};
    go->AddComponent<engine::Rigidbody>();
    auto* spin = go->AddComponent<game::MoneyRotate>();
    spin->SetRotateSpeed(rotateSpeed);
    return spin;
  }
};

}  // namespace

TEST_F(MoneyRotateTest, ABundleLandingOnTheFloorLiesFlatAndSpins) {
  Block("Floor", "Floor", {0, -0.5f, 0}, {20, 1, 20});
  game::MoneyRotate* spin = Bundle({1, 3, 2});
  auto* mesh = spin->gameObject()->AddComponent<engine::MeshRenderer>();
  Frames(120);
  ASSERT_TRUE(spin->hasCollidedWithGround);
  engine::GameObject* go = spin->gameObject();
  EXPECT_FLOAT_EQ(go->transform()->position().y, 0.2f);
  EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-3);
  // At rest it is a static trigger: no body, nothing moving, no per-frame work.
  EXPECT_EQ(go->GetComponent<engine::Rigidbody>(), nullptr);
  auto colliders = go->GetComponents<engine::BoxCollider>();
  EXPECT_FALSE(colliders[0]->enabled());  // the solid one
  EXPECT_TRUE(colliders[1]->enabled());   // the trigger stays for the money pick-up
  // The spin is drawn: half a turn a second at RotateSpeed 1, the transform lying still.
  EXPECT_FLOAT_EQ(mesh->spinDegreesPerSecond, 180.0f);
  const glm::quat lying = go->transform()->rotation();
  Frames(15);
  EXPECT_EQ(go->transform()->rotation(), lying);
  EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(MoneyRotateTest, AContactWithAnythingButTheFloorIsIgnored) {
  Block("Floor", "Floor", {0, -0.5f, 0}, {20, 1, 20});
  // The crate covers x and z from 4 to 6, so a bundle dropped at 5, 5 meets its top at y 1 and not
  // the floor below.
  Block("Crate", "Untagged", {5, 0.5f, 5}, {2, 1, 2});
  game::MoneyRotate* onCrate = Bundle({5, 3, 5});
  Frames(120);
  EXPECT_FALSE(onCrate->hasCollidedWithGround);
  EXPECT_FALSE(onCrate->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(MoneyRotateTest, ARotateSpeedOfZeroSpinsWithOneSecondLoops) {
  Block("Floor", "Floor", {0, -0.5f, 0}, {20, 1, 20});
  game::MoneyRotate* spin = Bundle({0, 1, 0}, 0);
  // The speed is read after the landing, where the 0 that was passed in has become 1.
  Frames(90);
  ASSERT_TRUE(spin->hasCollidedWithGround);
  EXPECT_EQ(spin->RotateSpeed(), 1);
}
