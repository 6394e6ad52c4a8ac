#pragma once
// A patch of floor that takes gold while the player stands on it. Each frame of standing it
// moves `minusMoneyPerFrame` gold from the counter into the area, counting the label down; when
// the rest reaches 0 it pushes the player to the area's smaller-z edge and calls
// `upgradeAction` once. Leaving stops the drain; what was paid stays paid. The price lives in
// the PricedArea on the same object (an unlock area or a machine's upgrade).
// While the player is in `labelZone` (a trigger around the area reaching out on the side where
// its labels would show over the player; without one, the area itself) the area's labels
// (price, level) fade to `labelAlphaUnderPlayer` over `labelFadeSeconds`, so they never hide
// the player, and fade back once it leaves.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/world_label.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/text.h"
#include "game/gameplay/production/trigger_call_back.h"

namespace game {

class PricedArea;

class UpgradeArea : public TriggerCallBack {
 public:
  // Editor-set.
  engine::Ref<engine::Text> tMP_Text;
  engine::Ref<engine::TweenAnimation> payTween;
  std::int32_t minusMoneyPerFrame = 10;
  engine::Ref<TriggerCallBack> labelZone;
  // The opacity of the area's labels while the player stands on it (1: they stay as they are),
  // and how long they take to fade there or back.
  float labelAlphaUnderPlayer = 1.0f;
  float labelFadeSeconds = 0.15f;

  // Completion callback, installed by the pair component; called once per completed drain.
  std::function<void()> upgradeAction;

  // The price label. O(1).
  engine::Text* TMP_Text() const { return tMP_Text.Get(); }
  // The gold of the level (0 without a gold manager); the setter goes through the counter. O(1).
  std::int32_t NowMoney() const;
  void SetNowMoney(std::int32_t value);
  // The pair's remaining price (0 without a pair). O(1).
  std::int32_t RestGoldForUnlock() const;
  void SetRestGoldForUnlock(std::int32_t value);
  // True while a drain routine runs. O(1).
  bool IsDraining() const { return drain_.IsRunning(); }

  // Label <- the remaining price in decimal digits. O(digits).
  void RefreshText();
  // Moves a player whose mover still touches the area off it, past its smaller-z edge, and
  // past any other pad that spot would land on (shown ones, and those under what this area
  // opens), so a completed area never leaves the player on a pad. O(pads) at most.
  void PushPlayerOut();
  // True while the area ignores the player because it appeared under the player, or the
  // player was left on it by a completion: it pays again once the player has stepped off and
  // on. O(1).
  bool WaitsForStepOn() const { return waitForStepOn_; }

  // How much of its labels the area draws now (1 whole .. labelAlphaUnderPlayer). O(1).
  float LabelsShown() const { return labelsShown_; }

  // Finds the pair (so its label can be shown before this area's first frame) and the labels.
  void Awake() override;
  // Checks the data, finds the pair and installs the enter and leave callbacks.
  void Start() override;
  // An area shown under the player waits until the player steps off and on again; its labels
  // start faded.
  void OnEnable() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("tMP_Text", &UpgradeArea::tMP_Text)
        .Field("payTween", &UpgradeArea::payTween)
        .Field("minusMoneyPerFrame", &UpgradeArea::minusMoneyPerFrame)
        .Field("labelZone", &UpgradeArea::labelZone)
        .Field("labelAlphaUnderPlayer", &UpgradeArea::labelAlphaUnderPlayer)
        .Field("labelFadeSeconds", &UpgradeArea::labelFadeSeconds);
  }

 private:
  void OnPlayerEnter(engine::Collider* other);
  void OnPlayerExit(engine::Collider* other);
  // The drain: one step a frame until the price is paid or the gold runs out.
  engine::Routine OnAreaEnter();
  void PlayPayTween();
  void RewindPayTween();
  // Starts fading the labels out (the player stepped on) or back in. O(1) now, then O(labels)
  // a frame until the fade ends.
  void FadeLabels(bool underPlayer);
  engine::Routine FadeLabelsTo(float target);
  void ApplyLabelsShown();

  engine::Ref<PricedArea> unlockArea;
  // Whether the player's mover overlaps this area's volume now. O(1).
  bool PlayerOnArea() const;
  // Whether the player's mover overlaps the label zone (the area without one) now. O(1).
  bool PlayerInLabelZone() const;
  // The label zone's enter and leave callbacks fade the labels (the area's own without one).
  void InstallLabelZone();

  engine::RoutineHandle drain_;
  engine::RoutineHandle labelFade_;
  std::vector<engine::Ref<engine::WorldLabel>> labels_;
  float labelsShown_ = 1.0f;
  bool drainStarted_ = false;
  bool waitForStepOn_ = false;
  bool validDrain_ = true;
};

}  // namespace game
