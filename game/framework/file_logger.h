#pragma once
// The log file "Debug.log": in the working folder when the game runs in the developer's place
// (Application::isEditor), else in the persistent data folder. Emptied when opened, UTF-8 with a
// byte-order mark, flushed after every line so a crash loses nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/system/files.h"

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
  static std::string LogFilePath();

  // Writes `str` and a line break, then flushes. Does nothing without an open file.
  void Write(std::string_view str) override;
  // Flushes and closes the file.
  void ShutDown() override;
  // True while the file is open.
  bool IsOpen() const { return textWriter && textWriter->isOpen(); }
  // The file this logger writes (empty when it could not be opened).
  const std::string& path() const { return path_; }

 private:
  std::unique_ptr<engine::FileWriter> textWriter;
  std::string path_;
};

}  // namespace BV
