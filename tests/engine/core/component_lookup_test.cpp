// GetComponent keeps its answers per object: they must follow every add and removal, for the
// exact type, a base type and a type the object does not have.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "support/runtime_fixture.h"

using engine::GameObject;

namespace {
struct Part : engine::Component {};
struct Motor : Part {};
struct Belt : Part {};
struct Lamp : engine::Component {};

class ComponentLookupTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("S");
  }
};
}  // namespace

TEST_F(ComponentLookupTest, AnswersFollowAddsAndRemovals) {
  GameObject* go = GameObject::Create("Machine");
  // Asked before anything is there: the null answer must not outlive the add.
  EXPECT_EQ(go->GetComponent<Part>(), nullptr);
  EXPECT_EQ(go->GetComponent<Motor>(), nullptr);
  Motor* motor = go->AddComponent<Motor>();
  EXPECT_EQ(go->GetComponent<Motor>(), motor);
  EXPECT_EQ(go->GetComponent<Part>(), motor);
  EXPECT_EQ(go->GetComponent<Lamp>(), nullptr);

  Belt* belt = go->AddComponent<Belt>();
  EXPECT_EQ(go->GetComponent<Part>(), motor);  // still the first in order
  EXPECT_EQ(go->GetComponent<Belt>(), belt);

  engine::DestroyImmediate(motor);  // a freed answer must never come back
  EXPECT_EQ(go->GetComponent<Motor>(), nullptr);
  EXPECT_EQ(go->GetComponent<Part>(), belt);

  engine::DestroyImmediate(belt);
  EXPECT_EQ(go->GetComponent<Part>(), nullptr);
  EXPECT_EQ(go->GetComponent<Belt>(), nullptr);
}

TEST_F(ComponentLookupTest, ObjectsKeepTheirOwnAnswers) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Lamp* lamp = a->AddComponent<Lamp>();
  EXPECT_EQ(a->GetComponent<Lamp>(), lamp);
  EXPECT_EQ(b->GetComponent<Lamp>(), nullptr);
  // Adding to one object must not leave the other's null answer behind, nor take it over.
  Lamp* other = b->AddComponent<Lamp>();
  EXPECT_EQ(b->GetComponent<Lamp>(), other);
  EXPECT_EQ(a->GetComponent<Lamp>(), lamp);
}
