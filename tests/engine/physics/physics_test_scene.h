#pragma once
// Shared set-up of the physics tests: a fresh runtime with one live scene, small builders for
// colliders and bodies, and a component that writes down every physics notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_test {

// Writes "enter Other", "exit Other" and "contact Other" lines, in order.
class Recorder : public Component {
 public:
  std::vector<std::string> events;
  std::vector<Collision> contacts;

  void OnTriggerEnter(Collider* other) override { events.push_back("enter " + other->name()); }
  void OnTriggerExit(Collider* other) override { events.push_back("exit " + other->name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("contact " + c.gameObject->name());
    contacts.push_back(c);
  }
};

enum class Motion { Static, Kinematic, Dynamic, Mover };

inline const char* MotionName(Motion m) {
  switch (m) {
    case Motion::Static:
      return "static";
    case Motion::Kinematic:
      return "kinematic";
    case Motion::Dynamic:
      return "dynamic";
    case Motion::Mover:
      return "mover";
  }
  return "?";
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Scenes().CreateScene("Level");
  }
  void TearDown() override {
    Time::SetTimeScale(1.0f);
    Runtime::Reset();
  }

  static void Steps(int n) { Runtime::Instance().RunFrames(std::uint64_t(n)); }
  static PhysicsWorld& World() { return Runtime::Instance().GetService<PhysicsWorld>(); }

  // An object at `at` with a recorder and, unless static, the body that makes it move.
  // Dynamic bodies are created without gravity so they stay where they are put.
  static GameObject* MakeObject(const std::string& name, const glm::vec3& at, Motion motion) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    o->AddComponent<Recorder>();
    if (motion == Motion::Kinematic || motion == Motion::Dynamic) {
      auto* rb = o->AddComponent<Rigidbody>();
      rb->isKinematic = motion == Motion::Kinematic;
      rb->useGravity = false;
    } else if (motion == Motion::Mover) {
      o->AddComponent<CharacterController>();
    }
    return o;
  }
  static BoxCollider* AddBox(GameObject* o, const glm::vec3& size, bool trigger) {
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  static Recorder& Events(GameObject* o) { return *o->GetComponent<Recorder>(); }
  static const std::vector<std::string>& Log(GameObject* o) { return Events(o).events; }
};

using Lines = std::vector<std::string>;

}  // namespace engine::physics_test
