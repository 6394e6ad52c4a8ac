#pragma once
// Adaptor of the game analytics service: the game and its levels are progression events,
// advertisements are rewarded-video ad events.
#include <string>

#include "game/services/analytics_sdk_base.h"

namespace game {

class GASDK : public AnalyticsSDKBase {
 public:
  const char* ClassName() const override { return "GASDK"; }

  // Initialises the service client (its keys are the client's own settings).
  void Init() override;
  // The service's custom user ID = accountID.
  void SetAccount(const std::string& accountID, const std::string& accountName,
                  const std::string& serverName, const std::string& loginPlatform) override;
  // Progression start "event_start_game".
  void OnGameStart() override;
  // Progression start / complete / fail "event_start_level{idx}", "event_finish_level{idx}",
  // "event_fail_level{idx}" (the score is not sent).
  void OnLevelStart(const std::string& idx) override;
  void OnLevelCompleted(const std::string& idx, std::int32_t score) override;
  void OnLevelFailed(const std::string& idx) override;
  // Rewarded-video ad events: show, reward received, failed show, clicked.
  void OnAdBegin(const std::string& adScene, const std::string& reason,
                 const std::string& adSDKName) override;
  void OnAdFinished(const std::string& adScene, const std::string& adSDKName) override;
  void OnAdFailed(const std::string& adScene, const std::string& failedReason,
                  const std::string& adSDKName) override;
  void OnAdClicked(const std::string& adScene, const std::string& sdkName) override;
  // These report nothing to this service.
  void OnLevelUp(std::int32_t /*level*/) override {}
  void OnUpgrade(const std::string& /*upgradeItem*/, const ObjItem& /*spendItem*/) override {}
  void CustomEvent(const std::string& /*eventID*/, const EventArgsList& /*args*/) override {}
};

}  // namespace game
