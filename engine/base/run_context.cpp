/*
 * Keeps the installed run context in one process-wide pointer, null at first, which Install
 * overwrites.
 */
#include "engine/base/run_context.h"

namespace engine {
namespace {

const RunContext*& Installed() {
  static const RunContext* run = nullptr;
  return run;
}

}  // namespace

const RunContext* RunContext::Current() {
  return Installed();
}

void RunContext::Install(const RunContext* run) {
  Installed() = run;
}

}  // namespace engine
