// The machines of a state line: a side without an area has no counters in the line.
#include "game/gameplay/production/production_state.h"

#include <gtest/gtest.h>

#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/truck_producer.h"
#include "production_fixture.h"

namespace {

using game::ECollectableItemType;
using game::ProducerData;
using testing_support::MakeArea;
using testing_support::MakeGood;
using testing_support::MakeTemplate;

// Gives a press only an output area and a truck only an input area, lets each hold one good, then
// writes both into a state line with AppendProductionState. The absent area must appear as null,
// and its two counters must be left out altogether instead of being written as zero.
class ProductionStateTest : public production_test::ProductionTest {};

TEST_F(ProductionStateTest, ASideWithoutAnAreaLeavesItsCountersOut) {
  engine::GameObject* parts = engine::GameObject::Create("Parts");
  auto* press = parts->AddComponent<game::PartsProducer>();
  press->producerDatasList = {ProducerData(0, 0.5f, 100, 4)};
  press->outputArea = MakeArea(parts, "OutputArea", {2, 0, 0}, "OutputArea");
  press->finalPart = MakeTemplate(parts, ECollectableItemType::Parts);

  engine::GameObject* truck = engine::GameObject::Create("Truck");
  auto* lorry = truck->AddComponent<game::TruckProducer>();
  lorry->producerDatasList = {ProducerData(0, 1.0f, 100, 6)};
  lorry->inputArea = MakeArea(truck, "InputArea", {-2, 0, 0}, "InputArea");
  lorry->finalPart = MakeTemplate(truck, ECollectableItemType::Money);
  // At 60 frames a second the 0.5 s interval is 30 frames, so 40 are enough for one part but too
  // few for a second, and the output count is exactly 1.
  Frames(40);  // the press has made a part
  // No frame runs between this and the snapshot, so the box is still waiting and the input reads
  // 1.
  lorry->AcceptInput(MakeGood(ECollectableItemType::Boxes));

  nlohmann::ordered_json line;
  game::AppendProductionState(line);
  ASSERT_EQ(line["producers"].size(), 2u);
  // The indexes rely on producers being listed in the order they were created, press before truck.
  const auto& p = line["producers"][0];
  const auto& t = line["producers"][1];
  EXPECT_EQ(p["type"], "Part");
  EXPECT_TRUE(p["inputArea"].is_null());
  EXPECT_FALSE(p.contains("input"));
  EXPECT_FALSE(p.contains("maxInput"));
  EXPECT_EQ(p["output"], 1);
  EXPECT_EQ(p["maxOutput"], 4);

  EXPECT_EQ(t["type"], "Truck");
  EXPECT_TRUE(t["outputArea"].is_null());
  EXPECT_FALSE(t.contains("output"));
  EXPECT_FALSE(t.contains("maxOutput"));
  EXPECT_EQ(t["input"], 1);
  EXPECT_EQ(t["maxInput"], 6);
}

}  // namespace
