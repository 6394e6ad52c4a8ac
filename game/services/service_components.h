#pragma once
// Scene-file registration of the services' components (both are also made on first use).

namespace game {

// Registers AnalyticsSDKManager and Advertising. Called by RegisterGameComponents.
void RegisterServiceComponents();

}  // namespace game
