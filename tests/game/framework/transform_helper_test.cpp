#include "game/framework/transform_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "support/runtime_fixture.h"

namespace {

using BV::TransformHelper;
using engine::GameObject;

class TransformHelperTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("Level");
    // Root
    //   A
    //     Target (first, depth first)
    //   B
    //     Target
    //     C
    root = GameObject::Create("Root");
    a = Child(root, "A");
    deepTarget = Child(a, "Target");
    b = Child(root, "B");
    laterTarget = Child(b, "Target");
    c = Child(b, "C");
  }
  GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    return go;
  }
  GameObject *root, *a, *deepTarget, *b, *laterTarget, *c;
};

TEST_F(TransformHelperTest, FindChildWithNameIsDepthFirstSelfFirst) {
  EXPECT_EQ(TransformHelper::FindChildWithName(root->transform(), "Root"), root->transform());
  EXPECT_EQ(TransformHelper::FindChildWithName(root->transform(), "Target"),
            deepTarget->transform());
  EXPECT_EQ(TransformHelper::FindChildWithName(b->transform(), "Target"), laterTarget->transform());
  EXPECT_EQ(TransformHelper::FindChildWithName(root->transform(), "Nope"), nullptr);
  EXPECT_EQ(TransformHelper::FindChildWithName(nullptr, "Root"), nullptr);
}

TEST_F(TransformHelperTest, GetPathJoinsNamesFromTheRoot) {
  EXPECT_EQ(TransformHelper::GetPath(c->transform()), "Root/B/C");
  EXPECT_EQ(TransformHelper::GetPath(root->transform()), "Root");
}

TEST_F(TransformHelperTest, LayersOfTheWholeSubtree) {
  TransformHelper::SetLayer(b->transform(), 5);
  TransformHelper::MoveToLayer(a->transform(), 7);
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(a->layer(), 7);
  EXPECT_EQ(deepTarget->layer(), 7);
  EXPECT_EQ(b->layer(), 5);
  EXPECT_EQ(laterTarget->layer(), 5);
  EXPECT_EQ(c->layer(), 5);
}

TEST_F(TransformHelperTest, DestroyChildrenWaitsForTheEndOfTheFrame) {
  engine::Ref<GameObject> first(laterTarget), second(c);
  TransformHelper::DestroyChildren(b->transform());
  EXPECT_TRUE(first);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(b->transform()->childCount(), 0u);
  TransformHelper::DestroyChildrenImmediate(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 0u);
  TransformHelper::DestroyChildren(nullptr);
}

TEST_F(TransformHelperTest, VectorAngle) {
  struct Case {
    glm::vec2 from, to;
    float degrees;
  };
  const Case cases[] = {
      {{1, 0}, {0, 1}, -90.0f},  // counter-clockwise turn comes out negative
      {{1, 0}, {0, -1}, 90.0f}, {{1, 0}, {1, 0}, 0.0f}, {{1, 0}, {-1, 0}, 180.0f},
      {{2, 2}, {0, 5}, -45.0f}, {{0, 0}, {1, 0}, 0.0f}, {{1e-6f, 0}, {1, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(TransformHelper::VectorAngle(c.from, c.to), c.degrees, 1e-3f);
  }
}

TEST_F(TransformHelperTest, CastPositionAndNearestTarget) {
  EXPECT_EQ(TransformHelper::GetCastPosition({2, 4, 2}, 10), glm::vec3(10, 20, 10));
  a->transform()->SetPosition({5, 0, 0});
  b->transform()->SetPosition({-3, 0, 0});
  c->transform()->SetLocalPosition({0, 0, 0});  // at B, 3 away like B
  std::vector<engine::Transform*> targets{a->transform(), b->transform(), c->transform()};
  EXPECT_EQ(TransformHelper::GetMinDistance(root->transform(), targets), b->transform());
  EXPECT_EQ(TransformHelper::GetMinDistance(root->transform(), {}), nullptr);
}

}  // namespace
