#include "engine/base/run_context.h"

namespace engine {
namespace {

const RunContext*& Living() {
  static const RunContext* run = nullptr;
  return run;
}

}  // namespace

const RunContext* RunContext::Current() {
  return Living();
}

void RunContext::Install(const RunContext* run) {
  Living() = run;
}

}  // namespace engine
