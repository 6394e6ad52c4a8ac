/*
 * Follows a component singleton through its life: created or found on first use, kept across scene
 * changes, and refused after quitting or destruction. Manager stands for any class built on the
 * template. Its state outlives single scenes, so the tests rely on the fixture's fresh runtime to
 * start clean.
 */
#include "game/framework/persistent_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "support/runtime_fixture.h"

namespace {

class Manager : public BV::PersistentSingleton<Manager> {
 public:
  static constexpr const char* kTypeName = "Manager";
  int value = 0;
};

class PersistentSingletonTest : public testing_support::RuntimeTest {};

TEST_F(PersistentSingletonTest, CreatesAnObjectNamedAfterTheClassThatSurvivesLoads) {
  engine::Scenes().CreateScene("Level");
  Manager* m = Manager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "Manager");
  EXPECT_EQ(m->gameObject()->scene(), engine::Scenes().PersistentScene());
  EXPECT_EQ(Manager::Instance(), m);
  // A marker value: after the scene change it proves that the same object survived, not a new one
  // at the same address.
  m->value = 3;
  engine::Scenes().CreateScene("Other");
  engine::Scenes().UnloadSceneAsync("Level");
  // The unload is asynchronous, so frames have to pass before survival means anything.
  Frames(2);
  ASSERT_EQ(Manager::Instance(), m);
  EXPECT_EQ(Manager::Instance()->value, 3);
}

TEST_F(PersistentSingletonTest, FindsAnInstancePlacedInAScene) {
  engine::Scenes().CreateScene("Level");
  auto* placed = engine::GameObject::Create("Placed")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), placed);
  // The object was created in "Level", so becoming the instance has moved it to the persistent
  // scene.
  EXPECT_EQ(placed->gameObject()->scene(), engine::Scenes().PersistentScene());
  // No duplicate check: a second one lives on beside the first.
  auto* second = engine::GameObject::Create("Second")->AddComponent<Manager>();
  Frames(1);
  EXPECT_EQ(Manager::Instance(), placed);
  // The frame above would carry out a pending destruction, and the reference would then read null.
  EXPECT_NE(engine::Ref<Manager>(second).Get(), nullptr);
}

TEST_F(PersistentSingletonTest, NoneAfterApplicationQuit) {
  engine::Scenes().CreateScene("Level");
  ASSERT_NE(Manager::Instance(), nullptr);
  engine::Runtime::Instance().SendApplicationQuit();
  EXPECT_TRUE(Manager::ShuttingDown());
  EXPECT_EQ(Manager::Instance(), nullptr);
  // Asking after the quit must not create an object on the side, so the scene search has to come
  // up empty as well.
  EXPECT_EQ(engine::FindObjectOfType<Manager>(), nullptr);
}

TEST_F(PersistentSingletonTest, NotRecreatedAfterItsDestruction) {
  engine::Scenes().CreateScene("Level");
  Manager* m = Manager::Instance();
  engine::Destroy(m->gameObject());
  Frames(1);
  // Null here is not for want of a scene: once destroyed, the instance is not replaced within the
  // same runtime.
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Manager>(), nullptr);
}

TEST_F(PersistentSingletonTest, FreshRuntimeStartsOver) {
  engine::Scenes().CreateScene("Level");
  ASSERT_NE(Manager::Instance(), nullptr);
  engine::Runtime::Instance().SendApplicationQuit();
  ASSERT_EQ(Manager::Instance(), nullptr);
  // Only a new runtime lifts the shutdown state; until then Instance stays null, as checked just
  // above.
  engine::Runtime::Reset();
  EXPECT_FALSE(Manager::ShuttingDown());
  EXPECT_NE(Manager::Instance(), nullptr);
}

}  // namespace
