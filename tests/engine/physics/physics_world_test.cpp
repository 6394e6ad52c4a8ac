#include "engine/physics/physics_world.h"

#include <functional>

#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::physics_test {
namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EnterOnceWhileOverlappingThenExitOnce) {
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {2, 2, 2}, true);
  GameObject* mover = MakeObject("Mover", {-5, 0, 0}, Motion::Kinematic);
  AddBox(mover, {1, 1, 1}, false);

  Steps(1);
  EXPECT_TRUE(Log(area).empty());
  // Walk through the area in steps of 0.5: it overlaps from x = -1.5 to 1.5.
  std::vector<int> enterFrames, exitFrames;
  for (int i = 1; i <= 20; ++i) {
    mover->transform()->SetPosition({-5.0f + 0.5f * float(i), 0, 0});
    // Lines beyond this size were written by the step just run, so they can be credited to frame
    // i. A report that came a frame late would shift the numbers checked below.
    std::size_t before = Log(area).size();
    Steps(1);
    for (std::size_t k = before; k < Log(area).size(); ++k)
      (Log(area)[k].rfind("enter", 0) == 0 ? enterFrames : exitFrames).push_back(i);
  }
  EXPECT_EQ(Log(area), (Lines{"enter Mover", "exit Mover"}));
  EXPECT_EQ(Log(mover), (Lines{"enter Area", "exit Area"}));
  // x = -1.5 touches the area (touching counts); x = 2.0 is the first step clear of it.
  EXPECT_EQ(enterFrames, std::vector<int>{7});
  // Frame 13 puts the mover at x = 1.5, still touching; frame 14 puts it at 2.0.
  EXPECT_EQ(exitFrames, std::vector<int>{14});
}

// One row of the pairing table. At most one of the two result flags is set in a row; with both
// false, both logs must stay empty.
struct PairCase {
  const char* name;
  bool aTrigger;
  Motion aMotion;
  bool bTrigger;
  Motion bMotion;
  bool triggers;  // enter expected on both sides
  bool contact;   // contact expected on both sides
};

// The rows add up to two rules. A pair with a trigger reports enter when at least one side is not
// static. A pair of solids reports contact when at least one side is dynamic, so kinematic bodies
// and character movers do not make contacts with each other or with static solids.
TEST_F(TriggerTest, PairingRules) {
  const PairCase cases[] = {
      {"static trigger, kinematic solid", true, Motion::Static, false, Motion::Kinematic, true,
       false},
      {"static trigger, dynamic solid", true, Motion::Static, false, Motion::Dynamic, true, false},
      {"static trigger, character mover", true, Motion::Static, false, Motion::Mover, true, false},
      {"kinematic trigger, kinematic trigger", true, Motion::Kinematic, true, Motion::Kinematic,
       true, false},
      {"static trigger, static trigger", true, Motion::Static, true, Motion::Static, false, false},
      {"static trigger, static solid", true, Motion::Static, false, Motion::Static, false, false},
      {"static solid, static solid", false, Motion::Static, false, Motion::Static, false, false},
      {"static solid, kinematic solid", false, Motion::Static, false, Motion::Kinematic, false,
       false},
      {"kinematic solid, character mover", false, Motion::Kinematic, false, Motion::Mover, false,
       false},
      {"static solid, dynamic solid", false, Motion::Static, false, Motion::Dynamic, false, true},
      {"kinematic solid, dynamic solid", false, Motion::Kinematic, false, Motion::Dynamic, false,
       true},
      {"dynamic solid, dynamic solid", false, Motion::Dynamic, false, Motion::Dynamic, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each row needs its own reset, or objects of earlier
    // rows would still overlap at the origin.
    Runtime::Reset();
    Scenes().CreateScene("Level");
    GameObject* a = MakeObject("A", {0, 0, 0}, c.aMotion);
    GameObject* b = MakeObject("B", {0.5f, 0, 0}, c.bMotion);
    // A mover gets no box, because its CharacterController stands in as the collider; its trigger
    // flag is then not read.
    if (c.aMotion != Motion::Mover) AddBox(a, {2, 2, 2}, c.aTrigger);
    if (c.bMotion != Motion::Mover) AddBox(b, {2, 2, 2}, c.bTrigger);
    // Three steps, so that a pair reported again at a later step would add a line and fail.
    Steps(3);
    Lines expectA, expectB;
    // The comma joins both assignments into one statement, so the condition governs both sides.
    if (c.triggers) expectA = {"enter B"}, expectB = {"enter A"};
    if (c.contact) expectA = {"contact B"}, expectB = {"contact A"};
    EXPECT_EQ(Log(a), expectA);
    EXPECT_EQ(Log(b), expectB);
  }
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsIsTold) {
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {2, 2, 2}, true);
  // Kept by pointer, because Log() reads the single Recorder that GetComponent returns.
  auto* second = area->AddComponent<Recorder>();
  second->SetEnabled(false);  // notifications are not Update: disabled components hear them too
  GameObject* mover = MakeObject("Mover", {0, 0, 0}, Motion::Kinematic);
  AddBox(mover, {1, 1, 1}, false);
  Steps(1);
  EXPECT_EQ(Log(area), Lines{"enter Mover"});
  EXPECT_EQ(second->events, Lines{"enter Mover"});
  EXPECT_EQ(Log(mover), Lines{"enter Area"});
}

TEST_F(TriggerTest, SwitchingOffInsideATriggerReportsNoExit) {
  enum class How { Deactivate, DisableCollider, Destroy, DeactivateArea };
  for (How how : {How::Deactivate, How::DisableCollider, How::Destroy, How::DeactivateArea}) {
    // The enum has no text form, so the trace shows its number: 2 means Destroy.
    SCOPED_TRACE(int(how));
    Runtime::Reset();
    Scenes().CreateScene("Level");
    GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
    AddBox(area, {2, 2, 2}, true);
    GameObject* mover = MakeObject("Mover", {0, 0, 0}, Motion::Kinematic);
    BoxCollider* box = AddBox(mover, {1, 1, 1}, false);
    Steps(1);
    // Without this enter, the missing exit below would prove nothing.
    ASSERT_EQ(Log(area), Lines{"enter Mover"});
    // The Destroy case leaves `mover` dangling, so the log is read later only if this reference
    // still holds an object.
    Ref<GameObject> moverRef = mover;
    switch (how) {
      case How::Deactivate:
        mover->SetActive(false);
        break;
      case How::DisableCollider:
        box->SetEnabled(false);
        break;
      case How::Destroy:
        Destroy(mover);
        break;
      case How::DeactivateArea:
        area->SetActive(false);
        break;
    }
    // More than one step, so that an exit reported late would also be caught.
    Steps(3);
    EXPECT_EQ(Log(area), Lines{"enter Mover"});
    if (moverRef) {
      EXPECT_EQ(Log(mover), Lines{"enter Area"});
    }
  }
}

TEST_F(TriggerTest, EnterAtTheFirstStepAfterCreationOrActivation) {
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {2, 2, 2}, true);
  GameObject* mover = MakeObject("Mover", {0, 0, 0}, Motion::Kinematic);
  AddBox(mover, {1, 1, 1}, false);
  // Switched off before the first step, so no step has yet run with this collider active.
  mover->SetActive(false);
  Steps(2);
  EXPECT_TRUE(Log(area).empty());

  mover->SetActive(true);
  Steps(1);
  EXPECT_EQ(Log(area), Lines{"enter Mover"});
  Steps(2);
  EXPECT_EQ(Log(area), Lines{"enter Mover"});

  // Off and on again between two steps, still inside: a new stay, so a new enter.
  mover->SetActive(false);
  // No step runs between the two calls, so the world has to notice the break in the stay without
  // ever stepping while the mover was off.
  mover->SetActive(true);
  Steps(1);
  EXPECT_EQ(Log(area), (Lines{"enter Mover", "enter Mover"}));

  // Created inside: enter at its first step.
  GameObject* late = MakeObject("Late", {0.5f, 0, 0}, Motion::Kinematic);
  AddBox(late, {1, 1, 1}, false);
  Steps(1);
  EXPECT_EQ(Log(area), (Lines{"enter Mover", "enter Mover", "enter Late"}));
  // Late also overlaps Mover, but two kinematic solids report nothing, so the area is its only
  // line.
  EXPECT_EQ(Log(late), Lines{"enter Area"});
}

TEST_F(TriggerTest, StaticCollidersMovedOrResizedByGameCodeAreSeen) {
  GameObject* area = MakeObject("Area", {10, 0, 0}, Motion::Static);
  BoxCollider* box = AddBox(area, {2, 2, 2}, true);
  GameObject* mover = MakeObject("Mover", {0, 0, 0}, Motion::Kinematic);
  AddBox(mover, {1, 1, 1}, false);
  Steps(2);
  EXPECT_TRUE(Log(area).empty());

  area->transform()->SetPosition({0, 0, 5});  // a move of the static area itself
  Steps(1);
  EXPECT_TRUE(Log(area).empty());
  box->SetSize({2, 2, 12});  // grows over the mover
  Steps(1);
  EXPECT_EQ(Log(area), Lines{"enter Mover"});

  // A parent move carries the child collider away.
  GameObject* holder = GameObject::Create("Holder");
  area->transform()->SetParent(holder->transform());
  holder->transform()->SetPosition({0, 50, 0});
  Steps(1);
  EXPECT_EQ(Log(area), (Lines{"enter Mover", "exit Mover"}));

  // A move, then a resize told in the same frame: the move alone (z 14 to 26) would miss the
  // mover; the size told after it reaches back over it.
  area->transform()->SetPosition({0, 0, 20});
  box->SetSize({2, 2, 40});
  Steps(1);
  EXPECT_EQ(Log(area), (Lines{"enter Mover", "exit Mover", "enter Mover"}));
}

// A leaf's move hands the world its new origin; whatever follows it in the same frame (another
// move, a move above it, a turn, an edit of the shape, a re-parenting, a new collider in its
// place) must win over that origin, in queries within the frame and after the step.
TEST_F(TriggerTest, WhatFollowsALeafsMoveInTheSameFrameIsSeen) {
  struct Case {
    const char* name;
    // Changes the leaf (a 1-unit box centred 1 to the side of its origin, below `holder`) after
    // it was moved to x = 5; returns where a collider's centre must then be.
    std::function<glm::vec3(GameObject* holder, GameObject* leaf, BoxCollider* box)> after;
  };
  const Case cases[] = {
      {"moved again",
       [](GameObject*, GameObject* leaf, BoxCollider*) {
         leaf->transform()->SetPosition({8, 0, 0});
         return glm::vec3(9, 0, 0);
       }},
      {"holder moved",
       [](GameObject* holder, GameObject*, BoxCollider*) {
         holder->transform()->SetPosition({0, 0, 10});
         return glm::vec3(6, 0, 10);
       }},
      {"turned",
       [](GameObject*, GameObject* leaf, BoxCollider*) {
         leaf->transform()->SetEulerAngles({0, 90, 0});
         return glm::vec3(5, 0, -1);
       }},
      {"centre set",
       [](GameObject*, GameObject*, BoxCollider* box) {
         box->SetCenter({0, 3, 0});
         return glm::vec3(5, 3, 0);
       }},
      {"re-parented keeping its locals",
       [](GameObject*, GameObject* leaf, BoxCollider*) {
         GameObject* other = GameObject::Create("Other");
         other->transform()->SetPosition({0, 20, 0});
         leaf->transform()->SetParent(other->transform(), false);
         return glm::vec3(6, 20, 0);
       }},
      {"replaced by a new collider",
       [](GameObject*, GameObject* leaf, BoxCollider*) {
         DestroyImmediate(leaf);
         GameObject* next = MakeObject("Next", {-7, 0, 0}, Motion::Static);
         AddBox(next, {1, 1, 1}, true);
         return glm::vec3(-7, 0, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* leaf = MakeObject("Leaf", {0, 0, 0}, Motion::Static);
    leaf->transform()->SetParent(holder->transform(), false);
    BoxCollider* box = AddBox(leaf, {1, 1, 1}, true);
    box->SetCenter({1, 0, 0});
    Steps(1);
    ASSERT_EQ(World().OverlapSphere({1, 0, 0}, 0.1f, ~0).size(), 1u);
    leaf->transform()->SetPosition({5, 0, 0});
    ASSERT_EQ(World().OverlapSphere({6, 0, 0}, 0.1f, ~0).size(), 1u);  // the move alone
    leaf->transform()->SetPosition({4, 0, 0});
    leaf->transform()->SetPosition({5, 0, 0});
    const glm::vec3 centre = c.after(holder, leaf, box);
    for (int step = 0; step < 2; ++step) {
      SCOPED_TRACE(step == 0 ? "in the frame" : "after the step");
      EXPECT_EQ(World().OverlapSphere(centre, 0.1f, ~0).size(), 1u);
      EXPECT_TRUE(World().OverlapSphere({6, 0, 0}, 0.1f, ~0).empty());
      Steps(1);
    }
    Runtime::Reset();
    Scenes().CreateScene("Next case");
  }
}

TEST_F(TriggerTest, CollidersBelowAMoverOrBodyMoveWithIt) {
  // A trigger volume on a child of the character counts as moving; so does a static collider
  // put under a kinematic body after creation.
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {2, 2, 2}, true);
  GameObject* player = MakeObject("Player", {20, 0, 0}, Motion::Mover);
  GameObject* pickup = MakeObject("Pickup", {20, 0, 0}, Motion::Static);
  AddBox(pickup, {1, 1, 1}, true);
  // The pickup has no body of its own, so it counts as moving through its parent. It also sits
  // where the player's controller is, yet its log must name the area alone.
  pickup->transform()->SetParent(player->transform());
  player->transform()->SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Log(pickup), Lines{"enter Area"});
  player->transform()->SetPosition({20, 0, 0});
  Steps(1);
  EXPECT_EQ(Log(pickup), (Lines{"enter Area", "exit Area"}));

  GameObject* crate = MakeObject("Crate", {0, 0, 0}, Motion::Static);
  AddBox(crate, {1, 1, 1}, true);
  Steps(1);
  EXPECT_TRUE(Log(crate).empty());  // static trigger in a static trigger: nothing
  // The crate has not moved since the last step. Gaining a body changes the pair from static with
  // static to one that reports.
  crate->AddComponent<Rigidbody>()->isKinematic = true;
  Steps(1);
  EXPECT_EQ(Log(crate), Lines{"enter Area"});
}

TEST_F(TriggerTest, IgnoredLayersNeverMeet) {
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  area->SetLayer(8);
  AddBox(area, {2, 2, 2}, true);
  GameObject* mover = MakeObject("Mover", {0, 0, 0}, Motion::Kinematic);
  mover->SetLayer(9);
  AddBox(mover, {1, 1, 1}, false);
  // Set as (9, 8) and read as (8, 9), since the order of the layers must not matter; the pair (8,
  // 8) stays as it was.
  World().IgnoreLayerCollision(9, 8);
  EXPECT_TRUE(World().GetIgnoreLayerCollision(8, 9));
  EXPECT_FALSE(World().GetIgnoreLayerCollision(8, 8));
  Steps(2);
  EXPECT_TRUE(Log(area).empty());

  // Passing false lifts the rule. Both boxes are where they were, so the enter has to follow from
  // the setting alone.
  World().IgnoreLayerCollision(8, 9, false);
  Steps(1);
  EXPECT_EQ(Log(area), Lines{"enter Mover"});
}

TEST_F(TriggerTest, TimeScaleZeroStopsTheStep) {
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {2, 2, 2}, true);
  GameObject* ball = MakeObject("Ball", {0, 10, 0}, Motion::Dynamic);
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  // MakeObject turns gravity off, so without this line the ball would hang still at any time scale
  // and the test would show nothing.
  ball->GetComponent<Rigidbody>()->useGravity = true;
  GameObject* mover = MakeObject("Mover", {30, 0, 0}, Motion::Kinematic);
  AddBox(mover, {1, 1, 1}, false);

  Time::SetTimeScale(0.0f);
  Steps(1);  // the scale takes effect from the next frame
  float heldAt = ball->transform()->position().y;
  // Moved into the area while time stands still: the overlap exists for 30 frames and must not be
  // reported.
  mover->transform()->SetPosition({0, 0, 0});
  Steps(30);
  EXPECT_FLOAT_EQ(ball->transform()->position().y, heldAt);
  EXPECT_TRUE(Log(area).empty());

  Time::SetTimeScale(1.0f);
  // Two frames, since the scale again takes effect from the next one.
  Steps(2);
  EXPECT_LT(ball->transform()->position().y, heldAt);
  EXPECT_EQ(Log(area), Lines{"enter Mover"});
}

TEST_F(TriggerTest, HandlersMayDestroyAndCreateColliders) {
  // An area that removes whatever enters it and spawns a new collider in its place.
  class Eater : public Component {
   public:
    int eaten = 0;
    void OnTriggerEnter(Collider* other) override {
      ++eaten;
      // The collider is gone as soon as this returns, so `other` must not be used after it. The
      // world is still handing out notifications at that point.
      DestroyImmediate(other->gameObject());
      GameObject* spawn = GameObject::Create("Spawn");
      // Far outside the area, so a spawn is not eaten in turn and the count can stay at two.
      spawn->transform()->SetPosition({40, 0, 0});
      spawn->AddComponent<BoxCollider>();
    }
  };
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {4, 2, 2}, true);
  auto* eater = area->AddComponent<Eater>();
  // Both items start inside the area, spanning -1.5 to -0.5 and 0.5 to 1.5, so the first handler
  // call changes the set of colliders while the other item is still there to be reported.
  for (float x : {-1.0f, 1.0f})
    AddBox(MakeObject("Item", {x, 0, 0}, Motion::Kinematic), {1, 1, 1}, false);
  Steps(3);
  EXPECT_EQ(eater->eaten, 2);
  EXPECT_EQ(World().ColliderCount(), 3u);  // the area and two spawns
}

}  // namespace
}  // namespace engine::physics_test

namespace engine::physics_test {
namespace {

TEST_F(TriggerTest, EachPairIsReportedOnceHoweverManyGridCellsItSpans) {
  // Twelve movers piled on one spot, and one long mover across many cells over a row of small
  // static areas: every pair once, never twice.
  std::vector<GameObject*> pile;
  // The last one sits at x = 0.55, less than one box width from the first, so each pair in the
  // pile overlaps.
  for (int i = 0; i < 12; ++i) {
    pile.push_back(
        MakeObject("P" + std::to_string(i), {0.05f * float(i), 0, 0}, Motion::Kinematic));
    AddBox(pile.back(), {1, 1, 1}, true);
  }
  // Spans x from 35 to 65 and so covers all six areas, which lie between 39.5 and 60.5, while
  // staying clear of the pile.
  GameObject* beam = MakeObject("Beam", {50, 0, 0}, Motion::Kinematic);
  AddBox(beam, {30, 1, 1}, false);
  std::vector<GameObject*> areas;
  for (int i = 0; i < 6; ++i) {
    areas.push_back(
        MakeObject("A" + std::to_string(i), {40.0f + 4.0f * float(i), 0, 0}, Motion::Static));
    AddBox(areas.back(), {1, 1, 1}, true);
  }
  Steps(3);
  // Each of the twelve meets the eleven others. Reporting a pair once per shared cell, or again at
  // a later step, would raise the count.
  for (GameObject* p : pile) EXPECT_EQ(Log(p).size(), 11u) << p->name();
  EXPECT_EQ(Log(beam).size(), 6u);
  for (GameObject* a : areas) EXPECT_EQ(Log(a), Lines{"enter Beam"});
}

TEST_F(TriggerTest, PairsThatStandStillKeepTheirAnswerUntilEitherShapeChanges) {
  // A long thin area through the mover: it stands in it for many steps (the test is not redone
  // meanwhile). Turned an eighth about the vertical the area's world box still covers the
  // mover but the area no longer does: only the shapes tell, and the turn alone must end it.
  GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
  AddBox(area, {8, 1, 1}, true);
  GameObject* mover = MakeObject("Mover", {3, 0, 0}, Motion::Kinematic);
  AddBox(mover, {1, 1, 1}, false);
  Steps(5);
  EXPECT_EQ(Log(mover), Lines{"enter Area"});
  area->transform()->SetEulerAngles({0, 45, 0});
  Steps(2);
  EXPECT_EQ(Log(mover), (Lines{"enter Area", "exit Area"}));
  // Set again where they already are: still apart; turned back: together again.
  area->transform()->SetEulerAngles({0, 45, 0});
  mover->transform()->SetPosition({3, 0, 0});
  Steps(2);
  EXPECT_EQ(Log(mover), (Lines{"enter Area", "exit Area"}));
  area->transform()->SetEulerAngles({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Log(mover), (Lines{"enter Area", "exit Area", "enter Area"}));

  // The area goes and a turned one takes its entry slot in the same frame: the old answer
  // must not speak for the new collider.
  DestroyImmediate(area);
  GameObject* turned = MakeObject("Turned", {0, 0, 0}, Motion::Static);
  turned->transform()->SetEulerAngles({0, 45, 0});
  BoxCollider* box = AddBox(turned, {8, 1, 1}, true);
  Steps(2);
  EXPECT_TRUE(Log(turned).empty());
  // Widened where it stands, without a move: now it reaches the mover.
  box->SetSize({8, 1, 7});
  Steps(1);
  EXPECT_EQ(Log(turned), Lines{"enter Mover"});
}

// Pairs of colliders that stand still are carried over from the last step without a test;
// what changes a pair without moving either side must still show at the next step.
struct StillChange {
  const char* name;
  bool areaTrigger;
  void (*change)(GameObject* area, GameObject* mover);
  Lines before, after;  // the mover's notifications before and after the change
};

TEST_F(TriggerTest, ChangesOfStillPairsThatAreNotMovesShow) {
  const StillChange cases[] = {
      {"the area's layer set to one the mover's ignores",
       true,
       [](GameObject* area, GameObject*) { area->SetLayer(5); },
       {"enter Area"},
       {"enter Area", "exit Area"}},
      {"the layers made to ignore each other",
       true,
       [](GameObject*, GameObject*) {
         Runtime::Instance().GetService<PhysicsWorld>().IgnoreLayerCollision(0, 0);
       },
       {"enter Area"},
       {"enter Area", "exit Area"}},
      {"the area made solid",
       true,
       [](GameObject* area, GameObject*) {
         auto* box = area->GetComponent<BoxCollider>();
         box->isTrigger = false;
         box->ShapeChanged();
       },
       {"enter Area"},
       {"enter Area", "exit Area"}},
      {"the mover's body made dynamic against a solid area",
       false,
       [](GameObject*, GameObject* mover) {
         mover->GetComponent<Rigidbody>()->isKinematic = false;
       },
       {},
       {"contact Area"}},
      {"the mover's body kinematic for a step, then dynamic again",
       false,
       [](GameObject*, GameObject* mover) {
         auto* rb = mover->GetComponent<Rigidbody>();
         rb->isKinematic = false;
         Steps(1);
         rb->isKinematic = true;
         Steps(1);
         rb->isKinematic = false;
       },
       {},
       {"contact Area", "contact Area"}},
      {"the mover's body removed",
       true,
       [](GameObject*, GameObject* mover) { DestroyImmediate(mover->GetComponent<Rigidbody>()); },
       {"enter Area"},
       {"enter Area", "exit Area"}},
  };
  for (const StillChange& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    Scenes().CreateScene("Level");
    World().IgnoreLayerCollision(0, 5);  // layer 5 is where an area may be put out of reach
    GameObject* area = MakeObject("Area", {0, 0, 0}, Motion::Static);
    AddBox(area, {2, 2, 2}, c.areaTrigger);
    GameObject* mover = MakeObject("Mover", {0.5f, 0, 0}, Motion::Kinematic);
    AddBox(mover, {1, 1, 1}, false);
    Steps(3);
    EXPECT_EQ(Log(mover), c.before);
    c.change(area, mover);
    Steps(2);
    EXPECT_EQ(Log(mover), c.after);
  }
}

TEST_F(TriggerTest, AStillMoverMeetsWhatMovesIntoItFromEitherSide) {
  // Still movers below and above the moving one in registration order, few and many (a
  // changed static area asks each still mover, or the grid when there are many).
  for (int still : {1, 3, 20}) {
    SCOPED_TRACE(still);
    Runtime::Reset();
    Scenes().CreateScene("Level");
    std::vector<GameObject*> below, above;
    for (int i = 0; i < still; ++i) {
      below.push_back(
          MakeObject("B" + std::to_string(i), {10.0f * float(i), 0, 0}, Motion::Kinematic));
      AddBox(below.back(), {1, 1, 1}, true);
    }
    GameObject* walker = MakeObject("Walker", {0, 0, 30}, Motion::Kinematic);
    AddBox(walker, {1, 1, 1}, false);
    GameObject* area = MakeObject("Area", {0, 0, -30}, Motion::Static);
    AddBox(area, {1, 1, 1}, true);
    for (int i = 0; i < still; ++i) {
      above.push_back(
          MakeObject("A" + std::to_string(i), {10.0f * float(i), 0, 3}, Motion::Kinematic));
      AddBox(above.back(), {1, 1, 1}, false);
    }
    Steps(2);
    const int last = still - 1;
    walker->transform()->SetPosition({10.0f * float(last), 0, 0.5f});  // onto B(last)
    area->transform()->SetPosition({10.0f * float(last), 0, 3.5f});    // onto A(last)
    Steps(3);
    EXPECT_EQ(Log(walker), Lines{"enter B" + std::to_string(last)});
    EXPECT_EQ(Log(below[last]), Lines{"enter Walker"});
    EXPECT_EQ(Log(above[last]), Lines{"enter Area"});
    EXPECT_EQ(Log(area), Lines{"enter A" + std::to_string(last)});
    walker->transform()->SetPosition({0, 0, 30});
    area->transform()->SetPosition({0, 0, -30});
    Steps(1);
    EXPECT_EQ(Log(below[last]), (Lines{"enter Walker", "exit Walker"}));
    EXPECT_EQ(Log(above[last]), (Lines{"enter Area", "exit Area"}));
    for (int i = 0; i < last; ++i) {
      EXPECT_TRUE(Log(below[i]).empty()) << i;
      EXPECT_TRUE(Log(above[i]).empty()) << i;
    }
  }
}

TEST_F(TriggerTest, AreasMovedInAStepWhereEveryMoverMovesAreMet) {
  // No mover stands still, so no changed area is searched from its own side: the movers'
  // searches must find every pair that begins, ends or lasts, and the areas moved meanwhile.
  GameObject* walker = MakeObject("Walker", {0, 0, 0}, Motion::Kinematic);
  AddBox(walker, {1, 1, 1}, false);
  GameObject* runner = MakeObject("Runner", {20, 0, 0}, Motion::Kinematic);
  AddBox(runner, {1, 1, 1}, false);
  GameObject* near = MakeObject("Near", {0, 0, 10}, Motion::Static);
  AddBox(near, {1, 1, 1}, true);
  GameObject* far = MakeObject("Far", {20, 0, 0.5f}, Motion::Static);
  AddBox(far, {1, 1, 1}, true);
  Steps(2);
  EXPECT_EQ(Log(runner), Lines{"enter Far"});
  // Both movers and both areas move: Near onto the walker, Far off the runner, and a step later
  // each pair again as it is, every side still moving.
  for (int step = 0; step < 3; ++step) {
    const float s = 0.01f * float(step + 1);
    walker->transform()->SetPosition({s, 0, 0});
    runner->transform()->SetPosition({20 + s, 0, 0});
    near->transform()->SetPosition({s, 0, 0.5f});
    far->transform()->SetPosition({20 + s, 0, 10});
    Steps(1);
  }
  EXPECT_EQ(Log(walker), Lines{"enter Near"});
  EXPECT_EQ(Log(near), Lines{"enter Walker"});
  EXPECT_EQ(Log(runner), (Lines{"enter Far", "exit Far"}));
  // Only the areas move now, against movers standing still, then away again with the movers.
  near->transform()->SetPosition({0, 0, 10});
  far->transform()->SetPosition({20, 0, 0.5f});
  Steps(1);
  EXPECT_EQ(Log(walker), (Lines{"enter Near", "exit Near"}));
  EXPECT_EQ(Log(runner), (Lines{"enter Far", "exit Far", "enter Far"}));
  walker->transform()->SetPosition({0, 0, -5});
  runner->transform()->SetPosition({20, 0, -5});
  far->transform()->SetPosition({20, 0, -4.5f});
  Steps(1);
  EXPECT_EQ(Log(runner), (Lines{"enter Far", "exit Far", "enter Far"}));
  EXPECT_EQ(Log(far), (Lines{"enter Runner", "exit Runner", "enter Runner"}));
  // With no mover left, moved areas meet nothing; a mover added later finds the one it is in.
  DestroyImmediate(walker);
  DestroyImmediate(runner);
  near->transform()->SetPosition({40, 0, 0});
  Steps(2);
  GameObject* late = MakeObject("Late", {40, 0, 0.5f}, Motion::Kinematic);
  AddBox(late, {1, 1, 1}, false);
  Steps(1);
  EXPECT_EQ(Log(late), Lines{"enter Near"});
}

}  // namespace
}  // namespace engine::physics_test
