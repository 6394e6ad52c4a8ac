#pragma once
// The UI scene's component types.

namespace game {

// Registers the panels, the resource counter, the debug tools and the overlay camera setter
// with the component registry. Idempotent.
void RegisterUiComponents();

}  // namespace game
