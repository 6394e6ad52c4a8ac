#pragma once
// One line at the top of the screen, over everything, for the developer running the game: a
// level file that failed to reload says so here (and in the log) while the level plays on. The
// line lives on a persistent canvas of its own, so level changes do not take it away; an empty
// line hides it. State lines carry it as "devNotice" while it shows.
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Shows `line` (empty: hides the notice). Makes the canvas on first use. O(1) after that.
void ShowDevNotice(const std::string& line);
// The line shown now, empty when none. O(1).
std::string DevNotice();
// Adds "devNotice" to a state line while a notice shows. O(1).
void AppendDevNoticeState(nlohmann::ordered_json& line);

}  // namespace game
