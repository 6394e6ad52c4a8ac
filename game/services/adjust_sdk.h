#pragma once
// Adaptor of the attribution service: it only starts the service.
#include <string>

#include "game/services/analytics_sdk_base.h"

namespace game {

class AdjustSDK : public AnalyticsSDKBase {
 public:
  const char* ClassName() const override { return "AdjustSDK"; }

  // m_sdkID = the app token setting. Leaves the start to the service's own start-up component
  // when the scenes hold one that is not set to start manually; otherwise starts the service
  // (production, log level error with suppression allowed, sending in background, buffering).
  // O(objects) for the look-up.
  void Init() override;
  void CustomEvent(const std::string& /*eventID*/, const EventArgsList& /*args*/) override {}
};

}  // namespace game
