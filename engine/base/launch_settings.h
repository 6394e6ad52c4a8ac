#pragma once
// What stays process-wide, named in one place. Everything else a run needs belongs to its
// runtime (engine/core/runtime.h: the object id table, scenes, routines, time, and the modules'
// services such as tweens, physics, navigation and its settings, the run's save settings) and
// starts clean when Runtime::Reset makes a new one, with no reset call of its own.
//
// The launch settings below are the process's, not a run's: the command line sets them from its
// options before it makes the runtime (--assets, --data-dir, --dev, --quiet), and tests scope
// them around several runtimes (tests/support/scratch_folder.h). A runtime only reads them, so
// they survive a reset without being copied into each new runtime.
//
// Also process-wide, each kept beside the code that uses it:
//  - the current runtime and the count of runtimes made (engine/core/runtime.cpp), from which
//    each runtime's id table and tweens number their generations, so a handle kept from an
//    earlier runtime reads as gone;
//  - the component registry (engine/core/component_registry.cpp): types register once;
//  - the log stream's subscriptions (engine/log/log.cpp): each belongs to its subscriber, which
//    ends it (the game's file logger with the framework's singletons, a test's recorder);
//  - the screen size and the seeded random source (engine/core/screen.cpp, random.cpp), set
//    from --screen and --seed before the runtime is made;
//  - the wall clock a test may fix (engine/system/wall_clock.cpp);
//  - what does not change while the process lives: the scene reader plugged in at start-up
//    (engine/core/scene_manager.cpp), derived save keys (engine/assets/save_cipher.cpp), loaded
//    sprite atlases (engine/graphics/sprite_atlas.cpp), the save write listener the browser
//    build sets (engine/assets/save_package.cpp);
//  - the framework's plain singletons (game/framework/singleton.h), forgotten together by
//    BV::ResetSingletons.
#include <filesystem>

namespace engine {

struct LaunchSettings {
  // The game's editor data folder (scenes, table sources, fonts): $IDLE_FACTORY_ASSETS when
  // set, else the source tree's assets/.
  std::filesystem::path assetsRoot;
  // Where shipped resources are read from: assetsRoot/Resources unless changed.
  std::filesystem::path resourcesRoot;
  // $XDG_DATA_HOME/idle-factory, else ~/.local/share/idle-factory.
  std::filesystem::path persistentDataPath;
  // The game runs in the developer's place (from the build tree or with --dev).
  bool isEditor = false;
  // Tester mode: the game shows its test tools (win, lose and money buttons, the debug menu).
  // Only an explicit choice turns it on: --dev, ?dev=1 in the page, or the build setting
  // IF_TESTER_MODE (the default of this value); a player's start never does.
  bool testerMode = false;
  // The log stream prints every message on standard output (off with --quiet).
  bool logConsole = true;

  // The process's settings, made from the environment on first use. O(1); main thread.
  static LaunchSettings& Get();
};

}  // namespace engine
