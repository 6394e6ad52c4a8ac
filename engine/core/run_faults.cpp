/*
 * Keeps one entry per fault kind in a service of the current runtime and passes lines to a
 * reporter held outside it. Report and Clear switch an entry between standing and not; entries
 * stay in the list, so a kind that fails again reuses its own.
 */
#include "engine/core/run_faults.h"

#include <vector>

#include "engine/core/runtime.h"

namespace engine {
namespace {

struct Fault {
  std::string kind;
  std::string line;
  bool standing = false;
  std::uint64_t untoldRepeats = 0;
};

// The faults of this run: a service, so a new runtime starts without any.
struct RunFaultList : Service {
  explicit RunFaultList(Runtime&) {}
  std::vector<Fault> faults;
};

std::function<void(const std::string&)>& Reporter() {
  static std::function<void(const std::string&)> reporter;
  return reporter;
}

void Tell(const std::string& line) {
  if (const auto& reporter = Reporter()) reporter(line);
}

void TellRepeatsOf(Fault& fault) {
  if (fault.untoldRepeats == 0) return;
  Tell(fault.line + " (" + std::to_string(fault.untoldRepeats) + " more times)");
  fault.untoldRepeats = 0;
}

// The pointer leads into the vector, so it holds only until a new kind is appended.
Fault* FindFault(std::string_view kind) {
  for (Fault& fault : Runtime::Instance().GetService<RunFaultList>().faults)
    if (fault.kind == kind) return &fault;
  return nullptr;
}

}  // namespace

void RunFaults::Report(std::string_view kind, std::string_view line) {
  Fault* fault = FindFault(kind);
  if (!fault) {
    auto& faults = Runtime::Instance().GetService<RunFaultList>().faults;
    faults.push_back({std::string(kind), {}, false, 0});
    fault = &faults.back();
  }
  // Three equal reports in a row tell the line once and leave a count of 2; after a Clear the same
  // line is told afresh.
  if (fault->standing && fault->line == line) {
    ++fault->untoldRepeats;
    return;
  }
  // Must run before the line is replaced, as the count belongs to the old one.
  TellRepeatsOf(*fault);
  fault->line = std::string(line);
  fault->standing = true;
  Tell(fault->line);
}

void RunFaults::Clear(std::string_view kind) {
  Fault* fault = FindFault(kind);
  if (!fault) return;
  TellRepeatsOf(*fault);
  fault->standing = false;
}

bool RunFaults::AnyStanding() {
  for (const Fault& fault : Runtime::Instance().GetService<RunFaultList>().faults)
    if (fault.standing) return true;
  return false;
}

std::string RunFaults::LineOf(std::string_view kind) {
  const Fault* fault = FindFault(kind);
  return fault && fault->standing ? fault->line : std::string();
}

void RunFaults::TellRepeats() {
  // Leaves each kind standing, so AnyStanding still answers correctly afterwards.
  for (Fault& fault : Runtime::Instance().GetService<RunFaultList>().faults) TellRepeatsOf(fault);
}

void RunFaults::SetReporter(std::function<void(const std::string&)> reporter) {
  Reporter() = std::move(reporter);
}

}  // namespace engine
