#include "engine/physics/character_controller.h"

#include <functional>
#include <glm/geometric.hpp>

#include "engine/core/destroy.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::physics_test {
namespace {

class CharacterControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* floor = MakeObject("Floor", {0, -0.5f, 0}, Motion::Static);
    AddBox(floor, {40, 1, 40}, false);
    // A 2 x 2 x 2 machine standing on the floor at the origin: faces at x, z = +-1.
    machine_ = MakeObject("Machine", {0, 1, 0}, Motion::Static);
    AddBox(machine_, {2, 2, 2}, false);
  }
  // A mover of radius 0.5 and height 2 whose feet stand at `feet`.
  CharacterController* MakePlayer(const glm::vec3& feet) {
    GameObject* o = MakeObject("Player", feet, Motion::Mover);
    auto* cc = o->GetComponent<CharacterController>();
    cc->center = {0, 1, 0};
    return cc;
  }
  static glm::vec3 Pos(CharacterController* cc) { return cc->transform()->position(); }

  GameObject* machine_ = nullptr;
};

TEST_F(CharacterControllerTest, MoveIsStoppedByAMachineAndSlidesAlongIt) {
  CharacterController* cc = MakePlayer({-3, 0, 0});
  for (int i = 0; i < 40; ++i) cc->Move({0.1f, 0, 0});
  // Stopped with the capsule against the face at x = -1.
  EXPECT_NEAR(Pos(cc).x, -1.5f, 5e-3f);
  EXPECT_NEAR(Pos(cc).z, 0.0f, 1e-4f);
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));

  // Pushing diagonally into the face: x stays put, z runs on at full pace.
  for (int i = 0; i < 10; ++i) cc->Move({0.1f, 0, 0.1f});
  EXPECT_NEAR(Pos(cc).x, -1.5f, 5e-3f);
  EXPECT_NEAR(Pos(cc).z, 1.0f, 1e-3f);
  // Past the corner the way is free again.
  for (int i = 0; i < 20; ++i) cc->Move({0, 0, 0.1f});
  for (int i = 0; i < 30; ++i) cc->Move({0.1f, 0, 0});
  EXPECT_NEAR(Pos(cc).x, 1.5f, 5e-3f);
  EXPECT_NEAR(Pos(cc).z, 3.0f, 1e-3f);
  EXPECT_NEAR(Pos(cc).y, 0.0f, 1e-4f);  // Move applies no gravity and the floor is level
}

TEST_F(CharacterControllerTest, ALongMoveDoesNotJumpThroughTheMachine) {
  CharacterController* cc = MakePlayer({-3, 0, 0});
  cc->Move({6, 0, 0});
  EXPECT_NEAR(Pos(cc).x, -1.5f, 5e-3f);
}

TEST_F(CharacterControllerTest, MoveAppliesNoGravity) {
  CharacterController* cc = MakePlayer({5, 3, 5});
  for (int i = 0; i < 30; ++i) cc->Move({0.01f, 0, 0});
  EXPECT_NEAR(Pos(cc).y, 3.0f, 1e-5f);
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SimpleMoveFallsToTheFloorIgnoresYAndKeepsStanding) {
  CharacterController* cc = MakePlayer({5, 2, 5});
  for (int i = 0; i < 60 && !cc->isGrounded(); ++i) {
    cc->SimpleMove({0, 0, 0});
    Steps(1);
  }
  ASSERT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Pos(cc).y, 0.0f, 5e-3f);

  glm::vec3 start = Pos(cc);
  for (int i = 0; i < 60; ++i) {
    EXPECT_TRUE(cc->SimpleMove({3, 50, 0}));  // the y of the velocity is ignored
    Steps(1);
  }
  // One second at 3 units per second, frame time applied.
  EXPECT_NEAR(Pos(cc).x - start.x, 3.0f, 0.02f);
  EXPECT_NEAR(Pos(cc).y, 0.0f, 5e-3f);
  EXPECT_NEAR(cc->velocity().x, 3.0f, 0.05f);
}

TEST_F(CharacterControllerTest, SimpleMoveUnderTimeScaleZeroStaysPut) {
  CharacterController* cc = MakePlayer({-5, 0, 0});
  Time::SetTimeScale(0.0f);
  Steps(1);
  glm::vec3 start = Pos(cc);
  for (int i = 0; i < 10; ++i) {
    cc->SimpleMove({3, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(Pos(cc), start);
}

TEST_F(CharacterControllerTest, TriggersAndBodiesDoNotBlockButTriggersReport) {
  GameObject* area = MakeObject("Area", {-5, 1, 0}, Motion::Static);
  AddBox(area, {2, 2, 2}, true);
  GameObject* crate = MakeObject("Crate", {-5, 1, 3}, Motion::Kinematic);
  AddBox(crate, {2, 2, 2}, false);
  CharacterController* cc = MakePlayer({-8, 0, 0});
  for (int i = 0; i < 60; ++i) {
    cc->Move({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(Pos(cc).x, -2.0f, 1e-3f);
  EXPECT_EQ(Log(area), (Lines{"enter Player", "exit Player"}));
  cc->Move({0, 0, 3});
  EXPECT_NEAR(Pos(cc).z, 3.0f, 1e-3f);  // a kinematic crate is not static: no stop
}

// The mover is pushed out of static solids only, kept apart from everything else: the
// machine blocks or lets the mover through as it turns from a static solid into something
// else and back, and where it is moved to.
TEST_F(CharacterControllerTest, AMachineBlocksWhileItIsAStaticSolidAndWhereItStands) {
  BoxCollider* box = machine_->GetComponent<BoxCollider>();
  struct Stage {
    const char* name;
    std::function<void()> change;
    float stopsAt;  // where a walk from x = -3 to x = 3 ends
  };
  const Stage stages[] = {
      {"static solid", [] {}, -1.5f},
      {"given a kinematic body", [&] { machine_->AddComponent<Rigidbody>()->isKinematic = true; },
       3.0f},
      {"its body destroyed",
       [&] {
         Destroy(machine_->GetComponent<Rigidbody>());
         Steps(1);
       },
       -1.5f},
      {"made a trigger", [&] { box->SetTrigger(true); }, 3.0f},
      {"solid again", [&] { box->SetTrigger(false); }, -1.5f},
      {"moved out of the way",
       [&] {
         machine_->transform()->SetPosition({0, 1, 5});
       },
       3.0f},
      {"moved back",
       [&] {
         machine_->transform()->SetPosition({0, 1, 0});
       },
       -1.5f},
      {"switched off", [&] { box->SetEnabled(false); }, 3.0f},
      {"switched on", [&] { box->SetEnabled(true); }, -1.5f},
  };
  CharacterController* cc = MakePlayer({-3, 0, 0});
  for (const Stage& stage : stages) {
    stage.change();
    cc->transform()->SetPosition({-3, 0, 0});
    cc->Move({6, 0, 0});
    EXPECT_NEAR(Pos(cc).x, stage.stopsAt, 5e-3f) << stage.name;
    Steps(1);
  }
}

TEST_F(CharacterControllerTest, AStillMoverSeesTheSolidsChangeAroundIt) {
  // A mover standing a little inside the machine's face is pushed out to it by a move of
  // nothing. The same question each time: the answer must follow every change of the solids
  // and of the layer rules between the asks.
  BoxCollider* box = machine_->GetComponent<BoxCollider>();
  struct Stage {
    const char* name;
    std::function<void()> change;
    float endsAt;  // where the mover ends from x = -1.4
  };
  const Stage stages[] = {
      {"a static solid", [] {}, -1.5f},
      {"the same again", [] {}, -1.5f},
      {"moved away",
       [&] {
         machine_->transform()->SetPosition({0, 1, 5});
       },
       -1.4f},
      {"moved back",
       [&] {
         machine_->transform()->SetPosition({0, 1, 0});
       },
       -1.5f},
      {"made a trigger", [&] { box->SetTrigger(true); }, -1.4f},
      {"solid again", [&] { box->SetTrigger(false); }, -1.5f},
      {"switched off", [&] { box->SetEnabled(false); }, -1.4f},
      {"switched on", [&] { box->SetEnabled(true); }, -1.5f},
      // Layer changes tell the world nothing directly.
      {"put on a layer the mover's ignores",
       [&] {
         World().IgnoreLayerCollision(0, 10);
         machine_->SetLayer(10);
       },
       -1.4f},
      {"that layer met again", [&] { World().IgnoreLayerCollision(0, 10, false); }, -1.5f},
      {"that layer ignored again", [&] { World().IgnoreLayerCollision(0, 10); }, -1.4f},
      {"back on the mover's layer", [&] { machine_->SetLayer(0); }, -1.5f},
  };
  CharacterController* cc = MakePlayer({-1.4f, 0, 0});
  for (const Stage& stage : stages) {
    stage.change();
    for (int i = 0; i < 2; ++i) {
      cc->transform()->SetPosition({-1.4f, 0, 0});
      cc->Move({0, 0, 0});
      EXPECT_NEAR(Pos(cc).x, stage.endsAt, 5e-3f) << stage.name;
    }
    Steps(1);
  }
}

TEST_F(CharacterControllerTest, IgnoredLayersDoNotBlock) {
  machine_->SetLayer(10);
  World().IgnoreLayerCollision(0, 10);
  CharacterController* cc = MakePlayer({-3, 0, 0});
  cc->Move({6, 0, 0});
  EXPECT_NEAR(Pos(cc).x, 3.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, BoundsAreTheUprightCapsule) {
  CharacterController* cc = MakePlayer({4, 0, 4});
  Bounds b = cc->bounds();
  EXPECT_NEAR(b.min().x, 3.5f, 1e-5f);
  EXPECT_NEAR(b.max().z, 4.5f, 1e-5f);
  EXPECT_NEAR(b.min().y, 0.0f, 1e-5f);
  EXPECT_NEAR(b.max().y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::physics_test
