/*
 * Builds the launch settings from environment variables and build-time defaults on the first call
 * of Get. Later calls return the same object, so edits made through the reference last, while
 * later changes to the environment go unseen.
 */
#include "engine/base/launch_settings.h"

#include <cstdlib>

namespace engine {
namespace {

std::filesystem::path DefaultAssetsRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("IDLE_FACTORY_ASSETS"); env && *env) return env;
#ifdef IF_DEFAULT_ASSETS_DIR
  return IF_DEFAULT_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::filesystem::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "idle-factory";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/idle-factory";
  return std::filesystem::current_path() / "idle-factory-data";
}

LaunchSettings FromEnvironment() {
  LaunchSettings s;
  s.assetsRoot = DefaultAssetsRoot();
  // Derived once: changing assetsRoot afterwards does not move this.
  s.resourcesRoot = s.assetsRoot / "Resources";
  s.persistentDataPath = DefaultDataPath();
#ifdef IF_TESTER_MODE_DEFAULT
  s.testerMode = IF_TESTER_MODE_DEFAULT != 0;
#endif
  return s;
}

}  // namespace

LaunchSettings& LaunchSettings::Get() {
  static LaunchSettings settings = FromEnvironment();
  return settings;
}

}  // namespace engine
