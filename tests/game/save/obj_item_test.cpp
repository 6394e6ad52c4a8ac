/*
 * Checks that an item entry changes its own count and raises one event for each change it makes,
 * carrying the count after the change and the amount asked for. The fixture listens to the add and
 * reduce events and appends what it hears to a vector. Tests compare that vector whole, so a
 * missing, extra or reordered event fails them. The last test covers the saved form.
 */
#include "game/save/obj_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/framework/event_manager.h"
#include "game/framework/game_event.h"

namespace {

using BV::EEventType;

struct Raised {
  EEventType type;
  std::optional<std::int32_t> count;
  std::optional<std::int32_t> amount;
  bool operator==(const Raised&) const = default;
};

// Listens to both item events through the game's event hub.
class ObjItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("S");
    for (EEventType type : {EEventType::Logic_AddItem, EEventType::Logic_ReduceItem}) {
      BV::EventManager::Instance()->AddListener(
          type, BV::EventHandle([this, type](const BV::IEvent& e) {
            // The optionals keep an absent parameter distinct from 0, which matters because 0 is a
            // real count below. The handler captures the fixture by pointer, so it must not run
            // after the fixture is gone.
            raised.push_back({type, e.Param1As<std::int32_t>(), e.Param2As<std::int32_t>()});
            return true;
          }));
    }
  }
  void TearDown() override { engine::Runtime::Reset(); }

  std::vector<Raised> raised;
};

TEST_F(ObjItemTest, AddRaisesTheCountAndAnnouncesTheNewCountAndTheAmount) {
  game::ObjItem item(2010101, 100);
  item.Add(2000);
  EXPECT_EQ(item.count, 2100);
  item.Add(-50);  // no sign check: a negative amount lowers the count
  EXPECT_EQ(item.count, 2050);
  EXPECT_EQ(raised, (std::vector<Raised>{{EEventType::Logic_AddItem, 2100, 2000},
                                         {EEventType::Logic_AddItem, 2050, -50}}));
}

TEST_F(ObjItemTest, ReduceLowersOnlyWhenEnoughIsHeld) {
  game::ObjItem item(2010101, 499);
  item.Reduce(500);
  EXPECT_EQ(item.count, 499);
  EXPECT_TRUE(raised.empty());

  // Writing the field directly raises no event, so the list below holds the reduce alone. Holding
  // exactly the amount is enough: 500 - 500 leaves 0, while 499 was refused above.
  item.count = 500;
  item.Reduce(500);
  EXPECT_EQ(item.count, 0);
  EXPECT_EQ(raised, (std::vector<Raised>{{EEventType::Logic_ReduceItem, 0, 500}}));
}

TEST_F(ObjItemTest, SaveFieldsAreTheIdThenTheCount) {
  game::ObjItem item(7, -3);
  EXPECT_EQ(engine::ToSaveJson(item).dump(), R"({"itemID":7,"count":-3})");
  auto back = engine::FromSaveJson<game::ObjItem>(engine::ToSaveJson(item));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->itemID, 7);
  EXPECT_EQ(back->count, -3);
  EXPECT_TRUE(raised.empty()) << "making and reading an entry announces nothing";
}

}  // namespace
