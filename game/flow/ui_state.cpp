/*
 * Writes the buttons on screen into a JSON line, one entry per button reported by the UI system.
 * The array is built on the side and moved into the line at the end, so the key is present, with
 * an empty array, even when there is no UI system.
 */
#include "game/flow/ui_state.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

nlohmann::ordered_json LabelOf(const engine::Button& button) {
  for (const engine::Text* text : button.gameObject()->GetComponentsInChildren<engine::Text>())
    if (text->enabled()) return text->text;
  // Converts to JSON null, so the entry keeps its label key.
  return nullptr;
}

}  // namespace

void AppendUiState(nlohmann::ordered_json& line) {
  nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
  if (const auto* ui = engine::Runtime::Instance().FindService<engine::UiSystem>()) {
    for (const engine::Button* button : ui->ButtonsOnScreen()) {
      // Needs a RectTransform on the button's own object.
      const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
      nlohmann::ordered_json entry;
      entry["name"] = button->gameObject()->name();
      entry["rect"] = {r.x, r.y, r.width, r.height};
      entry["interactable"] = button->IsInteractable();
      entry["label"] = LabelOf(*button);
      buttons.push_back(std::move(entry));
    }
  }
  line["buttons"] = std::move(buttons);
}

}  // namespace game
