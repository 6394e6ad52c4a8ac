/*
 * Starts other programs with posix_spawn, sends their output to files and collects exit codes and
 * processor time. A pid from StartProcess has to reach WaitProcess, or the ended child stays a
 * zombie; RunProcess pairs the two for callers with nothing to do meanwhile. The remaining helpers
 * read a tool's first output line and settle which Python, program and tools folder to use.
 */
#include "app/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace app {
namespace {

// Only records the opening; the child performs it when it starts, creating the file or emptying an
// existing one.
void Redirect(posix_spawn_file_actions_t& actions, int fd, const std::filesystem::path& file) {
  const std::string target = file.empty() ? std::string("/dev/null") : file.string();
  posix_spawn_file_actions_addopen(&actions, fd, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

}  // namespace

pid_t StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
                   const std::filesystem::path& err, const std::filesystem::path& cwd) {
  if (argv.empty()) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added, so with `cwd` set, relative `out` and `err` paths are
  // resolved inside that folder.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  Redirect(actions, STDOUT_FILENO, out);
  Redirect(actions, STDERR_FILENO, err);
  // The pointers borrow from `argv`, which outlives the call; the closing null marks the end of
  // the list.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns an error number instead of setting errno, so zero alone means success.
  return started == 0 ? pid : -1;
}

int WaitProcess(pid_t pid, pid_t* who, double* cpuSeconds) {
  int status = 0;
  pid_t ended = -1;
  rusage usage{};
  // A signal arriving during the wait only restarts it. Any other error, such as having no child
  // left, returns -1 with `who` and `cpuSeconds` untouched.
  while ((ended = wait4(pid, &status, 0, &usage)) < 0)
    if (errno != EINTR) return -1;
  if (who) *who = ended;
  // User and system time together: 2 s + 1 s and 300000 + 200000 microseconds give 3.5.
  if (cpuSeconds)
    *cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  // A child ended by a signal has no exit code and also gives -1, but `who` is set by then.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err) {
  const pid_t pid = StartProcess(argv, out, err);
  return pid < 0 ? -1 : WaitProcess(pid);
}

std::string FirstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string SystemPython() {
  std::error_code ec;
  // With the error code passed in, a failed check does not throw and falls back to PATH.
  return std::filesystem::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
}

void OfferThisProgramToTools() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The final 0 keeps an IF_BIN that is already set.
  if (!ec) setenv("IF_BIN", self.c_str(), 0);
}

std::filesystem::path SourceToolsDir() {
#ifdef IF_SOURCE_TOOLS_DIR
  return IF_SOURCE_TOOLS_DIR;
#else
  // Without the build's definition the folder is relative to the current one.
  return "tools";
#endif
}

}  // namespace app
