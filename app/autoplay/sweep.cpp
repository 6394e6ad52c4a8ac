/*
 * Plays every variant of a sweep file on every seed in child processes of this same program and
 * turns the results into one comparison. RunSweep checks its output paths, settles on a work
 * folder, has a Python script build the variants and a plan, expands the plan into jobs, runs them
 * in a pool and hands the finished runs to SweepComparison. The variant's index in the plan ties
 * jobs, runs and plan together. The children are steered by their command line and read back
 * through their exit code, report file and error file.
 */
#include "app/autoplay/sweep.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/autoplay/plot.h"
#include "app/autoplay/sweep_summary.h"
#include "app/child_process.h"
#include "app/run_arguments.h"
#include "app/run_options.h"
#include "engine/assets/resources.h"

namespace app::autoplay {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

// One run of the pool: its paths are fixed when the plan is expanded, while its start time is set
// only when its process is launched.
struct Job {
  Clock::time_point started;
  std::size_t variant = 0;
  std::uint64_t seed = 0;
  fs::path report, out, err, data;
};

// A fresh folder of our own under the temporary folder.
fs::path MakeWorkDir() {
  // mkdtemp replaces the X's in place, so this must be a writable string, and it holds the real
  // name afterwards. An empty path tells RunSweep that the folder could not be made.
  std::string pattern = (fs::temp_directory_path() / "idle-factory-sweep-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and prints as 1m 00s rather than
// 60s.
std::string Duration(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 60)
    std::snprintf(text, sizeof text, "%ldm %02lds", s / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lds", s);
  return text;
}

// The plan of the sweep file: its variants' assets built, or the exit code after its line.
int Prepare(const SweepOptions& o, const fs::path& work, std::size_t jobs, nlohmann::json& plan) {
  const fs::path script = SourceToolsDir() / "scenes" / "sweep_variants.py";
  OfferThisProgramToTools();  // it bakes the changed levels' navigation meshes
  const std::string assets = o.assets.empty() ? engine::Assets::Root().string() : o.assets;
  const int code = RunProcess({SystemPython(), script.string(), o.file, "--assets", assets, "--out",
                               (work / "variants").string(), "--jobs", std::to_string(jobs)},
                              work / "plan.json", work / "prepare.err");
  // Exit code 2 is passed on as a bad sweep file and any other failure becomes 1. The script's
  // first error line serves as the message, with a general one when it wrote none.
  if (code != 0) {
    const std::string line = FirstLineOf(work / "prepare.err");
    return Fail(code == 2 ? 2 : 1, line.empty() ? o.file + ": the sweep could not be prepared" : line);
  }
  // A missing or cut-off plan file makes parse throw, which ends here as exit code 1.
  try {
    plan = nlohmann::json::parse(std::ifstream(work / "plan.json"));
  } catch (const std::exception& e) {
    return Fail(1, o.file + ": the sweep plan could not be read: " + e.what());
  }
  return 0;
}

std::vector<Job> JobsOf(const nlohmann::json& plan, const fs::path& work) {
  std::vector<Job> jobs;
  fs::create_directories(work / "runs");
  // Variants outside, seeds inside: 3 variants on 4 seeds give 12 jobs, the 4 of variant 0 first.
  for (std::size_t v = 0; v < plan["variants"].size(); ++v)
    for (const auto& seed : plan["seeds"]) {
      Job job;
      job.variant = v;
      job.seed = seed.get<std::uint64_t>();
      // The stem uses the variant's index, as in variant0-seed7, so it stays a plain file name
      // whatever the variant is called.
      const std::string stem = "variant" + std::to_string(v) + "-seed" + std::to_string(job.seed);
      job.report = work / "runs" / (stem + ".json");
      job.out = work / "runs" / (stem + ".out");
      job.err = work / "runs" / (stem + ".err");
      job.data = work / "data" / stem;
      jobs.push_back(job);
    }
  return jobs;
}

std::vector<std::string> CommandOf(const Job& job, const nlohmann::json& plan) {
  std::error_code ec;
  // The link leads to the running executable, so the children are the same program however it was
  // started.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  std::vector<std::string> argv{self.string(), "autoplay"};
  const std::string level = plan["level"].get<std::string>();
  if (level == "all") {
    argv.push_back("--all");
  } else {
    argv.insert(argv.end(), {"--level", level});
  }
  // Null minutes leave the flag out altogether; otherwise dump prints the number as it stands in
  // JSON.
  if (!plan["minutes"].is_null()) argv.insert(argv.end(), {"--minutes", plan["minutes"].dump()});
  argv.insert(argv.end(), {"--seed", std::to_string(job.seed), "--assets",
                           plan["variants"][job.variant]["assets"].get<std::string>(), "--data-dir",
                           job.data.string(), "--report", job.report.string()});
  return argv;
}

// Reads what a finished run left behind.
SweepRun Collect(const Job& job, int exitCode) {
  SweepRun run;
  run.variant = job.variant;
  run.seed = job.seed;
  run.exitCode = exitCode;
  if (exitCode != 0) {
    std::ifstream in(job.err);
    // Each non-empty line overwrites the one before, so the last one is kept.
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) run.error = line;
  }
  // The report is tried whatever the exit code, since a failed run may still have written one.
  // Absent or unreadable, it stays null, and the level figures skip such a run.
  std::ifstream report(job.report);
  if (report) {
    try {
      run.report = nlohmann::ordered_json::parse(report);
    } catch (const std::exception&) {
      run.report = nullptr;
    }
  }
  return run;
}

// Runs every job, `parallel` at once, telling progress and the time left on standard error.
std::vector<SweepRun> RunAll(std::vector<Job>& jobs, const nlohmann::json& plan, std::size_t parallel) {
  std::vector<SweepRun> runs;
  // The pointers lead into jobs, which must not grow or shrink while runs are under way.
  std::map<pid_t, Job*> running;
  std::size_t next = 0;
  const auto start = Clock::now();
  while (runs.size() < jobs.size()) {
    while (running.size() < parallel && next < jobs.size()) {
      Job& job = jobs[next++];
      job.started = Clock::now();
      // Each run in a folder of its own: a run from the build tree keeps its Debug.log there.
      std::error_code ec;
      fs::create_directories(job.data, ec);
      const pid_t pid = StartProcess(CommandOf(job, plan), job.out, job.err, job.data);
      if (pid < 0) {
        // A job that cannot start still yields a result, with exit code -1. The outer loop counts
        // results to know when it is done, so dropping this one would keep it from ending.
        SweepRun failed = Collect(job, -1);
        failed.error = "the run could not be started";
        runs.push_back(failed);
        continue;
      }
      running[pid] = &job;
    }
    // Empty only when the last jobs failed to start. There is no child to wait for then, and the
    // loop condition ends the work.
    if (running.empty()) continue;
    pid_t who = -1;
    double cpu = 0.0;
    const int code = WaitProcess(-1, &who, &cpu);
    auto it = running.find(who);
    // A process that is not in the table belongs to no job and is passed over.
    if (it == running.end()) continue;
    // Results are stored in finishing order, not job order; the variant and seed inside each tell
    // them apart.
    runs.push_back(Collect(*it->second, code));
    runs.back().cpuSeconds = cpu;
    runs.back().wallSeconds = std::chrono::duration<double>(Clock::now() - it->second->started).count();
    running.erase(it);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // Assumes the remaining runs keep the pace so far: 3 of 12 done after 60 s gives 60 * 9 / 3 =
    // 180 s. A result was just added, so the divisor is at least 1.
    const double left = elapsed * double(jobs.size() - runs.size()) / double(runs.size());
    std::fprintf(stderr, "sweep: %zu/%zu runs done (%s, seed %llu%s), %s so far, about %s to go\n", runs.size(),
                 jobs.size(), plan["variants"][runs.back().variant]["name"].get<std::string>().c_str(),
                 static_cast<unsigned long long>(runs.back().seed), runs.back().exitCode ? ": FAILED" : "",
                 Duration(elapsed).c_str(), Duration(left).c_str());
  }
  return runs;
}

// The sweep's clock against its longest run: what a machine with a core a run would take.
void TellTimes(const std::vector<SweepRun>& runs, Clock::time_point start) {
  const SweepRun* longest = nullptr;
  for (const SweepRun& run : runs)
    if (!longest || run.wallSeconds > longest->wallSeconds) longest = &run;
  if (!longest) return;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::fprintf(stderr, "sweep: %zu runs in %.1f s; the longest run took %.1f s (%.1f s of processor time)\n",
               runs.size(), wall, longest->wallSeconds, longest->cpuSeconds);
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc | std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int RunSweep(const SweepOptions& o) {
  // Where the results go is checked before anything runs, as the sweep file is.
  if (int code = CheckOutputFile("--report", o.report)) return code;
  if (int code = CheckOutputFile("--plot", o.plot)) return code;
  const bool temporary = o.workDir.empty();
  const fs::path work = temporary ? MakeWorkDir() : fs::path(o.workDir);
  std::error_code ec;
  // create_directories returns false for a folder that exists already, so its result is dropped
  // and is_directory decides.
  if (work.empty() || (fs::create_directories(work, ec), !fs::is_directory(work, ec)))
    return Fail(2, "--sweep-dir: cannot make the folder " + work.string());
  // hardware_concurrency may return 0 when it cannot tell; max then still leaves one run at a
  // time.
  const std::size_t parallel = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  nlohmann::json plan;
  const auto start = Clock::now();
  int code = Prepare(o, work, parallel, plan);
  // A failed Prepare skips to the removal at the end, so a temporary folder goes in that case too.
  if (code == 0) {
    std::vector<Job> jobs = JobsOf(plan, work);
    const double prepared = std::chrono::duration<double>(Clock::now() - start).count();
    std::fprintf(stderr, "sweep: %zu variants x %zu seeds = %zu runs, %zu at once (variants ready in %.1f s)\n",
                 plan["variants"].size(), plan["seeds"].size(), jobs.size(), parallel, prepared);
    const std::vector<SweepRun> runs = RunAll(jobs, plan, parallel);
    TellTimes(runs, start);
    const nlohmann::ordered_json comparison = SweepComparison(plan, o.file, runs);
    std::fputs(SweepTable(comparison).c_str(), stdout);
    // Without --report the comparison still goes to a file, because the plot is drawn from that
    // file. In a temporary work folder it is deleted with the rest.
    const fs::path report = o.report.empty() ? work / "comparison.json" : fs::path(o.report);
    if (!WriteText(report, comparison.dump(1) + "\n")) code = Fail(1, report.string() + ": writing the report failed");
    if (code == 0 && !o.plot.empty())
      if (std::string failure = PlotReports({report.string()}, o.plot); !failure.empty()) code = Fail(1, failure);
    // Failed runs are told only after the comparison is written, so their entries are in it. The
    // test of code keeps the first failure, be it the report, the plot or an earlier run in the
    // list.
    for (const SweepRun& run : runs)
      if (code == 0 && run.exitCode != 0)
        code = Fail(1, "sweep: " + plan["variants"][run.variant]["name"].get<std::string>() + ", seed " +
                           std::to_string(run.seed) + " failed: " + run.error);
  }
  // Must come after the plot, whose input may lie in this folder. A folder named by the caller is
  // kept.
  if (temporary) fs::remove_all(work, ec);
  return code;
}

}  // namespace app::autoplay
