// The game state machine: every transition's debug line, state-change line, analytics report
// and event; the repeat of the current state; None and values outside the enumeration.
#include "game/flow/game_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_level_manager.h"
#include "game/flow/shell_test_base.h"
#include "game/framework/event_manager.h"

namespace {

// Drives the state machine through ChangeState and compares what each call leaves behind: the
// filtered log lines, the recorded event keys and the stored state. SetUp takes the controller
// singleton and subscribes one listener per key, all appending to the same events list. The tests
// clear both the log and that list just before the call they examine, so the exact comparisons
// hold only that call's output.
class GameControllerTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    controller = game::GameController::Instance();
    // The expected events use keys 1 to 5. Listening on 0, 6 and 7 as well makes an event raised
    // under a neighbouring key show up as a mismatch.
    for (int key = 0; key <= 7; ++key)
      BV::EventManager::Instance()->AddListener(key, [this](const BV::IEvent& e) {
        events.push_back(e.GetKey());
        return true;
      });
  }
  // The state machine's own lines and the analytics manager's level and shop lines.
  std::vector<std::string> FlowLines() const {
    return LinesStartingWith(
        {"[Brenvo] GameController", "[Brenvo] 进入关卡", "[Brenvo] 关卡", "[Brenvo] 打开商城"});
  }

  game::GameController* controller = nullptr;
  std::vector<int> events;
};

TEST_F(GameControllerTest, EveryTransitionLogsStoresReportsAndRaisesItsEvent) {
  // Makes the level with index 2 current, which is where "level idx = 2" in the reports comes
  // from. No frame is stepped afterwards, so the scene change this starts does not finish and the
  // state is still None for the first case.
  game::GameLevelManager::Instance()->LoadLevel(3010102);  // INDEX 2
  struct Case {
    game::EGameState state;
    std::vector<std::string> lines;
    int event;
  };
  // The rows form a chain: each CurState is the NextState of the row before. Moving, adding or
  // removing a row also changes the line expected of the row after it.
  const std::vector<Case> cases = {
      {game::EGameState::GamePrepare,
       {"[Brenvo] GameController.GamePrepare()  游戏准备",
        "[Brenvo] GameController.UpdateState()  CurState = None  NextState = GamePrepare"},
       1},
      {game::EGameState::GamePlaying,
       {"[Brenvo] GameController.GamePlaying()  游戏开始",
        "[Brenvo] GameController.UpdateState()  CurState = GamePrepare  NextState = GamePlaying",
        "[Brenvo] 进入关卡!! level idx = 2"},
       2},
      {game::EGameState::GameWin,
       {"[Brenvo] GameController.GameWin()  游戏胜利",
        "[Brenvo] GameController.UpdateState()  CurState = GamePlaying  NextState = GameWin",
        "[Brenvo] 关卡胜利!! level idx = 2 score = 0"},
       3},
      {game::EGameState::GameLose,
       {"[Brenvo] GameController.GameLose()  游戏失败",
        "[Brenvo] GameController.UpdateState()  CurState = GameWin  NextState = GameLose",
        "[Brenvo] 关卡失败!! level idx = 2"},
       4},
      {game::EGameState::Shop,
       {"[Brenvo] GameController.Shop()  游戏商城",
        "[Brenvo] GameController.UpdateState()  CurState = GameLose  NextState = Shop",
        "[Brenvo] 打开商城界面"},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ToString(c.state));
    log.Clear();
    events.clear();
    controller->ChangeState(c.state);
    EXPECT_EQ(FlowLines(), c.lines);
    // Comparing the whole list checks the count too: a second event, or the right one raised
    // twice, fails.
    EXPECT_EQ(events, std::vector<int>{c.event});
    EXPECT_EQ(controller->GameState(), c.state);
  }
  // The loop ends in Shop, which counts as neither playing nor over, although GameWin and GameLose
  // were passed on the way.
  EXPECT_FALSE(controller->IsPlaying());
  EXPECT_FALSE(controller->IsGameOver());
}

TEST_F(GameControllerTest, EnteringTheCurrentStateAgainRepeatsAllButTheStateChangeLine) {
  controller->ChangeState(game::EGameState::GamePlaying);
  // Drops the output of the first entry, which did change the state, so only the repeated call is
  // compared.
  log.Clear();
  events.clear();
  controller->ChangeState(game::EGameState::GamePlaying);
  // No level is current: the report carries index 0.
  EXPECT_EQ(FlowLines(),
            (std::vector<std::string>{"[Brenvo] GameController.GamePlaying()  游戏开始",
                                      "[Brenvo] 进入关卡!! level idx = 0"}));
  EXPECT_EQ(events, std::vector<int>{2});
  EXPECT_TRUE(controller->IsPlaying());
}

TEST_F(GameControllerTest, NoneAndValuesOutsideTheEnumerationChangeNothing) {
  // Starting from GameWin instead of the initial None lets the test tell "nothing changed" from
  // "reset to None".
  controller->ChangeState(game::EGameState::GameWin);
  log.Clear();
  events.clear();
  for (int value : {0, 6, -1, 99}) controller->ChangeState(static_cast<game::EGameState>(value));
  EXPECT_TRUE(FlowLines().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(controller->GameState(), game::EGameState::GameWin);
  EXPECT_TRUE(controller->IsGameOver());
}

}  // namespace
