// The money pick-up: bundles touching its volume stop falling, are pulled onto the player while
// shrinking, and are cashed once; other goods are left alone.
#include "game/gameplay/economy/money_collector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/gameplay/carry/carry_scene.h"
#include "game/gameplay/economy/economy_state.h"
#include "game/gameplay/economy/gold_manager.h"
#include "support/runtime_fixture.h"

namespace {

// Follows a money bundle from touching the pick-up volume to being paid out. SetUp makes a gold
// counter paying 10 per bundle and a player whose collector holds the flight settings, then hangs
// a trigger sphere with the money collector under the player. The tests drop bundles at chosen
// distances, step frames and check the physics state, the flight and the gold. Pulling takes time,
// so a test holds a weak reference to learn when the bundle has been destroyed.
struct Bundle {
  engine::GameObject* go = nullptr;
  game::CollectableItem* item = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::BoxCollider* solid = nullptr;
  engine::SphereCollider* trigger = nullptr;
};

class MoneyCollectorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
    gold = engine::GameObject::Create("GoldManager")->AddComponent<game::GoldManager>();
    gold->nowMoney = 0;
    gold->cashValue = 10;
    player = carry_test::MakePlayer();
    // At 60 frames per second this is a flight of 30 frames, the bound the tests below count
    // against.
    player.collector->pickMoneyTweenData.jumpTime = 0.5f;
    player.collector->pickMoneyTweenData.ease = engine::Ease::Linear;
    // The pull aims at a point 1.0 above the player's position, while the tests measure distance
    // to the position itself.
    player.collector->pickMoneyOffset = glm::vec3(0.0f, 1.0f, 0.0f);
    pickUp = AddPickUp(player);
    Frames(2);
  }

  // The pick-up volume (radius 3) on a child of the player, linked to its collector.
  static game::MoneyCollector* AddPickUp(const carry_test::PlayerRig& p) {
    engine::GameObject* go = engine::GameObject::Create("MoneyPickUp");
    // As a child of the player at local zero the volume follows every move, so PlayerAt is also
    // its centre.
    go->transform()->SetParent(p.go->transform(), false);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 3.0f;
    auto* money = go->AddComponent<game::MoneyCollector>();
    money->SetCollector(p.collector);
    return money;
  }

  // A bundle of `kind` hovering (no gravity) at `at`.
  static Bundle MakeBundle(const glm::vec3& at,
                           game::ECollectableItemType kind = game::ECollectableItemType::Money) {
    Bundle b;
    b.go = carry_test::MakeGood(kind, "Bundle");
    b.go->transform()->SetPosition(at);
    b.item = b.go->GetComponent<game::CollectableItem>();
    b.body = b.go->AddComponent<engine::Rigidbody>();
    // Without gravity the bundle stays where it was placed, so a later movement or height change
    // comes from the pull alone.
    b.body->useGravity = false;
    b.solid = b.go->AddComponent<engine::BoxCollider>();
    b.solid->size = glm::vec3(0.2f);
    // Two colliders with different fates: a pull switches the solid box off but must leave this
    // trigger on.
    b.trigger = b.go->AddComponent<engine::SphereCollider>();
    b.trigger->isTrigger = true;
    b.trigger->radius = 0.3f;
    return b;
  }

  glm::vec3 PlayerAt() const { return player.go->transform()->position(); }

  game::GoldManager* gold = nullptr;
  carry_test::PlayerRig player;
  game::MoneyCollector* pickUp = nullptr;
};

TEST_F(MoneyCollectorTest, ABundleIsPulledInShrinkingAndCashedOnce) {
  EXPECT_EQ(pickUp->GetCollector(), player.collector);
  // About 2.51 from the player: inside the volume's radius of 3, yet outside the 1.0 at which a
  // bundle is cashed at once, so a real flight takes place.
  Bundle b = MakeBundle(PlayerAt() + glm::vec3(2.5f, 0.2f, 0.0f));
  engine::Ref<engine::GameObject> ref(b.go);
  Frames(1);
  EXPECT_TRUE(b.body->isKinematic);
  EXPECT_FALSE(b.solid->enabled());
  EXPECT_TRUE(b.trigger->enabled());
  nlohmann::ordered_json line;
  game::AppendEconomyState(line);
  EXPECT_EQ(line["money"].size(), 1u) << "a bundle being pulled is still in the world";

  float lastDistance = 1e9f;
  // Start values above anything possible, so the first comparison passes; the bundle begins at
  // scale 1.
  float lastScale = 2.0f;
  int frames = 1;
  // The reference turns false once the bundle is destroyed; the limit of 60 ends the loop if that
  // never happens.
  while (ref && frames < 60) {
    const float d = glm::distance(ref->transform()->position(), PlayerAt());
    EXPECT_LT(d, lastDistance);
    EXPECT_LT(ref->transform()->localScale().x, lastScale);
    lastDistance = d;
    lastScale = ref->transform()->localScale().x;
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(ref) << "cashed and destroyed";
  EXPECT_LT(frames, 31) << "inside 1.0 before the 0.5 s are up";
  EXPECT_EQ(gold->NowMoney(), 10);
  // Another half second shows that no late payment follows from the finished flight.
  Frames(30);
  EXPECT_EQ(gold->NowMoney(), 10);
  line = {};
  game::AppendEconomyState(line);
  EXPECT_EQ(line["gold"], 10);
  EXPECT_TRUE(line["money"].empty());
}

TEST_F(MoneyCollectorTest, ABundleAlreadyCloseOrWithNoFlightTimeIsCashedInTheSameFrame) {
  struct Case {
    const char* what;
    glm::vec3 offset;
    float jumpTime;
  };
  // The first bundle is about 0.63 away and needs no flight. The second is 2.5 away, but a flight
  // of no length is over in the frame it starts.
  const std::vector<Case> cases{{"within 1.0", {0.6f, 0.2f, 0.0f}, 0.5f},
                                {"jump time 0", {2.5f, 0.2f, 0.0f}, 0.0f}};
  int expected = 0;
  for (const Case& k : cases) {
    player.collector->pickMoneyTweenData.jumpTime = k.jumpTime;
    Bundle b = MakeBundle(PlayerAt() + k.offset);
    engine::Ref<engine::GameObject> ref(b.go);
    Frames(1);
    // Both cases share one counter, so the expected gold adds up: 10, then 20.
    expected += 10;
    EXPECT_EQ(gold->NowMoney(), expected) << k.what;
    EXPECT_FALSE(ref) << k.what;
  }
}

TEST_F(MoneyCollectorTest, ABundleOfferedTwiceOrSeenByTwoPickUpsPaysOnce) {
  // At 40 units the sphere of radius 3 cannot touch it, so the two direct calls below are its sole
  // source of payment.
  Bundle b = MakeBundle(glm::vec3(40.0f, 0.2f, 0.0f));  // out of reach
  Frames(1);
  b.item->OnMoneyCollected();
  b.item->OnMoneyCollected();
  EXPECT_EQ(gold->NowMoney(), 10);

  AddPickUp(player);  // a second volume pulls the same bundle too
  Bundle c = MakeBundle(PlayerAt() + glm::vec3(2.0f, 0.2f, 0.0f));
  engine::Ref<engine::GameObject> ref(c.go);
  Frames(40);
  EXPECT_FALSE(ref);
  // One payment of 10 for the first bundle and one for the second, although two volumes saw the
  // latter.
  EXPECT_EQ(gold->NowMoney(), 20);
}

TEST_F(MoneyCollectorTest, ABundleThatNeverGetsCloseIsCashedWhenTheFlightTimeIsUp) {
  // Rising toward this point keeps the bundle more than 1.0 from the player, which leaves the
  // elapsed time as the one way to finish.
  player.collector->pickMoneyOffset = glm::vec3(0.0f, 10.0f, 0.0f);  // aimed high above the player
  Bundle b = MakeBundle(PlayerAt() + glm::vec3(2.5f, 0.2f, 0.0f));
  engine::Ref<engine::GameObject> ref(b.go);
  Frames(1);  // the pick-up sees it
  int frames = 0;
  while (gold->NowMoney() == 0 && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // 0.5 s
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(MoneyCollectorTest, OtherGoodsAreLeftAlone) {
  // Same spot as the money bundle that gets pulled in, so the kind of goods is the only
  // difference.
  Bundle part =
      MakeBundle(PlayerAt() + glm::vec3(2.5f, 0.2f, 0.0f), game::ECollectableItemType::Parts);
  Frames(20);
  EXPECT_FALSE(part.body->isKinematic);
  EXPECT_TRUE(part.solid->enabled());
  EXPECT_EQ(part.go->transform()->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(part.item->IsCollected());
  EXPECT_EQ(gold->NowMoney(), 0);
}

TEST_F(MoneyCollectorTest, CashedBundlesFlyToTheCounterWhenFlyingMoneyIsOn) {
  gold->useFlyMoney = true;
  engine::GameObject* iconGo = engine::GameObject::Create("Icon");
  iconGo->SetActive(false);
  // Just the icon is assigned; the mid and end points stay unset, and the flight must still finish
  // and pay.
  gold->startTransform = iconGo->transform();
  gold->flyToMidTime = 0.1f;
  gold->flyToEndTime = 0.2f;
  MakeBundle(PlayerAt() + glm::vec3(0.5f, 0.2f, 0.0f));
  Frames(1);
  EXPECT_EQ(gold->NowMoney(), 0);
  EXPECT_EQ(gold->FlyingCount(), 1);
  // The legs take 6 and 12 frames, so 30 leaves ample room for the landing.
  Frames(30);
  EXPECT_EQ(gold->NowMoney(), 10);
}

}  // namespace
