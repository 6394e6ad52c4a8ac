/*
 * Counts finished unlock areas and turns the last one into a win. Start gathers the areas and
 * counts those already unlocked; the others report through AreaDone, which raises the count,
 * redraws the bar and starts the delayed win once all are done.
 */
#include "game/ui/ui_level_goal.h"

#include <fmt/format.h>

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "game/flow/game_controller.h"
#include "game/gameplay/economy/unlock_area.h"

namespace game {
namespace {

// Waits `delay` seconds, then for play (a shop or a pause in between waits), then wins.
engine::Routine WinAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  // With no controller the wait ends at once instead of holding the coroutine forever.
  co_await engine::WaitUntil([] {
    const GameController* controller = GameController::Existing();
    return !controller || controller->IsPlaying();
  });
  GameController::ChangeStateIfRunning(EGameState::GameWin);
}

}  // namespace

void UILevelGoal::Start() {
  engine::Ref<UILevelGoal> self(this);
  for (UnlockArea* area : engine::FindObjectsOfType<UnlockArea>(true)) {
    areas_.emplace_back(area);
    // Counted here and given no listener, so an area adds to the count once.
    if (area->IsUnlocked()) {
      ++done_;
      continue;
    }
    // The listener holds a Ref, not `this`, and does nothing once the goal is gone.
    area->onUnlocked.AddListener([self] {
      if (UILevelGoal* goal = self.Get()) goal->AreaDone();
    });
  }
  Refresh();
}

void UILevelGoal::AreaDone() {
  ++done_;
  Refresh();
  // winStarted_ keeps a further call from starting a second win.
  if (!Reached() || winStarted_) return;
  winStarted_ = true;
  StartCoroutine(WinAfter(winDelay));
}

void UILevelGoal::Refresh() {
  if (engine::GameObject* bar = m_bar.Get()) bar->SetActive(Total() > 0);
  // Guards the division below; 3 of 4 areas fill 0.75 and read "3/4".
  if (Total() == 0) return;
  if (engine::Image* fill = m_fill.Get())
    fill->fillAmount = static_cast<float>(done_) / static_cast<float>(Total());
  if (engine::Text* label = m_label.Get()) label->text = fmt::format("{}/{}", done_, Total());
}

void UILevelGoal::AppendState(nlohmann::ordered_json& line) {
  const UILevelGoal* goal = engine::FindObjectOfType<UILevelGoal>();
  if (!goal || goal->Total() == 0) {
    line["goal"] = nullptr;
    return;
  }
  line["goal"] = {{"done", goal->Done()}, {"total", goal->Total()}, {"reached", goal->Reached()}};
}

}  // namespace game
