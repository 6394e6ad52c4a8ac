// `idle-factory autoplay`: a bot plays the game through the pointer and reports on it.
#include <cstdio>

#include "app/autoplay/bot_run.h"
#include "app/commands.h"
#include "app/run_arguments.h"
#include "engine/base/one_line.h"

namespace app {

void AddAutoplayCommand(CLI::App& root, CommandResult& result) {
  static autoplay::BotOptions o;
  CLI::App* cmd =
      root.add_subcommand("autoplay", "a bot plays the game headless and reports on it");
  auto* level = AddTextOption(cmd, "--level", o.level, "stop once the level with this ID is won");
  cmd->add_flag("--all", o.all, "play every level once (the default stops after the first win)")
      ->excludes(level);
  AddSecondsOption(cmd, "--minutes", o.minutes,
                   "simulated minutes at most (default 60, with --all 180)");
  AddSecondsOption(cmd, "--hours", o.hours,
                   "soak: keep playing this many simulated hours, levels wrap");
  AddSeedOption(cmd, o.seed);
  AddTextOption(cmd, "--data-dir", o.dataDir, "persistent data folder (made when missing)");
  AddTextOption(cmd, "--report", o.report, "write the report (JSON) to FILE");
  AddTextOption(cmd, "--plot", o.plot, "write the plot (SVG) to FILE");
  AddTextOption(cmd, "--state", o.state, "write a JSON line of the world every simulated second");
  AddTextOption(cmd, "--assets", o.assets, "assets folder (default: the source tree's)");
  // A test hook, left out of the help: break one invariant on purpose and see the run stop.
  static std::string plant;
  cmd->add_option("--plant", plant)->group("");
  cmd->callback([&result] {
    if (!plant.empty()) {
      auto fault = autoplay::FaultNamed(plant);
      if (!fault) {
        std::fprintf(stderr, "idle-factory: --plant: unknown fault \"%s\"\n",
                     engine::OneLine(plant).c_str());
        result.exitCode = 2;
        return;
      }
      o.fault = *fault;
    }
    result.exitCode = autoplay::RunBot(o);
  });
}

}  // namespace app
