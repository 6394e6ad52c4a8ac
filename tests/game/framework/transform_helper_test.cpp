/*
 * Pins down the helpers that search, relayer and destroy transform subtrees, measure angles and
 * distances, and turn world points into UI points. The fixture builds a fresh tree of six objects
 * for each test, so a test may move or destroy nodes without affecting the next one. Tests that
 * need cameras or colliders add them to the same scene, beside or on the tree. Searches are judged
 * by pointer, because two nodes share the name Target and the name alone would not show which was
 * found.
 */
#include "game/framework/transform_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "support/runtime_fixture.h"

namespace {

using BV::TransformHelper;
using engine::GameObject;

class TransformHelperTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, then the scene that receives the objects created below.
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

// A node is tested before its children, and a whole branch before the next sibling: from Root the
// Target under A is found, while starting at B gives the other one. No match and a null start both
// return null.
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

// Both calls reach the whole subtree below their argument but not its parent, so Root stays on
// layer 0.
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
  // A Ref turns false once its object is destroyed, so it can tell an object still waiting for
  // destruction from one that is gone.
  engine::Ref<GameObject> first(laterTarget), second(c);
  TransformHelper::DestroyChildren(b->transform());
  EXPECT_TRUE(first);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(b->transform()->childCount(), 0u);
  // The immediate form empties the child list without a frame in between.
  TransformHelper::DestroyChildrenImmediate(root->transform());
  EXPECT_EQ(root->transform()->childCount(), 0u);
  // A null parent has to be accepted quietly; reaching the end of the test is the check.
  TransformHelper::DestroyChildren(nullptr);
}

TEST_F(TransformHelperTest, VectorAngle) {
  struct Case {
    glm::vec2 from, to;
    float degrees;
  };
  // Clockwise is positive: {2, 2} lies at 45 degrees and {0, 5} at 90, a counter-clockwise turn of
  // 45, hence -45. A zero or nearly zero vector has no usable direction and gives 0.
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
  // All three components grow by the same factor, 5, so x and z reach 10.
  EXPECT_EQ(TransformHelper::GetCastPosition({2, 4, 2}, 10), glm::vec3(10, 20, 10));
  a->transform()->SetPosition({5, 0, 0});
  b->transform()->SetPosition({-3, 0, 0});
  c->transform()->SetLocalPosition({0, 0, 0});  // at B, 3 away like B
  // The distances from Root at the origin are 5, 3 and 3; the tie goes to the earlier entry, so B
  // wins over C.
  std::vector<engine::Transform*> targets{a->transform(), b->transform(), c->transform()};
  EXPECT_EQ(TransformHelper::GetMinDistance(root->transform(), targets), b->transform());
  EXPECT_EQ(TransformHelper::GetMinDistance(root->transform(), {}), nullptr);
}

TEST_F(TransformHelperTest, WorldToUIPointGoesThroughTheScreen) {
  engine::Screen::SetSize(1080, 1920);
  auto* world = GameObject::Create("WorldCam")->AddComponent<engine::Camera>();
  auto* ui = GameObject::Create("UICam")->AddComponent<engine::Camera>();
  ui->projection = engine::CameraProjection::Orthographic;
  ui->orthographicSize = 5.0f;  // 1920 px over 10 units: 192 px a unit
  ui->transform()->SetPosition({100, 0, 0});
  // The world point lies straight ahead of its camera, at the screen centre. The offset of 192 by
  // -96 px becomes 1 by -0.5 units, which is added to the UI camera's position at x 100.
  const glm::vec3 p = TransformHelper::WorldToUIPoint(world, ui, {0, 0, 10}, {192, -96});
  EXPECT_NEAR(p.x, 101.0f, 1e-3f);
  EXPECT_NEAR(p.y, -0.5f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  // With either camera missing the result is the zero vector, which a caller cannot tell from a
  // real point at the origin.
  EXPECT_EQ(TransformHelper::WorldToUIPoint(nullptr, ui, {0, 0, 10}, {}), glm::vec3(0));
  EXPECT_EQ(TransformHelper::WorldToUIPoint(world, nullptr, {0, 0, 10}, {}), glm::vec3(0));
}

TEST_F(TransformHelperTest, CalculateAroundObjectKeepsTaggedCollidersInTheCone) {
  auto* seeker = GameObject::Create("Seeker");  // at the origin, facing +z
  auto place = [](const char* name, const char* tag, glm::vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    // The box is small so that its extent hardly changes the distance and angle given by its
    // position.
    go->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.2f);
    return go->transform();
  };
  engine::Transform* ahead = place("Ahead", "Player", {0, 0, 3});
  engine::Transform* wide = place("Wide", "Player", {3, 0, 1});  // about 72 degrees off
  place("Behind", "Player", {0, 0, -3});
  place("Far", "Player", {0, 0, 9});
  engine::Transform* item = place("Item", "CollectableItem", {0.5f, 0, 4});
  place("Untagged", "Untagged", {0, 0, 2});

  const std::vector<std::string> tags{"Player", "CollectableItem"};
  // Radius 5 drops Far at 9. The 90 degrees are the full cone, 45 to each side: Item is about 7
  // degrees off and stays, Wide and Behind fall outside, and Untagged carries no listed tag.
  auto found = TransformHelper::CalculateAroundObject(seeker->transform(), 5, 90, tags);
  // Both lists are sorted by pointer because the order of the result is not part of the check.
  std::sort(found.begin(), found.end());
  std::vector<engine::Transform*> expected{ahead, item};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  // 160 degrees open the cone to 80 on each side, which takes in Wide.
  auto wider = TransformHelper::CalculateAroundObject(seeker->transform(), 5, 160, tags);
  EXPECT_NE(std::find(wider.begin(), wider.end(), wide), wider.end());

  // A tag listed twice adds its colliders twice.
  const std::vector<std::string> twice{"CollectableItem", "CollectableItem"};
  EXPECT_EQ(TransformHelper::CalculateAroundObject(seeker->transform(), 5, 90, twice),
            (std::vector<engine::Transform*>{item, item}));
}

}  // namespace

namespace {

// The walk starts at the given node and goes up through its parents. Each check builds on the
// canvases set up before it, so the order of the statements matters.
TEST_F(TransformHelperTest, FindUICameraTakesTheFirstCanvasUpwardsThatHasACamera) {
  engine::Camera* uiCamera = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  engine::Camera* otherCamera = GameObject::Create("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(TransformHelper::FindUICamera(c->transform()), nullptr);  // no canvas at all
  b->AddComponent<engine::Canvas>();  // a canvas without a camera does not stop the walk
  EXPECT_EQ(TransformHelper::FindUICamera(c->transform()), nullptr);
  root->AddComponent<engine::Canvas>()->worldCamera = uiCamera;
  EXPECT_EQ(TransformHelper::FindUICamera(c->transform()), uiCamera);
  EXPECT_EQ(TransformHelper::FindUICamera(root->transform()), uiCamera);  // the node itself
  // B's canvas, skipped until now, becomes the nearest hit for C, while A has only Root above it
  // and keeps Root's camera.
  b->GetComponent<engine::Canvas>()->worldCamera = otherCamera;
  EXPECT_EQ(TransformHelper::FindUICamera(c->transform()), otherCamera);  // nearest first
  EXPECT_EQ(TransformHelper::FindUICamera(a->transform()), uiCamera);
  EXPECT_EQ(TransformHelper::FindUICamera(nullptr), nullptr);
}

}  // namespace
