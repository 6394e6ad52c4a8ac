/*
 * Builds a small hierarchy of rigid bodies and checks which masses GetTotalMass adds up from a
 * given root.
 */
#include "game/framework/physics_helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "support/runtime_fixture.h"

namespace {

class PhysicsHelperTest : public testing_support::RuntimeTest {};

TEST_F(PhysicsHelperTest, SumsTheActiveBodiesOfTheHierarchy) {
  engine::Scenes().CreateScene("Level");
  auto* truck = engine::GameObject::Create("Truck");
  truck->AddComponent<engine::Rigidbody>()->mass = 10.0f;
  auto* wheel = engine::GameObject::Create("Wheel");
  // The bodies form a chain, truck, wheel, spare, so the sum has to reach grandchildren: 10 + 2.5
  // + 4 = 16.5. The unparented body weighs 100 so that counting it by mistake would be obvious.
  wheel->transform()->SetParent(truck->transform());
  wheel->AddComponent<engine::Rigidbody>()->mass = 2.5f;
  auto* spare = engine::GameObject::Create("Spare");
  spare->transform()->SetParent(wheel->transform());
  spare->AddComponent<engine::Rigidbody>()->mass = 4.0f;
  auto* outside = engine::GameObject::Create("Outside");
  outside->AddComponent<engine::Rigidbody>()->mass = 100.0f;

  EXPECT_FLOAT_EQ(BV::PhysicsHelper::GetTotalMass(truck), 16.5f);
  // An inactive object drops out of the sum, 16.5 - 4 = 12.5, even when it is the root that was
  // asked for. A null root gives 0.
  spare->SetActive(false);
  EXPECT_FLOAT_EQ(BV::PhysicsHelper::GetTotalMass(truck), 12.5f);
  EXPECT_FLOAT_EQ(BV::PhysicsHelper::GetTotalMass(spare), 0.0f);
  EXPECT_FLOAT_EQ(BV::PhysicsHelper::GetTotalMass(nullptr), 0.0f);
}

}  // namespace
