// Component types are registered under their own class names, the names the scene files use:
// every engine and game type the start-up registers is found by its class name, as the
// compiler's run-time type information spells it.
#include "game/game_setup.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/component_registry.h"

namespace {

// The C++ name of a type as the compiler's run-time type information spells it, unmangled.
std::string Demangled(const std::type_index& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? std::string(name.get()) : std::string(type.name());
}

TEST(GameSetupTest, EveryEngineAndGameComponentIsRegisteredUnderItsClassName) {
  game::RegisterGameComponents();
  const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  int checked = 0;
  for (const std::string& name : registry.Names()) {
    const engine::ComponentType* type = registry.Find(name);
    ASSERT_NE(type, nullptr) << name;
    const std::string full = Demangled(type->type);
    // Types the test programs register for themselves live in namespaces of their own.
    const bool ours = full.rfind("engine::", 0) == 0 || full.rfind("game::", 0) == 0 ||
                      full.rfind("BV::", 0) == 0;
    if (!ours) continue;
    EXPECT_EQ(full.substr(full.rfind("::") + 2), name) << full;
    ++checked;
  }
  // The ones a scene of each kind needs: an engine widget, a game manager, a framework service.
  for (const char* name : {"Canvas", "NavMeshAgent", "GameManager", "PlayerMove2", "EventManager",
                           "SetupGame", "UINotice"})
    EXPECT_NE(registry.Find(name), nullptr) << name;
  EXPECT_GT(checked, 0);
}

}  // namespace
