/*
 * Turns the text of command-line options into checked values and answers bad input with a single
 * error line. Work happens in two stages. The Add functions register callbacks that CLI11 runs
 * while parsing; they throw CLI::ValidationError, which main prints before it exits with 2. The
 * Check functions run on the parsed values and return 0, or 2 once Refuse has printed the line. An
 * empty text, zero frames or zero seconds stands for an option that was not given.
 */
#include "app/run_arguments.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "app/screen_size.h"
#include "engine/assets/scene_loader.h"
#include "engine/base/one_line.h"
#include "engine/base/result.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Also keeps FramesOf in range: 1e9 seconds are 6e10 frames, which a double holds exactly and 64
// bits hold easily.
constexpr double kMaxSeconds = 1e9;

std::string Quote(const std::string& text) {
  return "\"" + text + "\"";
}

// The whole text must be consumed: "1.5" stops at the dot and "12x" at the x, so both fail, and a
// number above 64 bits fails through the error code. Leading zeros pass, so "007" gives 7.
bool ParseWholeNumber(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod stops quietly at the first character it cannot use, so "5s" is caught by the end test.
  // It also accepts "inf" and "nan" and turns "1e400" into infinity, which isfinite refuses.
  return end == text.c_str() + text.size() && std::isfinite(out) && out > 0.0 && out <= kMaxSeconds;
}

// Returns the exit code so that a check can print and leave in one statement.
int Refuse(const std::string& line) {
  std::fprintf(stderr, "idle-factory: %s\n", engine::OneLine(line).c_str());
  return 2;
}

int CheckScreen(const std::string& screen) {
  if (screen.empty()) return 0;
  int w = 0, h = 0;
  if (!ParseScreenSize(screen, w, h))
    return Refuse("--screen: expected WIDTHxHEIGHT such as 1080x1920, got " + Quote(screen));
  // Both limits are inclusive: 16x8192 passes, 15x8192 does not.
  if (w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide || h > kMaxScreenSide)
    return Refuse("--screen: each side must be from " + std::to_string(kMinScreenSide) + " to " +
                  std::to_string(kMaxScreenSide) + " pixels, got " + Quote(screen));
  return 0;
}

int CheckScene(const std::string& scene) {
  if (scene.empty()) return 0;
  const fs::path file = engine::SceneLoader::ResolveSceneFile(scene);
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) return 0;
  // A file outside the scene folder means the user gave a path, so the message names that file.
  // Otherwise a scene name was probably mistyped, and the list of names helps more.
  if (file.parent_path() != engine::SceneLoader::SceneDirectory())
    return Refuse("--scene: no scene file " + Quote(file.string()));
  return Refuse("--scene: no scene " + Quote(scene) + "; the scenes are: " + ExistingSceneNames());
}

// A file made and removed in the folder: the one sure test of writing (permission bits alone
// do not tell, for instance for the superuser or on a read-only mount).
// Fails with the system's reason.
engine::Status CanWriteIn(const fs::path& folder) {
  std::string probe = (folder / ".write-test-XXXXXX").string();
  // mkstemp replaces the X's inside probe itself, so the string must be writable, and afterwards
  // it holds the real name that unlink needs.
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return engine::Fail(std::error_code(errno, std::generic_category()).message());
  ::close(fd);
  ::unlink(probe.c_str());
  return engine::Ok();
}

int CheckDataDir(const std::string& dataDir) {
  if (dataDir.empty()) return 0;
  const fs::path folder(dataDir);
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (status.type() == fs::file_type::not_found) {
    // create_directories also returns false when there was nothing to create, so only false
    // together with an error code is a failure.
    if (!fs::create_directories(folder, ec) && ec)
      return Refuse("--data-dir: cannot create the folder " + Quote(dataDir) + ": " + ec.message());
  } else if (!fs::is_directory(status)) {
    return Refuse("--data-dir: " + Quote(dataDir) + " is not a folder");
  }
  if (const engine::Status writable = CanWriteIn(folder); !writable)
    return Refuse("--data-dir: cannot write in " + Quote(dataDir) + ": " + writable.error());
  return 0;
}

}  // namespace

CLI::Option* AddWholeNumberOption(CLI::App* cmd, const std::string& name, std::uint64_t& target,
                                  std::uint64_t min, const std::string& what,
                                  const std::string& help) {
  return AddWholeNumberOption(cmd, name, target, min, std::numeric_limits<std::uint64_t>::max(), what, help);
}

CLI::Option* AddWholeNumberOption(CLI::App* cmd, const std::string& name, std::uint64_t& target,
                                  std::uint64_t min, std::uint64_t max, const std::string& what,
                                  const std::string& help) {
  // The option is taken as raw text so that the parser above decides and the message can quote
  // what was typed. The callback runs after this function has returned: name and what are
  // therefore copied, while target is a reference and must outlive the parse.
  return cmd->add_option_function<std::string>(
      name,
      [&target, name, min, max, what](const std::string& text) {
        std::uint64_t value = 0;
        if (!ParseWholeNumber(text, value) || value < min || value > max)
          throw CLI::ValidationError(name, "expected " + what + ", got " + Quote(text));
        // Reached only by an accepted value, so a refused one leaves the default in place.
        target = value;
      },
      help);
}

// 4294967296 still parses as a 64-bit number, but it is one above kMaxSeed and is refused.
CLI::Option* AddSeedOption(CLI::App* cmd, std::uint64_t& target) {
  return AddWholeNumberOption(cmd, "--seed", target, 0, kMaxSeed,
                              "a whole number from 0 to " + std::to_string(kMaxSeed),
                              "seed of the random source, 0 to " + std::to_string(kMaxSeed) +
                                  " (default 1)");
}

CLI::Option* AddTextOption(CLI::App* cmd, const std::string& name, std::string& target,
                           const std::string& help) {
  return cmd->add_option_function<std::string>(
      name,
      [&target, name](const std::string& text) {
        // An empty value would silently mean the default (the player's own data folder, say).
        if (text.empty()) throw CLI::ValidationError(name, "expected a value, got an empty text");
        target = text;
      },
      help);
}

int CheckAssets(const std::string& assets) {
  if (assets.empty()) return 0;
  const fs::path level = fs::path(assets) / "Resources" / "Data" / "LEVEL";
  std::error_code ec;
  // Tested before the level table, so that a wrong folder and a folder without the table get
  // different messages.
  if (!fs::is_directory(assets, ec)) return Refuse("--assets: " + Quote(assets) + " is not a folder");
  if (!fs::is_regular_file(level, ec))
    return Refuse("--assets: no level table in " + Quote(assets) + " (expected " +
                  Quote(level.string()) + ")");
  return 0;
}

int CheckDataFolder(const std::string& dataDir) {
  if (dataDir.empty()) return 0;
  std::error_code ec;
  const fs::file_status status = fs::status(dataDir, ec);
  // A missing folder passes here because PrepareDataFolder creates it later; only something that
  // exists and is no folder is refused.
  if (status.type() != fs::file_type::not_found && !fs::is_directory(status))
    return Refuse("--data-dir: " + Quote(dataDir) + " is not a folder");
  return 0;
}

int CheckOutputFile(const std::string& option, const std::string& file) {
  if (file.empty()) return 0;
  std::error_code ec;
  if (fs::is_directory(file, ec)) return Refuse(option + ": " + Quote(file) + " is a folder");
  fs::path folder = fs::path(file).parent_path();
  // A bare name such as "out.png" has no parent path and is written to the working folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    return Refuse(option + ": no folder " + Quote(folder.string()) + " for " + Quote(file));
  if (const engine::Status writable = CanWriteIn(folder); !writable)
    return Refuse(option + ": cannot write in " + Quote(folder.string()) + ": " + writable.error());
  return 0;
}

int PrepareDataFolder(const std::string& dataDir) {
  return CheckDataDir(dataDir);
}

std::uint64_t FramesOf(double seconds) {
  // Any positive length is at least one frame: 0.001 s runs one, not the 600 of the default.
  const double frames = std::round(seconds * 60.0);
  // 2.5 seconds give 150 frames; 0.001 seconds round to 0 and become 1. The cast relies on the
  // upper limit that ParseSeconds sets.
  return frames < 1.0 ? 1 : static_cast<std::uint64_t>(frames);
}

CLI::Option* AddSecondsOption(CLI::App* cmd, const std::string& name, double& target,
                              const std::string& help) {
  return cmd->add_option_function<std::string>(
      name,
      [&target, name](const std::string& text) {
        double value = 0.0;
        if (!ParseSeconds(text, value))
          throw CLI::ValidationError(
              name, "expected a number of seconds above 0 (at most 1e9), got " + Quote(text));
        target = value;
      },
      help);
}

std::string ExistingSceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code the iterator does not throw: a missing scene folder gives an empty loop and
  // the text "(none)".
  for (const auto& entry : fs::directory_iterator(engine::SceneLoader::SceneDirectory(), ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the message the same on every machine.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined.empty() ? "(none)" : joined;
}

// The first check that fails ends the chain, so one bad command line prints one error even when
// several options are wrong.
int CheckRunArguments(const RunOptions& o) {
  // Works because both parsers refuse 0, so a value above 0 proves that the option was given.
  if (o.frames > 0 && o.seconds > 0.0)
    return Refuse("--frames and --seconds cannot be used together: give one of them");
  if (int code = CheckScreen(o.screen)) return code;
  if (int code = CheckAssets(o.assets)) return code;
  if (int code = CheckScene(o.scene)) return code;
  if (int code = CheckOutputFile("--state", o.state)) return code;
  // With --screenshot-at the text is a pattern holding {frame}, not yet the name of a file, so it
  // is not checked here.
  if (o.screenshotAt.empty())
    if (int code = CheckOutputFile("--screenshot", o.screenshot)) return code;
  return CheckDataFolder(o.dataDir);
}

}  // namespace app
