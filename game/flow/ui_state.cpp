/*
 * Describes the buttons and toggles on screen as JSON: AppendUiState gets both lists from the UI
 * system, and WidgetEntry builds the fields they share, with LabelOf supplying the text.
 */
#include "game/flow/ui_state.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

nlohmann::ordered_json LabelOf(const engine::Selectable& widget) {
  for (const engine::Text* text : widget.gameObject()->GetComponentsInChildren<engine::Text>())
    if (text->enabled()) return text->text;
  // Becomes JSON null, which keeps a widget without an enabled text apart from one whose text is
  // empty.
  return nullptr;
}

// The fields a button and a toggle share: name, rect, interactable (a press at the rect's
// centre reaches the widget and it acts on it), label.
nlohmann::ordered_json WidgetEntry(const engine::UiSystem& ui, const engine::Selectable& widget) {
  const engine::Rect r = widget.GetComponent<engine::RectTransform>()->ScreenRect();
  nlohmann::ordered_json entry;
  entry["name"] = widget.gameObject()->name();
  entry["rect"] = {r.x, r.y, r.width, r.height};
  // Asks about the middle of the rect: x 100 with width 40 gives a press at x 120.
  entry["interactable"] =
      ui.TakesPressAt(widget, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  entry["label"] = LabelOf(widget);
  return entry;
}

}  // namespace

void AppendUiState(nlohmann::ordered_json& line) {
  // Made as arrays up front, so that without a UI system or widgets the line still gets [] and not
  // null.
  nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
  nlohmann::ordered_json toggles = nlohmann::ordered_json::array();
  if (const auto* ui = engine::Runtime::Instance().FindService<engine::UiSystem>()) {
    for (const engine::Button* button : ui->ButtonsOnScreen())
      buttons.push_back(WidgetEntry(*ui, *button));
    for (const engine::Toggle* toggle : ui->TogglesOnScreen()) {
      nlohmann::ordered_json entry = WidgetEntry(*ui, *toggle);
      entry["isOn"] = toggle->isOn();
      toggles.push_back(std::move(entry));
    }
  }
  line["buttons"] = std::move(buttons);
  line["toggles"] = std::move(toggles);
}

}  // namespace game
