/*
 * Routes a message to a console call chosen by its log type, so assert text arrives as a warning
 * and exception text as an error. CmdException bypasses that choice, and each call fetches the
 * console singleton anew, so nothing is stored here.
 */
#include "game/framework/cmd_logger.h"

#include "game/framework/console_mgr.h"

namespace BV {

void CmdLogger::Log(std::string_view str, engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
      CmdError(str);
      break;
    case engine::LogType::Assert:
    case engine::LogType::Warning:
      CmdWarning(str);
      break;
    case engine::LogType::Log:
      CmdLog(str);
      break;
  }
}

void CmdLogger::CmdLog(std::string_view str) {
  ConsoleMgr::Instance().Log(str);
}
void CmdLogger::CmdWarning(std::string_view str) {
  ConsoleMgr::Instance().LogWarning(str);
}
void CmdLogger::CmdError(std::string_view str) {
  ConsoleMgr::Instance().LogError(str);
}
void CmdLogger::CmdException(const std::exception& e) {
  ConsoleMgr::Instance().LogException(e.what());
}

}  // namespace BV
