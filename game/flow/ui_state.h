#pragma once
// The screen UI's part of a state line (headless runs): the buttons and toggles a pointer script
// can press.
#include <nlohmann/json.hpp>

namespace game {

// Adds "buttons" [{name, rect [x, y, width, height] in screen pixels (origin bottom left),
// interactable, label}] for every active button on screen, and "toggles" [the same plus isOn]
// for every active toggle; label is the text of the first active label at or below the widget,
// or null; interactable is true only when a press at the rect's centre would act on the widget
// (false for a switched-off widget and for one under another widget's graphic, such as the
// shop's dimming layer or the loading screen). O(UI objects) per widget.
void AppendUiState(nlohmann::ordered_json& line);

}  // namespace game
