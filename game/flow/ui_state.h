#pragma once
// The screen UI's part of a state line (headless runs): the buttons a pointer script can press.
#include <nlohmann/json.hpp>

namespace game {

// Adds "buttons" [{name, rect [x, y, width, height] in screen pixels (origin bottom left),
// interactable, label}] for every active button on screen; label is the text of the first
// active label at or below the button, or null. O(UI objects).
void AppendUiState(nlohmann::ordered_json& line);

}  // namespace game
