/*
 * Runs the plotting script in a child process and waits for it, then boils its exit code and error
 * output down to an empty string or one line naming the output.
 */
#include "app/autoplay/plot.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/child_process.h"

namespace app::autoplay {

std::string PlotReports(const std::vector<std::string>& reports, const std::string& out) {
  const std::filesystem::path script = SourceToolsDir() / "plot_reports.py";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec)) return out + ": no plotting script at " + script.string();
  std::vector<std::string> argv{SystemPython(), script.string()};
  argv.insert(argv.end(), reports.begin(), reports.end());
  argv.push_back("--out");
  argv.push_back(out);
  // The process id keeps two programs plotting at once from writing the same file.
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path(ec) / ("idle-factory-plot-" + std::to_string(getpid()));
  const int code = RunProcess(argv, {}, errors);
  std::string line = FirstLineOf(errors);
  // Python reports a missing module on the last line of its traceback.
  if (code != 0 && line.rfind("Traceback", 0) == 0) {
    std::ifstream in(errors);
    for (std::string next; std::getline(in, next);) line = next;
  }
  // Removed only now, after the reason was read, and before the returns so that no outcome skips
  // it.
  std::filesystem::remove(errors, ec);
  if (code == 0) return {};
  if (code < 0) return out + ": cannot run " + argv[0] + " for the plot";
  return out + ": the plot failed: " + line + " (needs Debian's python3-matplotlib)";
}

}  // namespace app::autoplay
