/*
 * Holds the one journal list and registers the test components after the engine's.
 */
#include "support/recording_component.h"

#include "engine/assets/fields.h"
#include "engine/engine_components.h"

namespace testing_support {

std::vector<std::string>& Journal::Lines() {
  // Built on first call, so recording needs no set-up.
  static std::vector<std::string> lines;
  return lines;
}

void RegisterTestComponents() {
  engine::RegisterEngineComponents();
  engine::ComponentRegistry::Instance().Register<Recorder>("Recorder");
  engine::ComponentRegistry::Instance().Register<Copier>("Copier");
}

}  // namespace testing_support
