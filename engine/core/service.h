#pragma once
// The base of a module's per-runtime state (physics world, tweens, navigation, ...). The
// runtime makes one of each type on first use (Runtime::GetService) and destroys it with
// itself; a service's constructor takes the runtime it belongs to.

namespace engine {

class Runtime;

// Per-runtime state of a module. Created on first use.
class Service {
 public:
  virtual ~Service() = default;
};

}  // namespace engine
