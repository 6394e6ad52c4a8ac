#pragma once
// A balance sweep (`autoplay --sweep FILE`): the sweep file's variants of the level data, each
// played by the bot on every seed, one process a run, up to `jobs` at once, then one comparison
// (a table on standard output, a JSON report, a plot). The file and every variant's levels are
// checked by tools/scenes/sweep_variants.py before the first run starts; a bad file exits 2.
#include <cstddef>
#include <string>

namespace app::autoplay {

struct SweepOptions {
  std::string file;       // the sweep file
  std::size_t jobs = 0;   // runs at once; 0: one a core
  std::string report;     // the comparison JSON
  std::string plot;       // the plot (PATH.svg and PATH.png)
  std::string workDir;    // where the variants and the runs' reports go; empty: a temporary folder
  std::string assets;     // the assets the variants start from; empty: the source tree's
};

// Runs the sweep; the exit code (0 done, 1 a run failed, 2 a bad sweep file or argument).
// Progress and the time still to go go to standard error.
int RunSweep(const SweepOptions& options);

}  // namespace app::autoplay
