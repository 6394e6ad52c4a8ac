#pragma once
// The log file "Debug.log": in the working folder when the game runs in the developer's place
// (Application::isEditor), else in the persistent data folder. Emptied when opened, UTF-8 with a
// byte-order mark, flushed after every line so a crash loses nothing.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "game/framework/i_logger.h"

namespace BV {

class FileLogger : public ILogger {
 public:
  // Opens the file, creating its folder when missing. A file that cannot be opened leaves the
  // logger without output and is reported once on the runtime log. One file open; main thread.
  FileLogger();
  ~FileLogger() override;
  FileLogger(const FileLogger&) = delete;
  FileLogger& operator=(const FileLogger&) = delete;

  // Where the log file goes under the current application settings.
  static std::filesystem::path LogFilePath();

  // Writes `str` and a line break, then flushes. Does nothing without an open file.
  void Write(std::string_view str) override;
  // Flushes and closes the file.
  void ShutDown() override;
  // True while the file is open.
  bool IsOpen() const { return textWriter.is_open(); }
  // The file this logger writes (empty when it could not be opened).
  const std::filesystem::path& path() const { return path_; }

 private:
  std::ofstream textWriter;
  std::filesystem::path path_;
};

}  // namespace BV
