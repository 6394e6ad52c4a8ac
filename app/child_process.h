#pragma once
// Other programs the command line runs: the level generator, the plotting script, and its own
// autoplay runs of a sweep. Arguments go straight to the program (no shell in between), its
// output to files.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Starts `argv` (argv[0] looked up on PATH) with standard output into `out` and standard error
// into `err` (either empty: thrown away), in the folder `cwd` (empty: this one). The process id,
// or -1 when it could not start.
pid_t StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
                   const std::filesystem::path& err, const std::filesystem::path& cwd = {});
// Waits for `pid` (-1: any child); returns its exit code (-1 when it did not exit normally),
// sets `who` to the process that ended and `cpuSeconds` to the processor time it used. Blocks.
int WaitProcess(pid_t pid, pid_t* who = nullptr, double* cpuSeconds = nullptr);
// StartProcess then WaitProcess; -1 when it could not start.
int RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err);
// The first line of a file, empty when it cannot be read. One read.
std::string FirstLineOf(const std::filesystem::path& file);
// The Python that has the Debian packages (matplotlib): /usr/bin/python3 when present, else
// python3 from PATH.
std::string SystemPython();
// Tells the generators that this program bakes their navigation meshes (IF_BIN), unless the
// environment names one already. Once, before starting them.
void OfferThisProgramToTools();
// The tools/ folder of the source tree the command was built from.
std::filesystem::path SourceToolsDir();

}  // namespace app
