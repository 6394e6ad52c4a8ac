#pragma once
// Each sub-command of `idle-factory` lives in its own file and adds itself to the parser here.
// A command's callback sets the exit code through `CommandResult` (0 done, 1 failure while
// running, 2 bad arguments or bad input files) and prints its one error line itself.
#include <CLI/CLI.hpp>

namespace app {

struct CommandResult {
  int exitCode = 0;
};

// The game without a sub-command: the window, or headless when there is none.
int RunDefault(CommandResult& result);
// Adds `run` (headless game) and `play` (window) to the parser.
void AddRunCommands(CLI::App& root, CommandResult& result);
// Adds `tables build` and `tables dump`.
void AddTablesCommands(CLI::App& root, CommandResult& result);
// Adds `nav bake`.
void AddNavCommands(CLI::App& root, CommandResult& result);
// Adds `save dump`.
void AddSaveCommands(CLI::App& root, CommandResult& result);
// Adds `autoplay` (the bot, its report and the soak).
void AddAutoplayCommand(CLI::App& root, CommandResult& result);

}  // namespace app
