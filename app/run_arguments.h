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
// The same with a largest value too.
CLI::Option* AddWholeNumberOption(CLI::App* cmd, const std::string& name, std::uint64_t& target,
                                  std::uint64_t min, std::uint64_t max, const std::string& what,
                                  const std::string& help);
// The largest seed: the random source is seeded with 32 bits.
constexpr std::uint64_t kMaxSeed = 4294967295u;
// Adds --seed: a whole number from 0 to kMaxSeed.
CLI::Option* AddSeedOption(CLI::App* cmd, std::uint64_t& target);
// Adds an option holding a text (a name, a path) that may not be empty.
CLI::Option* AddTextOption(CLI::App* cmd, const std::string& name, std::string& target,
                           const std::string& help);
// Adds a seconds option: a finite number above 0, at most a billion.
CLI::Option* AddSecondsOption(CLI::App* cmd, const std::string& name, double& target,
                              const std::string& help);

// Checks what parsing alone cannot: --frames with --seconds, the --screen size, that --assets
// holds the tables, that --scene names an existing scene (listing those that exist when not),
// that the --state and --screenshot files can be written, that --data-dir is no file. Makes
// nothing. Returns 0, or 2 after its one error line. Cheap: a few file-system calls; run before
// any window opens.
int CheckRunArguments(const RunOptions& options);
// --assets: a folder with the level table in it (0, or 2 after the line).
int CheckAssets(const std::string& assets);
// --data-dir: missing or a folder (0, or 2 after the line). Makes nothing.
int CheckDataFolder(const std::string& dataDir);
// An output file option: not a folder, in a folder that exists and can be written.
int CheckOutputFile(const std::string& option, const std::string& file);
// Once every input is accepted: makes the data folder when missing and checks that it can be
// written (0, or 2 after the line).
int PrepareDataFolder(const std::string& dataDir);
// The frames of --seconds at 60 a second, at least one.
std::uint64_t FramesOf(double seconds);

// The scene names in the assets' scene folder, sorted, joined with ", ".
std::string ExistingSceneNames();

}  // namespace app
