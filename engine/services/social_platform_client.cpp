/*
 * Records the social platform's initialisation and app activation in the service report log. Init
 * keeps the app ID that ActivateApp reports later, so an activation before Init carries an empty
 * one.
 */
#include "engine/services/social_platform_client.h"

#include "engine/core/runtime.h"
#include "engine/services/service_report_log.h"

namespace engine {

SocialPlatformClient::SocialPlatformClient(Runtime& /*runtime*/) {}

SocialPlatformClient& SocialPlatformClient::Get() {
  return Runtime::Instance().GetService<SocialPlatformClient>();
}

void SocialPlatformClient::Init(const SocialInitOptions& options,
                                const std::function<void()>& onInitComplete) {
  initialized_ = true;
  appId_ = options.appId;
  // The client token is a credential: it is never written down.
  ServiceReportLog::Get().Record(kServiceName, "init",
                                 {{"appId", options.appId},
                                  {"cookie", options.cookie},
                                  {"logging", options.logging},
                                  {"status", options.status},
                                  {"xfbml", options.xfbml},
                                  {"frictionlessRequests", options.frictionlessRequests},
                                  {"locale", options.javascriptSDKLocale}});
  // Runs last, so the handler already sees IsInitialized true and the new app ID, and an
  // ActivateApp call inside it is logged after the "init" line. The check matters because calling
  // an empty std::function throws.
  if (onInitComplete) onInitComplete();
}

void SocialPlatformClient::ActivateApp() {
  ServiceReportLog::Get().Record(kServiceName, "activateApp", {{"appId", appId_}});
}

}  // namespace engine
