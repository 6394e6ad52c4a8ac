#pragma once
// What the outside services' clients would send, kept as JSON lines in the data folder: one line
// per report ({"service", "operation", then the report's fields}) appended to "analytics.jsonl"
// and flushed at once. When a line would take the file past the size setting, the file first
// moves to "analytics.jsonl.1" (replacing an older one), so the two never hold much more than
// twice the setting together.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/service.h"

namespace engine {

class ServiceReportLog : public Service {
 public:
  // The file the reports go to, and the one older file it rotates into.
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kOlderFileName = "analytics.jsonl.1";
  // The size setting's value when nothing changes it (bytes).
  static std::uintmax_t DefaultMaxBytes();

  explicit ServiceReportLog(Runtime& runtime);

  // The report log of this run.
  static ServiceReportLog& Get();

  // Appends one report line and flushes it; creates the data folder when missing. A file that
  // cannot be written logs one warning per run and the report is dropped (reports never stop the
  // game). One open, write and close; main thread.
  void Record(std::string_view service, std::string_view operation,
              const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

  // The largest size the current file may reach before it rotates (a line longer than this is
  // still written, alone in a fresh file).
  std::uintmax_t maxBytes() const { return maxBytes_; }
  void SetMaxBytes(std::uintmax_t bytes) { maxBytes_ = bytes; }

  // Where the current file is: the persistent data folder of the moment.
  static std::filesystem::path CurrentPath();

 private:
  bool RotateIfNeeded(const std::filesystem::path& path, std::uintmax_t incoming);

  std::uintmax_t maxBytes_;
  bool warned_ = false;
};

}  // namespace engine
