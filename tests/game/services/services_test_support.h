#pragma once
// Shared set-up of the analytics and advertising tests: a fresh runtime whose data folder is a
// scratch folder, so the services' report file can be read back, and the log lines of the test
// without their time stamps.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/service_report_log.h"
#include "support/scratch_folder.h"
#include "tests/game/framework/logging_test_base.h"

namespace services_test {

// One report line as written: {"service", "operation", fields...}.
using Report = nlohmann::ordered_json;

class ServicesTest : public testing_support::LoggingTest {
 protected:
  // Every report in the current file, oldest first.
  std::vector<Report> Reports() const {
    std::vector<Report> out;
    std::ifstream in(folder / engine::ServiceReportLog::kFileName);
    for (std::string line; std::getline(in, line);) out.push_back(Report::parse(line));
    return out;
  }
  // "service operation" of every report, oldest first.
  std::vector<std::string> ReportNames() const {
    std::vector<std::string> out;
    for (const Report& r : Reports())
      out.push_back(r["service"].get<std::string>() + " " + r["operation"].get<std::string>());
    return out;
  }
  // Forgets the reports and log lines so far.
  void ClearRecords() {
    std::filesystem::remove(folder / engine::ServiceReportLog::kFileName);
    log.Clear();
  }
  // The test's log lines without their time stamps.
  std::vector<std::string> Lines() const { return log.Unstamped(); }
  // The log lines that start with `prefix`, in order.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    return log.UnstampedStartingWith({prefix});
  }

  testing_support::ScratchFolder folder{"services"};
  testing_support::ScopedDataFolder dataFolder{folder.path()};
};

}  // namespace services_test
