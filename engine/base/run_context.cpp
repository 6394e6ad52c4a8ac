#include "engine/base/run_context.h"

namespace engine {
namespace {

const RunContext*& InstalledRun() {
  static const RunContext* run = nullptr;
  return run;
}

}  // namespace

const RunContext* RunContext::Current() {
  return InstalledRun();
}

void RunContext::Install(const RunContext* run) {
  InstalledRun() = run;
}

}  // namespace engine
