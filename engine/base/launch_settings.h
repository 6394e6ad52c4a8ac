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
// Every other piece of state that lives as long as the process is named below with why it
// stays; tools/process_statics.py (run by the build) fails when one is missing from the list or
// the list names one that is gone. What is not here belongs to a run.
//
// The run itself:
//  - engine/base/run_context.h `installed_`: the living runtime with its ids and routines, the one
//    pointer to the run (installed by the runtime alone);
//  - engine/core/runtime.cpp `made`: runtimes made so far, from which each runtime's id table
//    and tweens number their generations, so a handle kept from an earlier runtime reads as
//    gone;
//  - engine/core/runtime.cpp `next`: the slot numbers of service types, the same in every
//    runtime (a type is a type for the whole process).
// Settings the command line (or a test) sets before it makes the runtime:
//  - engine/base/launch_settings.cpp `settings`: the launch settings below;
//  - engine/core/screen.cpp `g_width`, `g_height`: the screen size (--screen; the window and the
//    page change it as they resize);
//  - engine/core/random.cpp `engine`: the one seeded random source (--seed), so a run is
//    repeatable whichever runtimes came before it in the process;
//  - engine/system/wall_clock.cpp `value`: the wall clock a test may fix;
//  - engine/core/run_faults.cpp `reporter`: where a run's faults are told (the headless
//    command's exit);
//  - engine/audio/audio.cpp `output`, `vibrate`: the sound device and the vibrator the window
//    or the page plugs in, which outlive runtimes as the device does.
// Registered once, never changed afterwards:
//  - engine/core/component_registry.cpp `registry`: the component types and their fields;
//  - engine/engine_components.cpp `done`: that the engine's components are registered;
//  - game/game_setup.cpp `done`: that the game's are;
//  - engine/core/scene_manager.cpp `reader`: the scene reader plugged in at start-up;
//  - engine/nav/navigation_world.cpp `meshBuilder`: the navigation mesh builder the program
//    plugs in at start-up (the build-time side is linked by the program, not the runtime).
// Caches of what does not change while the process lives:
//  - engine/assets/save_cipher.cpp `cache`: keys derived from the save password (derivation is
//    slow on purpose: once per process, not per run);
//  - engine/graphics/sprite_atlas.cpp `cache`: sprite atlases read from the shipped files.
// The outer edge, shared by every run:
//  - engine/log/log.cpp `state`: the log stream's subscriptions; each belongs to its subscriber,
//    which ends it (the game's file logger with the framework's singletons, a test's recorder);
//  - engine/system/files.cpp `listener`: the files door's change listener, through which the
//    browser build keeps its data folder in the page's storage;
//  - engine/render/window.cpp `g_lastGlfwError`: the window library reports errors through a
//    process-wide callback without a user pointer, so its last message is kept here;
//  - game/framework/event_handle.h `next`: serial numbers of event handles, unique in the process
//    so a handle kept across runs never equals a new one;
//  - engine/core/game_object.h `layerChanges_`: a count of object layer changes that only rises;
//    readers keep the value they saw and redo what they derived from layers when it moved, and a
//    new runtime's readers start with everything to do, so carrying it across runs is harmless.
// The framework's plain singletons, which live for the process by design and are forgotten
// together by BV::ResetSingletons:
//  - game/framework/singleton.h `list`: the singletons made since the last reset;
//  - game/framework/singleton.h `_instance`, `_lock`: each singleton and its creation lock.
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
