#pragma once
// Files the game ships with and the folders it may write to.
//  - Resources: read-only data under the resources root (default `assets/Resources/`),
//    addressed by relative paths such as "Data/ITEMS".
//  - The persistent data folder: `$XDG_DATA_HOME/idle-factory`, else
//    `~/.local/share/idle-factory`; the command line's `--data-dir` overrides it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"

namespace engine {

class Resources {
 public:
  // Reads a shipped resource as bytes; nothing when it does not exist or escapes the root
  // (absolute paths and ".." are refused). One file read.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  // Reads a shipped resource as text; same rules as LoadBytes.
  static std::optional<std::string> LoadText(std::string_view path);
  // The folder resources are read from.
  static const std::filesystem::path& Root();
  // Changes the resources root (tests, the command line). A launch setting
  // (engine/base/launch_settings.h): a runtime reset keeps it.
  static void SetRoot(std::filesystem::path root);
};

class Assets {
 public:
  // The game's editor data folder (scenes, table sources, fonts); default: the source tree's
  // assets/, or $IDLE_FACTORY_ASSETS when set.
  static const std::filesystem::path& Root();
  // Changes the assets root; also moves the resources root to ROOT/Resources. A launch
  // setting, like the resources root.
  static void SetRoot(std::filesystem::path root);
};


}  // namespace engine
