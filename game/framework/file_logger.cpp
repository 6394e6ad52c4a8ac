#include "game/framework/file_logger.h"

#include <system_error>

#include "engine/core/application.h"
#include "engine/log/log.h"

namespace BV {

std::filesystem::path FileLogger::LogFilePath() {
  const std::filesystem::path folder = engine::Application::isEditor()
                                           ? engine::Application::workingDirectory()
                                           : engine::Application::persistentDataPath();
  return folder / "Debug.log";
}

FileLogger::FileLogger() {
  const std::filesystem::path file = LogFilePath();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  textWriter.open(file, std::ios::binary | std::ios::trunc);
  if (!textWriter.is_open()) {
    // Logging must never stop the game; the runtime log still gets every line.
    engine::Debug::LogWarning("Debug.log could not be opened, no log file this run: " +
                              file.string());
    return;
  }
  path_ = file;
  textWriter.write("\xEF\xBB\xBF", 3);
  textWriter.flush();
}

FileLogger::~FileLogger() {
  ShutDown();
}

void FileLogger::Write(std::string_view str) {
  if (!textWriter.is_open()) return;
  textWriter.write(str.data(), static_cast<std::streamsize>(str.size()));
  textWriter.put('\n');
  textWriter.flush();
}

void FileLogger::ShutDown() {
  if (!textWriter.is_open()) return;
  textWriter.flush();
  textWriter.close();
}

}  // namespace BV
