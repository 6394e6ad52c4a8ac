#pragma once
// A whole bot run: the game from the start-up scene, headless, played through the pointer.
#include <cstdint>
#include <string>

#include "app/autoplay/fault_plant.h"
#include "app/autoplay/start_save.h"

namespace app::autoplay {

struct BotOptions {
  std::string level;     // stop once this level (its ID) is won; empty: see `all`
  bool all = false;      // play every level once, in order
  double minutes = 0.0;  // simulated minutes at most (0: 60 for one pass, none for a soak)
  double hours = 0.0;    // soak: keep playing this long, levels wrap
  std::uint64_t seed = 1;
  std::string dataDir, report, plot, state, assets;
  Fault fault = Fault::None;  // test hook: an invariant to break on purpose
  StartSave start;            // a fresh save to start from (level 0: the game's own start)
};

// Runs the bot; returns the exit code (0 done, 1 an invariant broke or the run failed, 2 bad
// arguments). Prints the summary on standard output.
int RunBot(const BotOptions& options);

}  // namespace app::autoplay
