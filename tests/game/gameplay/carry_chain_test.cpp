// The road of goods on the first level, driven only by a finger: the carry-loop pointer script
// walks the player to the parts machines, the package machine, the truck and the money.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/pointer.h"
#include "engine/input/pointer_script.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/economy/gold_manager.h"
#include "support/runtime_fixture.h"

namespace {

class CarryChainTest : public testing_support::RuntimeTest {};

}  // namespace

TEST_F(CarryChainTest, TheCarryLoopScriptTurnsPartsIntoGoldInWholeBundles) {
  game::RegisterGameComponents();
  auto& rt = engine::Runtime::Instance();
  auto loaded = rt.scenes().LoadScene(IF_SOURCE_DIR "/assets/scenes/Level1.json");
  ASSERT_TRUE(loaded) << loaded.error();
  auto script = engine::LoadPointerScript(IF_SOURCE_DIR "/assets/scripts/carry_loop.json");
  ASSERT_TRUE(script) << script.error();
  rt.GetService<engine::Pointer>().PlayScript(std::move(*script));

  game::GoldManager* gold = game::GameManager::Instance()->GetGoldManager();
  ASSERT_NE(gold, nullptr);
  const int cash = gold->CashValue();
  ASSERT_GT(cash, 0);
  int last = gold->NowMoney();
  EXPECT_EQ(last, 0);
  int rises = 0;
  for (int frame = 0; frame < 60 * 95; ++frame) {
    rt.Step();
    int now = gold->NowMoney();
    if (now != last) {
      EXPECT_GT(now, last) << "frame " << frame;
      EXPECT_EQ((now - last) % cash, 0) << "frame " << frame;
      ++rises;
      last = now;
    }
  }
  // Both rounds of the loop delivered: at least the first hundred within about 90 seconds.
  EXPECT_GE(last, 100);
  EXPECT_GE(rises, 10);
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty()) << log.Messages(engine::LogType::Error).front();
}
