#pragma once
// The level's goal and its progress bar under the gold counter: the goal is every unlock area
// of the loaded level done. It is read from the level scene as it stands when the UI starts
// (each unlock area, shown or still hidden behind another), so every level has one without
// data of its own. Once the last area is done, and after `winDelay` seconds of play for its
// effects to be seen, the game enters GameWin as the win button does. A level without unlock
// areas has no goal: the bar stays hidden and nothing wins by itself.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class UnlockArea;

class UILevelGoal : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_bar;  // the bar's root, hidden without a goal
  engine::Ref<engine::Image> m_fill;      // a Filled image: done / total
  engine::Ref<engine::Text> m_label;      // "done/total"
  float winDelay = 1.5f;                  // seconds of play from the last unlock to the win

  // Areas done and in all. O(1).
  std::int32_t Done() const { return done_; }
  std::int32_t Total() const { return static_cast<std::int32_t>(areas_.size()); }
  // True once every area of a level that has some is done. O(1).
  bool Reached() const { return Total() > 0 && done_ == Total(); }

  // Finds the level's unlock areas and listens to their completion; shows the bar.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  // Adds "goal" {done, total, reached} of the goal on screen, or null without one. O(objects).
  static void AppendState(nlohmann::ordered_json& line);

  template <class F>
  static void Describe(F& f) {
    f.Field("m_bar", &UILevelGoal::m_bar)
        .Field("m_fill", &UILevelGoal::m_fill)
        .Field("m_label", &UILevelGoal::m_label)
        .Field("winDelay", &UILevelGoal::winDelay);
  }

 private:
  void AreaDone();
  void Refresh();

  std::vector<engine::Ref<UnlockArea>> areas_;
  std::int32_t done_ = 0;
  bool winStarted_ = false;
};

}  // namespace game
