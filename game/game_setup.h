#pragma once
// Start-up of the game as a whole, the one place (with the start-up component, setup_game.h)
// that knows every game folder: its component types and the services every run needs before
// the first scene loads, and the state lines that read all of them.
#include <nlohmann/json.hpp>

namespace game {

// Registers the engine's and the game's component types with the registry. Idempotent.
void RegisterGameComponents();

// The game's part of a headless state line: every field that exists in this build (gold,
// player, producers, ...). Values that do not exist yet are left out, never faked.
void AppendWorldState(nlohmann::ordered_json& line);
// Adds "sounds" (the effects started in this frame, in order) and "music" {name, muted} (null
// without music). O(effects of the frame).
void AppendSoundState(nlohmann::ordered_json& line);

}  // namespace game
