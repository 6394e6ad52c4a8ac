#pragma once
// Options shared by the headless run and the window.
#include <cstdint>
#include <string>

namespace app {

struct RunOptions {
  bool headless = false;
  std::string scene;
  std::uint64_t frames = 0;
  double seconds = 0.0;
  std::string input;
  std::string state;
  std::uint64_t stateEvery = 1;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string screen;
  std::string assets;
  std::string screenshot;
  bool quiet = false;
  bool dev = false;
};

// Runs the game headless; returns the exit code (0 done, 1 failure, 2 bad input).
int RunHeadless(const RunOptions& options);
// Runs the game in a window (headless with a notice while this build has no window).
int RunWindowed(const RunOptions& options);

}  // namespace app
