/*
 * Checks the report log by reading back the files it leaves in a scratch data folder. Each test
 * sends reports through the shared log and compares whole lines, covering the line format,
 * rotation by size and folders that are missing or blocked. ReadLines and the two fixture paths
 * give the tests a view of the disk that doesn't pass through the log itself.
 */
#include "engine/services/service_report_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::ServiceReportLog;

std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  // A file that doesn't exist yields an empty list, the same as an empty file.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class ServiceReportLogTest : public testing_support::RuntimeTest {
 protected:
  testing_support::ScratchFolder folder{"reports"};
  testing_support::ScopedDataFolder dataFolder{folder.path()};
  fs::path current = folder / ServiceReportLog::kFileName;
  fs::path older = folder / ServiceReportLog::kOlderFileName;
};

TEST_F(ServiceReportLogTest, EachReportIsOneFlushedJsonLineWithServiceOperationAndFields) {
  ServiceReportLog::Get().Record("GA", "progression", {{"status", "Start"}, {"name", "关卡"}});
  ServiceReportLog::Get().Record("Adjust", "start");
  // Already on disk, without the log being destroyed or the runtime reset.
  EXPECT_EQ(ReadLines(current),
            (std::vector<std::string>{
                R"({"service":"GA","operation":"progression","status":"Start","name":"关卡"})",
                R"({"service":"Adjust","operation":"start"})"}));
}

TEST_F(ServiceReportLogTest, TheFileRotatesIntoOneOlderFileAtTheSizeSetting) {
  const std::string line = R"({"service":"S","operation":"op","n":0})";  // 37 bytes + newline
  auto& log = ServiceReportLog::Get();
  // Room for exactly three lines with their newlines. The numbers 0 to 7 have one digit each, so
  // all eight lines are as long as the sample, and the reports with n = 3 and n = 6 each start a
  // new file.
  log.SetMaxBytes(3 * (line.size() + 1));
  for (int i = 0; i < 8; ++i) log.Record("S", "op", {{"n", i}});
  // 8 lines: 0-2 were dropped with the first rotation, 3-5 are the older file, 6-7 current.
  auto older_lines = ReadLines(older);
  auto current_lines = ReadLines(current);
  ASSERT_EQ(older_lines.size(), 3u);
  ASSERT_EQ(current_lines.size(), 2u);
  EXPECT_EQ(older_lines.front(), R"({"service":"S","operation":"op","n":3})");
  EXPECT_EQ(current_lines.back(), R"({"service":"S","operation":"op","n":7})");
  EXPECT_LE(fs::file_size(current), log.maxBytes());
  EXPECT_LE(fs::file_size(older), log.maxBytes());

  // A report larger than the setting still goes down, alone in a fresh file.
  log.SetMaxBytes(10);
  log.Record("S", "big", {{"text", std::string(50, 'x')}});
  EXPECT_EQ(ReadLines(current).size(), 1u);
  EXPECT_EQ(ReadLines(older).size(), 2u);
}

TEST_F(ServiceReportLogTest, AMissingFolderIsMadeAndAnUnwritableOneWarnsOnceAndGoesOn) {
  fs::path nested = folder / "a" / "b";
  engine::Application::SetPersistentDataPath(nested);
  ServiceReportLog::Get().Record("S", "op");
  EXPECT_EQ(ReadLines(nested / ServiceReportLog::kFileName).size(), 1u);

  // A plain file where the folder should be: nothing can be written there.
  fs::path blocked = folder / "blocked";
  std::ofstream(blocked) << "not a folder";
  // The data path changes between reports of one running log, so the log has to follow the new
  // folder.
  engine::Application::SetPersistentDataPath(blocked);
  ServiceReportLog::Get().Record("S", "op");
  ServiceReportLog::Get().Record("S", "op");
  // Here log is the fixture's inherited message log, not the report log. Comparing the whole list
  // means that a second warning, or a different one, fails the test.
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            std::vector<std::string>{"service reports cannot be written to " +
                                     (blocked / ServiceReportLog::kFileName).string()});
}

}  // namespace
