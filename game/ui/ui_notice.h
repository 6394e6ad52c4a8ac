#pragma once
// The notice line at the top of the screen (game/framework/game_notice.h): a small overlay of
// its own, made in code at start-up and kept for the whole run, so it shows even when no level
// or UI scene could be loaded.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class UINotice : public engine::Component {
 public:
  engine::Ref<engine::Image> m_bar;   // the dark strip behind the line, shown with it
  engine::Ref<engine::Text> m_label;  // the line

  // Makes the overlay (once a run) and keeps it across scene loads. A few objects; main thread.
  static void Create();
  // Adds "notice": the line on screen, or null. O(kinds).
  static void AppendState(nlohmann::ordered_json& line);

  // Redraws when the notices changed since the last frame. O(1) otherwise.
  void Update() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("m_bar", &UINotice::m_bar).Field("m_label", &UINotice::m_label);
  }

 private:
  std::uint64_t shownVersion_ = ~std::uint64_t{0};
};

}  // namespace game
