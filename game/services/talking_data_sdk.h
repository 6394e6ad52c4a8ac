#pragma once
// Adaptor of the player-profile and mission analytics service: levels are missions, the account
// is a player profile, purchases are virtual-currency charges.
#include <string>

#include "game/services/analytics_sdk_base.h"

namespace game {

class TalkingDataSDK : public AnalyticsSDKBase {
 public:
  const char* ClassName() const override { return "TalkingDataSDK"; }

  // m_sdkID = the app identifier setting, m_channel = "Android"; starts the service.
  void Init() override;
  // Sends the profile of accountID (the device identifier when empty) and logs it.
  void SetAccount(const std::string& accountID, const std::string& accountName,
                  const std::string& serverName, const std::string& loginPlatform) override;
  // Mission begin / completed / failed ("failed") with the level text as mission ID.
  void OnLevelStart(const std::string& idx) override;
  void OnLevelCompleted(const std::string& idx, std::int32_t score) override;
  void OnLevelFailed(const std::string& idx) override;
  // Sets the profile's level when a profile exists.
  void OnLevelUp(std::int32_t level) override;
  // "{m_accountID}-{Unix time in ms}-{random 0..99}".
  std::string GetOrderID() override;
  // A charge request under a new order ID of its own (the given one is not used).
  void OnRequestPurchase(const std::string& orderID, const std::string& iapId,
                         double currencyAmount, const std::string& currencyType,
                         double virtualCurrencyAmount, const std::string& paymentType) override;
  void OnPurchaseSuccess(const std::string& orderID) override;
  // These report nothing to this service.
  void OnIntersitialAdFinished() override {}
  void OnRewardAdFinished() override {}
  void OnShopOpened() override {}
  void GetMainHomeTimeReward(std::int32_t /*rewardID*/) override {}
  void GetWinGameReward(std::int32_t /*rewardID*/) override {}
  void CustomEvent(const std::string& /*eventID*/, const EventArgsList& /*args*/) override {}

  const std::string& channel() const { return m_channel; }
  const std::string& accountID() const { return m_accountID; }

 private:
  std::string m_channel;
  // Set once the service's profile exists (the profile itself is the client's).
  bool m_account = false;
  std::string m_accountID;
};

}  // namespace game
