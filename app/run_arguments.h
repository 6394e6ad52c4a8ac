#pragma once
// Checks of the options of `run` and `play` that CLI11 cannot word well: whole numbers,
// finite seconds, options that exclude each other, the screen's size, the scene and the data
// folder. Each fault is one line naming the option and what it allows.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "app/run_options.h"

namespace app {

// The sides --screen accepts, in pixels.
constexpr int kMinScreenSide = 16, kMaxScreenSide = 8192;

// Adds a whole-number option that is at least `min`; anything else (a sign, a fraction, text,
// more than 64 bits) is refused with "NAME: expected WHAT, got "TEXT"".
CLI::Option* AddWholeNumberOption(CLI::App* cmd, const std::string& name, std::uint64_t& target,
                                  std::uint64_t min, const std::string& what,
                                  const std::string& help);
// Adds a seconds option: a finite number above 0, at most a billion.
CLI::Option* AddSecondsOption(CLI::App* cmd, const std::string& name, double& target,
                              const std::string& help);

// Checks what parsing alone cannot: --frames with --seconds, the --screen size, that --scene
// names an existing scene (listing those that exist when not), and that --data-dir is a
// writable folder (made when missing). Returns 0, or 2 after its one error line. Cheap: a few
// file-system calls; run before any window opens.
int CheckRunArguments(const RunOptions& options);

// The scene names in the assets' scene folder, sorted, joined with ", ".
std::string ExistingSceneNames();

}  // namespace app
