#pragma once
// The application as game code sees it: its folders, its frame rate, quitting.
#include <filesystem>

namespace engine {

class Application {
 public:
  // The persistent data folder: $XDG_DATA_HOME/idle-factory, else ~/.local/share/idle-factory;
  // --data-dir overrides it. Created by writers when missing, not here.
  static const std::filesystem::path& persistentDataPath();
  // Overrides the persistent data folder (--data-dir, tests). A launch setting
  // (engine/base/launch_settings.h): a runtime reset keeps it.
  static void SetPersistentDataPath(std::filesystem::path path);
  // The working folder of the process.
  static std::filesystem::path workingDirectory();
  // True when the game runs in the developer's place (from the build tree or with --dev);
  // the game then keeps its log in the working folder, as the editor did.
  static bool isEditor();
  // A launch setting, like the data folder (--dev).
  static void SetIsEditor(bool editor);
  // True in tester mode (--dev, ?dev=1 in the page, or the IF_TESTER_MODE build setting): the
  // game then shows its test tools. O(1).
  static bool isTesterMode();
  // A launch setting (engine/base/launch_settings.h): a runtime reset keeps it. Set it before
  // the scenes that read it load.
  static void SetTesterMode(bool on);

  // Frames per second the loop aims for (60 after start-up).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Asks the frame loop to end after the current frame (OnApplicationQuit then runs).
  static void Quit();
  // True once Quit was asked for.
  static bool isQuitting();
};

}  // namespace engine
