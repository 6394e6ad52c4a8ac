// `idle-factory autoplay`: a bot plays the game through the pointer and reports on it.
#include <cstdio>

#include "app/autoplay/bot_run.h"
#include "app/autoplay/sweep.h"
#include "app/commands.h"
#include "app/run_arguments.h"
#include "engine/base/one_line.h"

namespace app {

// Binds each option to storage that the parser fills later; the callback then picks between a
// sweep and a single run. `result` is captured by reference and must outlive the parse.
void AddAutoplayCommand(CLI::App& root, CommandResult& result) {
  // Static because the parser writes into it, and the callback reads it, after this function has
  // returned.
  static autoplay::BotOptions o;
  CLI::App* cmd =
      root.add_subcommand("autoplay", "a bot plays the game headless and reports on it");
  auto* level = AddTextOption(cmd, "--level", o.level, "stop once the level with this ID is won");
  // Exclusion works both ways in CLI11, so naming it here is enough to refuse the pair in either
  // order.
  auto* all = cmd->add_flag("--all", o.all, "play every level once (the default stops after the first win)")
                  ->excludes(level);
  auto* minutes = AddSecondsOption(cmd, "--minutes", o.minutes,
                                   "simulated minutes at most (default 60, with --all 180)");
  auto* hours = AddSecondsOption(cmd, "--hours", o.hours,
                                 "soak: keep playing this many simulated hours, levels wrap");
  auto* seed = AddSeedOption(cmd, o.seed);
  auto* dataDir = AddTextOption(cmd, "--data-dir", o.dataDir, "persistent data folder (made when missing)");
  AddTextOption(cmd, "--report", o.report, "write the report (JSON) to FILE");
  AddTextOption(cmd, "--plot", o.plot, "write the plot to FILE (PATH.svg and PATH.png)");
  static autoplay::SweepOptions sweep;
  // The option is kept so that those below can be tied to it: some need it, others exclude it.
  auto* sweepFile = AddTextOption(cmd, "--sweep", sweep.file,
                                  "play the variants of a sweep FILE on its seeds, in parallel, and "
                                  "compare them (table, --report JSON, --plot)");
  // Zero and negative counts are refused while parsing, as is --jobs without --sweep; leaving it
  // out keeps the default in SweepOptions.
  cmd->add_option("--jobs", sweep.jobs, "with --sweep: runs at once (default: one a core)")
      ->check(CLI::PositiveNumber)
      ->needs(sweepFile);
  AddTextOption(cmd, "--sweep-dir", sweep.workDir, "with --sweep: keep the variants and every run's report in DIR")
      ->needs(sweepFile);
  auto* state = AddTextOption(cmd, "--state", o.state, "write a JSON line of the world every simulated second");
  auto* startLevel = AddWholeNumberOption(cmd, "--start-level", o.start.level, 1, "a level ID",
                                          "start from a fresh save at this level (an empty data folder)");
  auto* startGold = AddWholeNumberOption(cmd, "--start-gold", o.start.gold, 0, "a whole number of gold",
                                         "start from a fresh save holding this much gold (an empty data folder)");
  // The sweep file gives the seeds, levels and minutes; each run has its own data folder.
  for (CLI::Option* own : {level, all, minutes, hours, seed, dataDir, state, startLevel, startGold})
    sweepFile->excludes(own);
  AddTextOption(cmd, "--assets", o.assets, "assets folder (default: the source tree's)");
  // A test hook, left out of the help: break one invariant on purpose and see the run stop.
  static std::string plant;
  // The empty group name is what hides an option from CLI11's help.
  cmd->add_option("--plant", plant)->group("");
  // Runs once the command's arguments are parsed, so the values read here are final.
  cmd->callback([&result] {
    if (!plant.empty()) {
      // The name is resolved before anything starts, so an unknown one ends with exit code 2 and
      // no run.
      auto fault = autoplay::FaultNamed(plant);
      if (!fault) {
        std::fprintf(stderr, "idle-factory: --plant: unknown fault \"%s\"\n",
                     engine::OneLine(plant).c_str());
        result.exitCode = 2;
        return;
      }
      o.fault = *fault;
    }
    if (!sweep.file.empty()) {
      // --report, --plot and --assets serve both modes but are bound to the bot's options, so a
      // sweep gets them copied over. For example, --sweep with --report out.json leaves the path
      // in o.report until this line.
      sweep.report = o.report;
      sweep.plot = o.plot;
      sweep.assets = o.assets;
      result.exitCode = autoplay::RunSweep(sweep);
      return;
    }
    // Reached only without --sweep; the bot's return value becomes the exit code unchanged.
    result.exitCode = autoplay::RunBot(o);
  });
}

}  // namespace app
