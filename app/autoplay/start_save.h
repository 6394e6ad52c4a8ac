#pragma once
// A run that starts further on: a fresh save at a given level with a given amount of gold, as a
// player who got there would have, written into an empty data folder before the game starts.
// The conservation check plays each level this way, rich enough to make every purchase.
#include <cstdint>
#include <string>

namespace app::autoplay {

struct StartSave {
  std::uint64_t level = 0;  // the level's ID; 0: the game's own start
  std::uint64_t gold = 0;
};

// Writes both save copies with `start`; a data folder that holds a save already, or a level the
// level table does not know, is refused with one line (exit code 2) and nothing is written.
// Returns the exit code (0: written). Costs one key derivation. Main thread, before the game
// loads its first scene.
int WriteStartSave(const StartSave& start, const std::string& dataDir);

}  // namespace app::autoplay
