/*
 * Covers the ways an AppSingleton comes by its one instance: Instance() adopts a component already
 * in the scene or creates one below _AppObject, and a second component is thrown out along with
 * its object. Each test creates its scene first, then its objects.
 */
#include "game/framework/app_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "support/runtime_fixture.h"

namespace {

class AppService : public BV::AppSingleton<AppService> {
 public:
  // Instance() gives this text as the name to the object it creates.
  static constexpr const char* kFullTypeName = "game.AppService";
};

class AppSingletonTest : public testing_support::RuntimeTest {};

TEST_F(AppSingletonTest, CreatedUnderTheApplicationObjectWithItsFullName) {
  engine::Scenes().CreateScene("Boot");
  auto* app = engine::GameObject::Create("_AppObject");
  AppService* s = AppService::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "game.AppService");
  EXPECT_EQ(s->gameObject()->parent(), app);
  EXPECT_EQ(AppService::Instance(), s);
}

TEST_F(AppSingletonTest, SecondComponentRemovesItsWholeObject) {
  engine::Scenes().CreateScene("Boot");
  auto* first = engine::GameObject::Create("First")->AddComponent<AppService>();
  auto* dupObject = engine::GameObject::Create("Duplicate");
  dupObject->AddComponent<AppService>();
  // The Ref turns false once the object is destroyed, which a raw pointer couldn't show. The frame
  // that follows lets the removal take effect before the check.
  engine::Ref<engine::GameObject> dup(dupObject);
  Frames(1);
  EXPECT_FALSE(dup);
  EXPECT_EQ(AppService::Instance(), first);
}

TEST_F(AppSingletonTest, FindsOneAlreadyInTheScene) {
  engine::Scenes().CreateScene("Boot");
  auto* placed = engine::GameObject::Create("Placed")->AddComponent<AppService>();
  EXPECT_EQ(AppService::Instance(), placed);
}

}  // namespace
