#pragma once
// Scene-file registration of the framework's components.

namespace BV {

// Registers EventManager and CommonTimeMgr with the component registry, so scenes can place
// them with their editor-set fields. Idempotent; call before loading scenes.
void RegisterFrameworkComponents();

}  // namespace BV
