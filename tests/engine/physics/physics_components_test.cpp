/*
 * Loads a small scene from JSON text and checks that the physics components arrive on their
 * objects with the values the text gives, then that a badly typed field makes a load fail. The
 * component types are registered before the first load, because the text names them by string. No
 * frame is run, so this covers configuration and not simulation.
 */
#include "engine/physics/physics_components.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/engine_components.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

TEST(PhysicsComponentsTest, SceneFilesCreateAndConfigureEveryPhysicsType) {
  // A failed ASSERT returns before the reset at the end, so this one is still needed for a fresh
  // start.
  Runtime::Reset();
  RegisterEngineComponents();
  // Whole numbers such as mass 2 must load as 2.0. The sphere's "enabled" sits beside "fields",
  // not inside it.
  Json doc = Json::parse(R"({"objects": [
    {"name": "Area", "tag": "InputArea", "components": [
      {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [3, 1, 2], "isTrigger": true}}]},
    {"name": "Bundle", "components": [
      {"type": "Rigidbody", "fields": {"mass": 2, "useGravity": false, "isKinematic": true, "drag": 0.5}},
      {"type": "SphereCollider", "enabled": false, "fields": {"radius": 0.25}},
      {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}}]},
    {"name": "Player", "components": [
      {"type": "CharacterController", "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 1.8, "slopeLimit": 50}}]}
  ]})");
  SceneBuild build = SceneLoader::FromJson(doc, "physics.json", "Physics");
  ASSERT_TRUE(build) << build.error();
  // Guards the indexing below; the roots are expected in the order the text lists them.
  ASSERT_EQ((*build)->roots().size(), 3u);
  GameObject* area = (*build)->roots()[0].get();
  GameObject* bundle = (*build)->roots()[1].get();
  GameObject* player = (*build)->roots()[2].get();

  auto* box = area->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, glm::vec3(3, 1, 2));
  EXPECT_EQ(box->center, glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(box->isTrigger);

  auto* rb = bundle->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass, 2.0f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_EQ(rb->drag, 0.5f);
  auto* sphere = bundle->GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  // A disabled component is still created, found by GetComponent and given its radius.
  EXPECT_FALSE(sphere->enabled());
  EXPECT_EQ(sphere->radius, 0.25f);
  auto* capsule = bundle->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_EQ(capsule->height, 1.5f);

  auto* cc = player->GetComponent<CharacterController>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->center, glm::vec3(0, 1, 0));
  EXPECT_EQ(cc->radius, 0.4f);
  EXPECT_EQ(cc->slopeLimit, 50.0f);

  // A string stands where size takes three numbers.
  Json bad = Json::parse(R"({"objects": [{"name": "A", "components": [
    {"type": "BoxCollider", "fields": {"size": "big"}}]}]})");
  SceneBuild refused = SceneLoader::FromJson(bad, "bad.json", "Bad");
  EXPECT_FALSE(refused);
  // Failing is not enough: the message must name the offending field.
  EXPECT_NE(refused.error().find("size"), std::string::npos) << refused.error();
  Runtime::Reset();
}

}  // namespace
}  // namespace engine
