#pragma once
// Adaptor of the social platform: it only reports the app's activation.
#include <string>

#include "game/services/analytics_sdk_base.h"

namespace game {

class FacebookSDK : public AnalyticsSDKBase {
 public:
  const char* ClassName() const override { return "FacebookSDK"; }

  // m_sdkID = the platform app identifier setting; reports an activation when the platform SDK
  // is initialised already, otherwise initialises it with OnInitComplete as completion handler.
  void Init() override;
  // Logs "[FacebookAnalytics] Init Completed! AppID = {id} " and reports an activation.
  void OnInitComplete();
  void CustomEvent(const std::string& /*eventID*/, const EventArgsList& /*args*/) override {}
};

}  // namespace game
