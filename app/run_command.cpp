// `idle-factory run --headless` and `idle-factory play`.
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/commands.h"
#include "app/run_arguments.h"
#include "app/run_options.h"
#include "app/screen_size.h"

namespace app {
namespace {

// Binds the options to the fields of o by reference; nothing is written until the parse, so o must
// still exist then.
void AddCommonOptions(CLI::App* cmd, RunOptions& o) {
  AddTextOption(cmd, "--scene", o.scene, "scene name from assets/scenes/ or a scene file");
  // The minimum of 1 keeps 0 free to mean that no frame count was given, which CheckRunArguments
  // relies on.
  AddWholeNumberOption(cmd, "--frames", o.frames, 1, "a whole number of frames from 1",
                       "stop after N frames (run: 600 unless --seconds; play: when the window "
                       "closes)");
  AddSecondsOption(cmd, "--seconds", o.seconds, "stop after S seconds of game time");
  AddTextOption(cmd, "--input", o.input, "pointer script (JSON, at most 64 MB) to play");
  AddTextOption(cmd, "--state", o.state, "write JSON lines of the world to FILE");
  // Unlike --frames, this field starts at 1, so leaving the option out samples each frame.
  AddWholeNumberOption(cmd, "--state-every", o.stateEvery, 1, "a whole number of frames from 1",
                       "sample the state every K frames (default 1)");
  AddSeedOption(cmd, o.seed);
  AddTextOption(cmd, "--data-dir", o.dataDir,
                  "persistent data folder, made when missing (default "
                  "$XDG_DATA_HOME/idle-factory or ~/.local/share/idle-factory)");
  AddTextOption(cmd, "--screen", o.screen,
                  "screen size WxH, each side 16 to 8192 (run: 1080x1920; play: 540x960)");
  AddTextOption(cmd, "--assets", o.assets, "assets folder (default: the source tree's)");
  cmd->add_flag("--quiet", o.quiet, "do not print the log");
  cmd->add_flag("--dev", o.dev,
                "tester mode: show the test tools (win, lose, money, debug menu), keep "
                "Debug.log in the working folder and watch the level's files (as --watch)");
  cmd->add_flag("--watch", o.watch,
                "reload the level in place when its data file, scene or table sources change "
                "(also on a script's \"reload\" event or SIGUSR1)");
}

}  // namespace

void AddRunCommands(CLI::App& root, CommandResult& result) {
  // Static because the options and callbacks refer to it when root.parse runs, after this function
  // has returned. For the same reason result must belong to the caller; main keeps it beside root.
  static RunOptions runOptions;
  CLI::App* run = root.add_subcommand("run", "run the game without a window");
  run->add_flag("--headless", runOptions.headless, "no window (the only mode of run)");
  AddCommonOptions(run, runOptions);
  run->callback([&result] { result.exitCode = RunHeadless(runOptions); });

  // A separate set from runOptions, so what is registered for one command never changes the other.
  static RunOptions playOptions;
  CLI::App* play = root.add_subcommand("play", "play the game in a window");
  AddCommonOptions(play, playOptions);
  AddTextOption(play, "--screenshot", playOptions.screenshot, "write a PNG of the last frame");
  play->add_flag("--fixed-step", playOptions.fixedStep,
                 "advance the clock 1/60 s a frame, not by the wall clock (repeatable pictures)");
  play->add_option_function<std::string>(
      "--render-scale",
      [](const std::string& text) {
        // "auto" only sets the flag and leaves renderScale at its default of 1. Any other text
        // must parse as a scale: "0.5" is stored, while "half" throws and ends the parse with the
        // message below.
        playOptions.adaptiveScale = text == "auto";
        if (!playOptions.adaptiveScale && !ParseRenderScale(text, playOptions.renderScale))
          throw CLI::ValidationError(
              "--render-scale",
              "expected auto or a number from 0.25 to 1 such as 0.5, got \"" + text + "\"");
      },
      "draw the world at this part of the window's size (0.25 to 1, default 1) and stretch it; "
      "labels and the UI stay sharp; auto: chosen from the frame times, 0.5 to 1 (1 with "
      "--fixed-step or a screenshot)");
  // The delimiter splits "10,20" into two frames, and the check is applied to each of them, so a 0
  // in the list is refused.
  play->add_option("--screenshot-at", playOptions.screenshotAt,
                   "also write pictures at these frames (--screenshot names them with {frame})")
      ->delimiter(',')
      ->check(CLI::PositiveNumber);
  play->callback([&result] { result.exitCode = RunWindowed(playOptions); });
}

// Runs after a parse that found no subcommand, so no option of play applies and the defaults of
// RunOptions are used. The exit code is both stored and returned.
int RunDefault(CommandResult& result) {
  RunOptions options;
  result.exitCode = RunWindowed(options);
  return result.exitCode;
}

}  // namespace app
