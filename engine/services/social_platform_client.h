#pragma once
// Client of the social platform's SDK: initialisation and the app-activation report. It records
// what it would send in the service report log (service "Facebook"). Initialisation completes
// at once: the completion handler runs inside Init.
#include <functional>
#include <string>

#include "engine/core/service.h"

namespace engine {

// Everything Init is given besides the completion handler.
struct SocialInitOptions {
  std::string appId;
  std::string clientToken;
  bool cookie = true;
  bool logging = true;
  bool status = true;
  bool xfbml = false;
  bool frictionlessRequests = true;
  std::string authResponse;
  std::string javascriptSDKLocale = "en_US";
};

class SocialPlatformClient : public Service {
 public:
  static constexpr const char* kServiceName = "Facebook";

  explicit SocialPlatformClient(Runtime& runtime);
  // The client of this run.
  static SocialPlatformClient& Get();

  // True once Init ran in this run.
  bool IsInitialized() const { return initialized_; }
  // The app identifier Init was given (empty before).
  const std::string& AppId() const { return appId_; }
  // Initialises the SDK (one report), then calls `onInitComplete` when it is set.
  void Init(const SocialInitOptions& options, const std::function<void()>& onInitComplete);
  // Reports that the app was activated. One report.
  void ActivateApp();

 private:
  bool initialized_ = false;
  std::string appId_;
};

}  // namespace engine
