/*
 * Brings the social platform up and reports the app's activation, at once when the platform is
 * already initialised and from the completion handler otherwise.
 */
#include "game/services/facebook_sdk.h"

#include "engine/services/social_platform_client.h"
#include "game/services/analytics_settings.h"

namespace game {

void FacebookSDK::Init() {
  m_sdkID = AnalyticsSettings::Get().facebookAppId;
  auto& platform = engine::SocialPlatformClient::Get();
  if (platform.IsInitialized()) {
    // This path bypasses OnInitComplete, so its log line does not appear.
    platform.ActivateApp();
    return;
  }
  engine::SocialInitOptions options;
  options.appId = m_sdkID;
  options.clientToken.clear();
  options.cookie = true;
  options.logging = true;
  options.status = true;
  options.xfbml = false;
  options.frictionlessRequests = true;
  options.authResponse.clear();
  options.javascriptSDKLocale = "en_US";
  // The handler captures this, so the adaptor must still exist when the platform calls it.
  platform.Init(options, [this] { OnInitComplete(); });
}

void FacebookSDK::OnInitComplete() {
  auto& platform = engine::SocialPlatformClient::Get();
  BV::Debugger::LogDebug("[FacebookAnalytics] Init Completed! AppID = {0} ", platform.AppId());
  platform.ActivateApp();
}

}  // namespace game
