// The components that make the floor look alive: poses from animator parameters, the work
// puff, the label swap and the "+N" of cashed gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/destroy.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/text.h"
#include "game/flow/animator_pose.h"
#include "game/flow/cash_popup.h"
#include "game/flow/counter_pulse.h"
#include "game/flow/rise_in.h"
#include "game/flow/truck_trip.h"
#include "game/flow/game_manager.h"
#include "game/flow/label_swap.h"
#include "game/flow/work_puff.h"
#include "game/gameplay/economy/gold_manager.h"
#include "support/runtime_fixture.h"

namespace {

using engine::AnimatorParameterType;
using engine::GameObject;

// Puts single look components on small hand-built objects and steps frames to see how they follow
// their source: an animator parameter, a tween, another object's active state or the gold total.
// The tests change only that source and then read the transform, label or counter the component
// drives. The frame counts are chosen against the configured times, so a changed duration or speed
// usually needs new counts too.
class LookComponentsTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
  }
};

TEST_F(LookComponentsTest, DoorSwingsWithItsBoolAndBackWithoutDrifting) {
  GameObject* truck = GameObject::Create("Truck");
  auto* animator = truck->AddComponent<engine::Animator>();
  animator->AddParameter("IsOpen", AnimatorParameterType::Bool);
  GameObject* door = GameObject::Create("Door");
  door->transform()->SetParent(truck->transform(), false);
  door->transform()->SetLocalPosition({-1.3f, 1.9f, 0.2f});
  auto* pose = door->AddComponent<game::AnimatorPose>();
  pose->animator = animator;
  pose->parameter = "IsOpen";
  pose->activeEuler = {0.0f, 90.0f, 0.0f};
  // At 60 frames a second the swing takes 15 frames. The 8 frames below therefore stop about
  // halfway, and the 20 after them run well past the end.
  pose->followSpeed = 4.0f;  // a quarter second to swing
  Frames(2);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 0.0f, 1e-3f);
  animator->SetBool("IsOpen", true);
  Frames(8);  // part way
  float halfway = door->transform()->localEulerAngles().y;
  // The wide bounds only demand that the door is between its two ends, so the exact curve of the
  // swing is left open.
  EXPECT_GT(halfway, 10.0f);
  EXPECT_LT(halfway, 80.0f);
  Frames(20);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 90.0f, 0.05f);
  animator->SetBool("IsOpen", false);
  Frames(30);
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 0.0f, 0.05f);
  // The pose turns the door only: it never walks away from its hinge.
  EXPECT_EQ(door->transform()->localPosition(), glm::vec3(-1.3f, 1.9f, 0.2f));
}

TEST_F(LookComponentsTest, FigureBobsOnlyWhileItWalks) {
  GameObject* figure = GameObject::Create("Figure");
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->AddParameter("Blend", AnimatorParameterType::Float);
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(figure->transform(), false);
  auto* pose = model->AddComponent<game::AnimatorPose>();
  pose->animator = animator;
  pose->parameter = "Blend";
  pose->bobOffset = {0.0f, 0.12f, 0.0f};
  pose->bobRate = 3.0f;
  // Samples the height after each single frame, since stepping all the frames at once would show
  // only the last height and miss the peak.
  auto heightsOver = [&](int frames) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      float y = model->transform()->localPosition().y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    return std::pair{lo, hi};
  };
  auto [standLo, standHi] = heightsOver(60);
  // Exact zeros: with Blend at 0 the bob must add nothing at all, not just very little.
  EXPECT_EQ(standLo, 0.0f);
  EXPECT_EQ(standHi, 0.0f);
  animator->SetFloat("Blend", 1.0f);
  Frames(20);  // into the stride
  auto [walkLo, walkHi] = heightsOver(60);
  // The bob only lifts the model. A height below zero would push the figure under its rest
  // position.
  EXPECT_GE(walkLo, 0.0f);
  EXPECT_GT(walkHi, 0.1f);
  // The peak may reach the configured 0.12 but not pass it; 1e-5 allows for float rounding.
  EXPECT_LE(walkHi, 0.12f + 1e-5f);
  animator->SetFloat("Blend", 0.0f);
  Frames(30);
  // Once walking stops, the offset must be gone completely, wherever in the stride the figure was.
  EXPECT_EQ(model->transform()->localPosition(), glm::vec3(0.0f));
}

TEST_F(LookComponentsTest, LimbsSwingAgainstEachOtherWithSpeedAndRestWhenStanding) {
  GameObject* figure = GameObject::Create("Figure");
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->AddParameter("Blend", AnimatorParameterType::Float);
  std::vector<GameObject*> legs;
  for (float phase : {0.0f, 0.5f}) {
    GameObject* hip = GameObject::Create("Hip");
    hip->transform()->SetParent(figure->transform(), false);
    auto* pose = hip->AddComponent<game::AnimatorPose>();
    pose->animator = animator;
    pose->parameter = "Blend";
    pose->swingEuler = {30.0f, 0.0f, 0.0f};
    pose->swingRate = 1.5f;
    pose->swingPhase = phase;
    pose->followSpeed = 100.0f;  // the weight follows the speed at once
    legs.push_back(hip);
  }
  auto pitch = [&](int i) {
    float x = legs[static_cast<std::size_t>(i)]->transform()->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  };
  // The widest swing over `frames` frames, and whether the legs were ever on one side together.
  auto swing = [&](int frames) {
    float widest = 0.0f;
    bool together = false;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      widest = std::max(widest, std::abs(pitch(0)));
      together = together || (std::abs(pitch(0)) > 3.0f && pitch(0) * pitch(1) > 0.0f);
    }
    return std::pair{widest, together};
  };
  Frames(2);
  EXPECT_EQ(swing(40).first, 0.0f) << "standing still";
  animator->SetFloat("Blend", 1.0f);
  auto [full, together] = swing(60);
  EXPECT_GT(full, 25.0f);
  EXPECT_LE(full, 30.0f + 1e-3f);
  EXPECT_FALSE(together) << "one leg forward while the other goes back";
  animator->SetFloat("Blend", 0.4f);
  Frames(30);
  float slow = swing(120).first;
  EXPECT_LT(slow, 0.45f * 30.0f);
  EXPECT_GT(slow, 0.3f * 30.0f);
  animator->SetFloat("Blend", 0.0f);
  Frames(5);
  EXPECT_NEAR(pitch(0), 0.0f, 1e-4f);
  EXPECT_NEAR(pitch(1), 0.0f, 1e-4f);
}

TEST_F(LookComponentsTest, AnUnlockedModelRisesFromTheFloorIntoItsPlaceEachTimeItAppears) {
  GameObject* machine = GameObject::Create("Machine");
  machine->SetActive(false);
  GameObject* model = GameObject::Create("Model");
  model->transform()->SetParent(machine->transform(), false);
  model->transform()->SetLocalPosition({0.0f, 0.2f, 0.0f});
  auto* rise = model->AddComponent<game::RiseIn>();
  rise->depth = 1.0f;
  rise->startScale = 0.5f;
  rise->riseTime = 0.5f;  // 30 frames
  for (int round = 0; round < 2; ++round) {
    machine->SetActive(true);
    EXPECT_NEAR(model->transform()->localPosition().y, 0.2f - 1.0f, 1e-5f) << round;
    EXPECT_NEAR(model->transform()->localScale().x, 0.5f, 1e-5f) << round;
    float highest = -1e9f;
    for (int i = 0; i < 29; ++i) {
      Frames(1);
      highest = std::max(highest, model->transform()->localPosition().y);
    }
    EXPECT_TRUE(rise->rising()) << round;
    EXPECT_GT(highest, 0.2f) << "overshoots its place on the way: " << round;
    Frames(2);
    EXPECT_FALSE(rise->rising()) << round;
    EXPECT_EQ(model->transform()->localPosition(), glm::vec3(0.0f, 0.2f, 0.0f)) << round;
    EXPECT_EQ(model->transform()->localScale(), glm::vec3(1.0f)) << round;
    machine->SetActive(false);
  }
}

TEST_F(LookComponentsTest, TheCounterCoinPulsesOnEachLandingAndSettlesBack) {
  auto* gold = GameObject::Create("GoldManager")->AddComponent<game::GoldManager>();
  GameObject* coin = GameObject::Create("CoinIcon");
  coin->SetActive(false);  // as a scene loads it: fields set before it wakes
  coin->transform()->SetLocalScale(glm::vec3(2.0f));
  auto* pulse = coin->AddComponent<game::CounterPulse>();
  pulse->gold = gold;
  pulse->pulseScale = 1.5f;
  pulse->pulseTime = 0.2f;
  coin->SetActive(true);
  Frames(2);
  EXPECT_EQ(coin->transform()->localScale(), glm::vec3(2.0f));
  gold->OnCoinLanded.Invoke(10);
  Frames(1);
  EXPECT_GT(coin->transform()->localScale().x, 2.6f);
  Frames(20);
  EXPECT_EQ(coin->transform()->localScale(), glm::vec3(2.0f));
  gold->OnCoinLanded.Invoke(10);
  EXPECT_EQ(pulse->pulseCount(), 2);
  // Switched off mid-pulse: back to its size at once and deaf to landings.
  Frames(2);
  pulse->SetEnabled(false);
  EXPECT_EQ(coin->transform()->localScale(), glm::vec3(2.0f));
  gold->OnCoinLanded.Invoke(10);
  EXPECT_EQ(pulse->pulseCount(), 2);
}

TEST_F(LookComponentsTest, PoseOfAMissingParameterStaysAtRestWithoutWarnings) {
  GameObject* figure = GameObject::Create("Figure");
  auto* animator = figure->AddComponent<engine::Animator>();
  auto* pose = figure->AddComponent<game::AnimatorPose>();
  pose->animator = animator;
  pose->parameter = "NotDeclared";
  pose->activeEuler = {0.0f, 90.0f, 0.0f};
  // The parameter is looked up on an animator that never declared it. Thirty frames would show a
  // warning repeated per frame as well as a single one at the start.
  Frames(30);
  EXPECT_FLOAT_EQ(pose->weight(), 0.0f);
  EXPECT_TRUE(log.Messages(engine::LogType::Warning).empty());
}

TEST_F(LookComponentsTest, ASettledPoseFollowsEachOfItsInputsWhenItChanges) {
  // Once settled a pose keeps its target and its blended turn; each input changing later must
  // still show: the value, the animator, the parameter's name and the angles.
  GameObject* figure = GameObject::Create("Figure");
  auto* first = figure->AddComponent<engine::Animator>();
  first->AddParameter("Open", AnimatorParameterType::Float);
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<engine::Animator>();
  second->AddParameter("Open", AnimatorParameterType::Float);
  second->AddParameter("Shut", AnimatorParameterType::Bool);
  second->SetFloat("Open", 1.0f);
  auto* pose = figure->AddComponent<game::AnimatorPose>();
  pose->animator = first;
  pose->parameter = "Open";
  pose->activeEuler = {0.0f, 90.0f, 0.0f};
  pose->followSpeed = 1000.0f;  // settles within a frame
  auto yaw = [&] { return figure->transform()->localEulerAngles().y; };
  Frames(3);
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
  first->SetFloat("Open", 0.5f);
  Frames(2);
  EXPECT_NEAR(yaw(), 45.0f, 0.05f);
  pose->animator = second;  // another animator, another value under the same name
  Frames(2);
  EXPECT_NEAR(yaw(), 90.0f, 0.05f);
  pose->parameter = "Shut";  // a bool that is off
  Frames(2);
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
  pose->parameter = "Open";
  Frames(2);
  pose->activeEuler = {0.0f, 30.0f, 0.0f};  // new angles at the same weight
  Frames(2);
  EXPECT_NEAR(yaw(), 30.0f, 0.05f);
  engine::DestroyImmediate(other);  // the animator gone: back to rest
  Frames(2);
  EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
}

TEST_F(LookComponentsTest, EachWorkCycleStartPuffsOnceAndThePuffFades) {
  GameObject* machine = GameObject::Create("Machine");
  GameObject* press = GameObject::Create("Press");
  press->transform()->SetParent(machine->transform(), false);
  auto* tween = press->AddComponent<engine::TweenAnimation>();
  tween->kind = engine::TweenAnimationKind::LocalMove;
  tween->endValue = {0.0f, -0.5f, 0.0f};
  tween->relative = true;
  tween->duration = 0.1f;
  tween->autoPlay = false;
  auto* puff = machine->AddComponent<game::WorkPuff>();
  puff->tween = tween;
  puff->puffTime = 0.5f;
  Frames(3);
  EXPECT_EQ(puff->puffCount(), 0);
  for (int cycle = 1; cycle <= 3; ++cycle) {
    tween->Restart();
    Frames(20);  // the stroke is over long before the next cycle
    EXPECT_EQ(puff->puffCount(), cycle);
  }
  Frames(40);
  int puffs = 0;
  for (const auto& child : machine->children()) {
    if (child->name() == "Puff") {
      ++puffs;
      EXPECT_FALSE(child->activeSelf()) << "a puff outlived its time";
    }
  }
  EXPECT_GT(puffs, 0) << "the puffs are children of the machine";
}

TEST_F(LookComponentsTest, CounterGivesWayWhileItsFullLabelShows) {
  GameObject* counter = GameObject::Create("OutputLabel");
  auto* text = counter->AddComponent<engine::Text>();
  text->text = "8/8";
  GameObject* full = GameObject::Create("Full");
  full->SetActive(false);
  // The swap sits on the counter's own object. The checks read the Text component's enabled flag,
  // because the object has to keep running for the text to come back later.
  counter->AddComponent<game::LabelSwap>()->replacement = full;
  Frames(1);
  EXPECT_TRUE(text->enabled());
  full->SetActive(true);
  Frames(1);
  EXPECT_FALSE(text->enabled());
  full->SetActive(false);
  Frames(1);
  EXPECT_TRUE(text->enabled());
}

TEST_F(LookComponentsTest, CashedGoldRisesAsOnePopupPerBurstAndSpendingShowsNone) {
  GameObject* goldGo = GameObject::Create("GoldManager");
  auto* gold = goldGo->AddComponent<game::GoldManager>();
  // Writes the field directly, so the starting 10 is a balance already held and not a gain made
  // through SetNowMoney.
  gold->nowMoney = 10;
  GameObject::Create("Managers")->AddComponent<game::GameManager>();
  GameObject* player = GameObject::Create("Player");
  auto* popup = player->AddComponent<game::CashPopup>();
  // Lets the popup take 10 as its baseline before the first gain.
  Frames(2);
  auto shown = [&] {
    std::vector<engine::Text*> out;
    // Popups that have ended may stay as inactive children, so only active ones count as shown.
    for (const auto& child : player->children())
      if (child->activeSelf()) out.push_back(child->GetComponent<engine::Text>());
    return out;
  };
  gold->SetNowMoney(12);
  Frames(3);
  gold->SetNowMoney(14);  // within the merge time: the same popup counts on
  Frames(1);
  ASSERT_EQ(shown().size(), 1u);
  // The two gains add up from the baseline: 10 to 12 to 14 shows "+4", not a second "+2".
  EXPECT_EQ(shown()[0]->text, "+4");
  EXPECT_EQ(popup->popupCount(), 1);
  float startY = shown()[0]->transform()->localPosition().y;
  Frames(20);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_GT(shown()[0]->transform()->localPosition().y, startY);
  Frames(60);
  EXPECT_TRUE(shown().empty());
  // Dropping from 14 to 4 shows nothing but must still move the baseline. The next change to 6
  // then reads "+2"; measured against 14 it would not be a gain at all.
  gold->SetNowMoney(4);  // spent on an upgrade
  Frames(5);
  EXPECT_TRUE(shown().empty());
  gold->SetNowMoney(6);
  Frames(1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0]->text, "+2");
  // The merged burst counted once and the spending not at all, so this is the second popup.
  EXPECT_EQ(popup->popupCount(), 2);
}

// A truck for the trip tests: its door bool on the truck, the trip on a drive object under it,
// timed in whole frames: off 15 frames after the door shuts, `distance` out in 30 frames, away
// for `away` seconds, back from the far end in 30 frames.
struct TripTruck {
  engine::Animator* door;
  GameObject* drive;
  game::TruckTrip* trip;
};

TripTruck MakeTripTruck(float distance, float away) {
  GameObject* truck = GameObject::Create("Truck");
  auto* animator = truck->AddComponent<engine::Animator>();
  animator->AddParameter("IsOpen", AnimatorParameterType::Bool);
  GameObject* drive = GameObject::Create("Drive");
  drive->transform()->SetParent(truck->transform(), false);
  auto* trip = drive->AddComponent<game::TruckTrip>();
  trip->door = animator;
  trip->departDelay = 0.25f;
  trip->driveDistance = distance;
  trip->driveTime = 0.5f;
  trip->returnTime = 0.5f;
  trip->awayTime = away;
  return {animator, drive, trip};
}

// The truck's model drives off each time its door shuts after loading, and backs into exactly
// its place; the wheels roll only while it moves; an open door alone sends it nowhere, and a
// door that opens while the truck is away calls it back at once.
TEST_F(LookComponentsTest, TheTruckDrivesOffWhenItsDoorShutsAndBacksIntoItsPlace) {
  const TripTruck made = MakeTripTruck(8.0f, 0.25f);
  engine::Animator* animator = made.door;
  GameObject* drive = made.drive;
  game::TruckTrip* trip = made.trip;
  drive->transform()->SetLocalPosition({0.0f, 0.1f, 0.5f});
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform()->SetParent(drive->transform(), false);
  wheel->transform()->SetLocalRotation(engine::Transform::EulerToQuat({0.0f, 0.0f, 90.0f}));
  const glm::quat wheelRest = wheel->transform()->localRotation();
  trip->wheels = {wheel->transform()};
  const glm::vec3 rest{0.0f, 0.1f, 0.5f};
  auto at = [&] { return drive->transform()->localPosition(); };

  animator->SetBool("IsOpen", true);
  Frames(40);  // loading: the truck stays
  EXPECT_FALSE(trip->onTrip());
  EXPECT_EQ(at(), rest);
  animator->SetBool("IsOpen", false);
  Frames(10);  // shut, not yet off
  EXPECT_TRUE(trip->onTrip());
  EXPECT_EQ(at(), rest);
  Frames(25);  // part of the way out, forward (-z), the wheels rolled
  EXPECT_EQ(trip->tripCount(), 1);
  EXPECT_LT(at().z, rest.z - 0.5f);
  EXPECT_GT(at().z, rest.z - 8.0f);
  EXPECT_FLOAT_EQ(at().x, rest.x);
  EXPECT_FLOAT_EQ(at().y, rest.y);
  EXPECT_LT(std::abs(glm::dot(wheel->transform()->localRotation(), wheelRest)), 0.999f);
  Frames(25);  // out of sight, waiting
  EXPECT_NEAR(at().z, rest.z - 8.0f, 1e-4f);
  Frames(35);  // back home on its own
  EXPECT_FALSE(trip->onTrip());
  EXPECT_NEAR(glm::distance(at(), rest), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(wheel->transform()->localRotation(), wheelRest)), 1.0f, 1e-5f);

  // A second load: the door opens (boxes brought) while the truck is on its way out.
  animator->SetBool("IsOpen", true);
  Frames(5);
  animator->SetBool("IsOpen", false);
  Frames(15 + 20);  // off and partly out
  ASSERT_EQ(trip->tripCount(), 2);
  const float calledFrom = trip->wayOut();
  EXPECT_GT(calledFrom, 1.0f);
  animator->SetBool("IsOpen", true);
  Frames(2);
  EXPECT_LT(trip->wayOut(), calledFrom);  // turned back at once, never on to the far end
  // Back in the part of the return time its distance asks, well before a full trip's end.
  Frames(int(std::ceil(30.0f * calledFrom / 8.0f)));
  EXPECT_FALSE(trip->onTrip());
  EXPECT_NEAR(glm::distance(at(), rest), 0.0f, 1e-5f);
  Frames(60);  // open the whole time since: parked
  EXPECT_EQ(trip->tripCount(), 2);
  // Shut and opened again before it leaves: it never goes.
  animator->SetBool("IsOpen", false);
  Frames(5);
  animator->SetBool("IsOpen", true);
  Frames(30);
  EXPECT_FALSE(trip->onTrip());
  EXPECT_EQ(trip->tripCount(), 2);
  animator->SetBool("IsOpen", false);  // shut again: a third trip
  Frames(30);
  EXPECT_EQ(trip->tripCount(), 3);
}

// A truck whose way turns drives straight, round a quarter circle to its side and straight on
// through its gate, facing where it goes; the gate opens while it is out and shuts once it is
// parked again.
TEST_F(LookComponentsTest, ATurningTruckLeavesThroughItsGate) {
  const TripTruck made = MakeTripTruck(10.0f, 0.5f);
  engine::Animator* animator = made.door;
  GameObject* drive = made.drive;
  game::TruckTrip* trip = made.trip;
  GameObject* gate = GameObject::Create("Gate");
  trip->turnAfter = 1.0f;
  trip->turnRadius = 2.0f;
  trip->turnSide = 1;
  trip->gate = gate->transform();
  trip->gateOpenEuler = {0.0f, 0.0f, 80.0f};
  auto facing = [&] { return drive->transform()->localRotation() * glm::vec3(0, 0, -1); };
  const glm::quat shut = gate->transform()->localRotation();

  animator->SetBool("IsOpen", true);
  Frames(2);
  animator->SetBool("IsOpen", false);
  Frames(15 + 31 + 5);  // at the far end, waiting
  ASSERT_TRUE(trip->onTrip());
  // 1 straight, a quarter circle of radius 2 (to x 2, z -3), then on along +x.
  const float beyond = 10.0f - 1.0f - 2.0f * 1.5707964f;
  const glm::vec3 far = drive->transform()->localPosition();
  EXPECT_NEAR(far.x, 2.0f + beyond, 1e-3f);
  EXPECT_NEAR(far.z, -3.0f, 1e-3f);
  EXPECT_NEAR(facing().x, 1.0f, 1e-4f);
  EXPECT_NEAR(facing().z, 0.0f, 1e-4f);
  const glm::quat opened = engine::Transform::EulerToQuat({0.0f, 0.0f, 80.0f});
  EXPECT_NEAR(std::abs(glm::dot(gate->transform()->localRotation(), opened)), 1.0f, 1e-3f);
  Frames(30 + 120);  // back in and parked a while
  EXPECT_FALSE(trip->onTrip());
  EXPECT_NEAR(glm::length(drive->transform()->localPosition()), 0.0f, 1e-5f);
  EXPECT_NEAR(facing().z, -1.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(gate->transform()->localRotation(), shut)), 1.0f, 1e-5f);
}

// A truck keeps its place while the player stands where its body would pass, leaves once the
// way is clear, stays away while the player stands in the way back, and still comes back at
// once for boxes whoever stands there.
TEST_F(LookComponentsTest, ATruckWaitsForThePlayerInItsWay) {
  const TripTruck made = MakeTripTruck(10.0f, 0.25f);
  engine::Animator* animator = made.door;
  game::TruckTrip* trip = made.trip;
  GameObject* player = GameObject::Create("Player");
  trip->keepClear = {player->transform()};
  const glm::vec3 inTheWay{0.0f, 0.0f, -4.0f};  // in front of the bumper, on the straight way
  const glm::vec3 beside{-3.2f, 0.0f, 0.0f};    // at its loading side, clear of its sweep
  player->transform()->SetPosition(inTheWay);

  animator->SetBool("IsOpen", true);
  Frames(2);
  animator->SetBool("IsOpen", false);
  Frames(60);  // long past the delay: it waits
  EXPECT_TRUE(trip->onTrip());
  EXPECT_EQ(trip->tripCount(), 0);
  EXPECT_EQ(trip->wayOut(), 0.0f);
  player->transform()->SetPosition(beside);
  Frames(2);
  EXPECT_EQ(trip->tripCount(), 1);  // clear: off it goes
  Frames(40);  // at the far end
  EXPECT_NEAR(trip->wayOut(), 10.0f, 1e-4f);
  player->transform()->SetPosition(inTheWay);
  Frames(60);  // the way back is blocked: it stays away
  EXPECT_NEAR(trip->wayOut(), 10.0f, 1e-4f);
  animator->SetBool("IsOpen", true);  // boxes: it comes back anyway
  Frames(35);
  EXPECT_FALSE(trip->onTrip());
  EXPECT_EQ(trip->wayOut(), 0.0f);
}

// A truck whose door animator lacks the bool stays parked without warnings.
TEST_F(LookComponentsTest, ATruckWithoutItsDoorBoolStaysParked) {
  GameObject* truck = GameObject::Create("Truck");
  auto* animator = truck->AddComponent<engine::Animator>();
  auto* trip = truck->AddComponent<game::TruckTrip>();
  trip->door = animator;
  Frames(30);
  EXPECT_FALSE(trip->onTrip());
  EXPECT_TRUE(log.Messages(engine::LogType::Warning).empty());
}

}  // namespace
