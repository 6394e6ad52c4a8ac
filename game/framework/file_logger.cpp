/*
 * Chooses the log path, opens the file once in the constructor and from then on writes through a
 * writer the logger owns. The state of that writer steers the rest: a failed open leaves it null,
 * and both Write and ShutDown then do nothing.
 */
#include "game/framework/file_logger.h"

#include "engine/core/application.h"
#include "engine/log/log.h"

namespace BV {

std::string FileLogger::LogFilePath() {
  const std::string folder = engine::Application::isEditor()
                                 ? engine::Application::workingDirectory().string()
                                 : engine::Application::persistentDataPath().string();
  return engine::Files::Join(folder, "Debug.log");
}

FileLogger::FileLogger() {
  const std::string file = LogFilePath();
  const std::string folder = engine::Files::FolderOf(file);
  if (!folder.empty()) engine::Files::CreateFolders(folder);
  engine::Result<std::unique_ptr<engine::FileWriter>> opened = engine::FileWriter::Open(file);
  if (!opened) {
    // Logging must never stop the game; the runtime log still gets every line.
    engine::Debug::LogWarning("Debug.log could not be opened, no log file this run: " + file);
    return;
  }
  textWriter = std::move(opened).value();
  path_ = file;
  // These bytes count as a byte-order mark only at the very start of a file, so they go out before
  // any line can.
  textWriter->Write("\xEF\xBB\xBF");
}

FileLogger::~FileLogger() {
  ShutDown();
}

void FileLogger::Write(std::string_view str) {
  if (!IsOpen()) return;
  std::string line(str);
  line += '\n';
  textWriter->Write(line);
}

void FileLogger::ShutDown() {
  if (textWriter) textWriter->Close();
}

}  // namespace BV
