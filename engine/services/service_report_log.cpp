/*
 * Appends each service report as one JSON line to a file in the data folder, moving the file aside
 * first when the line would push it past the limit. Record drives the sequence: build the text,
 * make the folder, rotate, append. A failed rotation or append ends in the same single warning.
 */
#include "engine/services/service_report_log.h"

#include <string>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/system/files.h"

namespace engine {

// The build setting IF_ANALYTICS_LOG_MAX_BYTES (see the top-level CMakeLists.txt).
std::uintmax_t ServiceReportLog::DefaultMaxBytes() {
  return IF_ANALYTICS_LOG_MAX_BYTES;
}

ServiceReportLog::ServiceReportLog(Runtime& /*runtime*/) : maxBytes_(DefaultMaxBytes()) {}

ServiceReportLog& ServiceReportLog::Get() {
  return Runtime::Instance().GetService<ServiceReportLog>();
}

std::filesystem::path ServiceReportLog::CurrentPath() {
  return Application::persistentDataPath() / kFileName;
}

bool ServiceReportLog::RotateIfNeeded(const std::filesystem::path& path, std::uintmax_t incoming) {
  const auto size = Files::SizeNoFollow(path.string());
  // The limit itself is allowed: with a maximum of 1000, a 900-byte file takes a 100-byte line but
  // rotates for 101. A missing or empty file has nothing worth moving.
  if (!size || *size == 0 || static_cast<std::uintmax_t>(*size) + incoming <= maxBytes_)
    return true;
  return Files::Rename(path.string(), (path.parent_path() / kOlderFileName).string());
}

void ServiceReportLog::Record(std::string_view service, std::string_view operation,
                              const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["service"] = service;
  line["operation"] = operation;
  // Copied after the two fixed keys, so those lead the line; a field named "service" or
  // "operation" would replace the value set above.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Replacing bad UTF-8 keeps one odd name from dropping a report.
  std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

  std::filesystem::path path = CurrentPath();
  Files::CreateFolders(path.parent_path().string());
  bool written = RotateIfNeeded(path, text.size());
  // Appended without following a symlink planted in the data folder.
  if (written) written = Files::Append(path.string(), text).ok();
  if (!written && !warned_) {
    warned_ = true;
    Debug::LogWarning("service reports cannot be written to " + path.string());
  }
}

}  // namespace engine
