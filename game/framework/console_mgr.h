#pragma once
// The in-game console. It has no output in this game; it only remembers whether an error has
// passed the log hook (IsOpen), which a console would use to pop itself open.
#include <string_view>

#include "game/framework/singleton.h"

namespace BV {

class ConsoleMgr : public Singleton<ConsoleMgr> {
 public:
  // True once an error or exception without "java" in its text passed the log hook.
  static bool IsOpen() { return Instance().isOpen_; }
  static void SetIsOpen(bool open) { Instance().isOpen_ = open; }

  // Console output operations; the console shows nothing, so they do nothing.
  void Log(std::string_view /*msg*/) {}
  void LogWarning(std::string_view /*msg*/) {}
  void LogError(std::string_view /*msg*/) {}
  void LogException(std::string_view /*msg*/) {}

 private:
  bool isOpen_ = false;
};

}  // namespace BV
