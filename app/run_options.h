#pragma once
// Options shared by the headless run and the window.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

// The start-up scene: without --scene the game starts the way a player starts it.
constexpr const char* kDefaultScene = "StartGame";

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
  bool fixedStep = false;  // play: advance 1/60 s a frame, as headless runs do
  // play: also write a picture at each of these frames, to `screenshot` with "{frame}" replaced
  std::vector<std::uint64_t> screenshotAt;
  bool quiet = false;
  bool dev = false;
  // Reload the level in place when its data, scene or table files change (also with --dev).
  bool watch = false;
  // play: the world drawn at this part of the window's size and stretched over it; labels and
  // the UI stay at full size (--render-scale F)
  float renderScale = 1.0f;
  // play: the scale chosen frame by frame from the frame times instead (--render-scale auto;
  // AdaptiveScale), in a window that takes no pictures and runs on the wall clock
  bool adaptiveScale = false;
};

// Applies the options every run shares (log, assets, data folder, screen size with the given
// default, seed); returns 0 or the exit code of a bad option after its error line.
int ApplyCommonOptions(const RunOptions& options, int defaultWidth, int defaultHeight);
// One state line of the world at the current frame (see the design's command line). O(world).
nlohmann::ordered_json StateLine();

// The effects heard between two state lines: a run sampling every K frames still lists every
// effect once, in the first line after it started ("sounds"; with K = 1, that frame's).
class SoundsSinceLastLine {
 public:
  // Takes the effects of the frame just stepped. O(effects of the frame).
  void AfterFrame();
  // Puts them into `line` as "sounds" and starts a new list. O(effects).
  void Into(nlohmann::ordered_json& line);

 private:
  std::vector<std::string> heard_;
};

// At the end of a run: tells the failures' repeat counts; 1 when a failure still stands (the
// last save failed, a level did not load), else 0.
int RunOutcome();
// Writes "idle-factory: <line>" to standard error and returns `code`.
int Fail(int code, const std::string& line);

// Runs the game headless; returns the exit code (0 done, 1 failure, 2 bad input).
int RunHeadless(const RunOptions& options);
// Runs the game in a window; exit code 2 with one line when there is no display or no window
// support in this build.
int RunWindowed(const RunOptions& options);

}  // namespace app
