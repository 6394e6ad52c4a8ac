#pragma once
// Start-up of the engine as a whole: the one place that knows every engine module.

namespace engine {

// Registers the engine's own component types (colliders, agents, UI widgets, ...) and plugs
// the scene file reader into the scene manager. Idempotent; call before loading a scene.
void RegisterEngineComponents();

}  // namespace engine
