// The money of a state line: a thrown bundle is reported from the frame it lands, not while it
// is still in the air.
#include "game/gameplay/economy/economy_state.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/gameplay/carry/carry_scene.h"
#include "game/gameplay/production/money_rotate.h"
#include "support/runtime_fixture.h"

namespace {

// Checks which money bundles the state line lists while they fall, lie or are held. SetUp lays a
// floor tagged Floor whose top face is at height 0, since its centre is at -0.5 and it is 1 thick.
// The tests place bundles above it, step frames and count the entries AppendEconomyState writes,
// comparing that count with the landing flag or with a fixed number.
class EconomyStateTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetTag("Floor");
    floor->transform()->SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<engine::BoxCollider>()->size = glm::vec3(40.0f, 1.0f, 40.0f);
  }
  // Builds a fresh line on each call, so the result is the count at that moment and nothing
  // carries over between frames.
  static std::size_t ReportedBundles() {
    nlohmann::ordered_json line;
    game::AppendEconomyState(line);
    return line["money"].size();
  }
};

TEST_F(EconomyStateTest, AThrownBundleIsReportedFromTheFrameItLands) {
  // Thrown up as a truck throws it.
  engine::GameObject* bundle = carry_test::MakeGood(game::ECollectableItemType::Money, "Bundle");
  bundle->transform()->SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
  bundle->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.3f);
  bundle->AddComponent<engine::Rigidbody>()->velocity = glm::vec3(1.0f, 4.0f, 0.0f);
  auto* landing = bundle->AddComponent<game::MoneyRotate>();

  int inAir = 0, landed = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Frames(1);
    // Compared after every single frame, so a report that comes one frame early or late fails
    // here.
    EXPECT_EQ(ReportedBundles(), landing->hasCollidedWithGround ? 1u : 0u) << "frame " << frame;
    ++(landing->hasCollidedWithGround ? landed : inAir);
  }
  EXPECT_GT(inAir, 30) << "the throw takes most of a second";
  EXPECT_GT(landed, 0) << "the bundle never landed";
}

TEST_F(EconomyStateTest, ABundleWithoutAFallingBodyIsReportedWhereItLies) {
  engine::GameObject* loose = carry_test::MakeGood(game::ECollectableItemType::Money, "Loose");
  loose->transform()->SetPosition(glm::vec3(3.0f, 0.2f, -1.0f));
  engine::GameObject* caught = carry_test::MakeGood(game::ECollectableItemType::Money, "Caught");
  caught->transform()->SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
  // This bundle hangs at height 3, but a kinematic body does not fall, so it counts along with the
  // loose one.
  auto* body = caught->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;  // what a pick-up does to the bundle it pulls in mid-air
  Frames(1);
  EXPECT_EQ(ReportedBundles(), 2u);
}

}  // namespace
