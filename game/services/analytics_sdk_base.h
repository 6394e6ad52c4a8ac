#pragma once
// The analytics adaptor: the operations every outside service answers. Each default turns the
// report into a named custom event with keyed parameters (handed to CustomEvent); adaptors
// override what their service reports differently. Adaptors are made through Create, which
// starts the service.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/ordered_dict.h"
#include "game/framework/debugger.h"
#include "game/save/obj_item.h"
#include "game/services/custom_event_args.h"

namespace game {

using EventArgsList = std::optional<std::vector<CustomEventArgs>>;

class AnalyticsSDKBase {
 public:
  virtual ~AnalyticsSDKBase() = default;

  // A new adaptor with m_sdkID empty, its Init run, then the debug line "[Brenvo] 添加数据分析SDK：
  // {class}, SDK ID：{m_sdkID}". Costs what the service's start costs; main thread.
  template <class T>
  static std::unique_ptr<T> Create() {
    auto sdk = std::make_unique<T>();
    sdk->m_sdkID.clear();
    sdk->Init();
    BV::Debugger::LogDebug("[Brenvo] 添加数据分析SDK：{0}, SDK ID：{1}", sdk->ClassName(),
                           sdk->m_sdkID);
    return sdk;
  }

  // The adaptor's class name, as log lines print it.
  virtual const char* ClassName() const = 0;
  // The service's app identifier (set by Init).
  const std::string& sdkID() const { return m_sdkID; }

  // Starts the service. Every adaptor defines it.
  virtual void Init() = 0;
  // Nothing by default.
  virtual void SetAccount(const std::string& accountID, const std::string& accountName,
                          const std::string& serverName, const std::string& loginPlatform);
  // Event "GameStart", no parameters.
  virtual void OnGameStart();
  // Event "LevelStart": "level".
  virtual void OnLevelStart(const std::string& idx);
  // Event "LevelCompleted": "level", "score".
  virtual void OnLevelCompleted(const std::string& idx, std::int32_t score);
  // Event "LevelFailed": "level".
  virtual void OnLevelFailed(const std::string& idx);
  // Event "ad_begin": "ad_scene", "ad_reason", "ad_sdk".
  virtual void OnAdBegin(const std::string& adScene, const std::string& reason,
                         const std::string& adSDKName);
  // Event "ad_finished": "ad_scene", "ad_sdk".
  virtual void OnAdFinished(const std::string& adScene, const std::string& adSDKName);
  // Event "ad_failed": "ad_scene", "failed_reason", "ad_sdk".
  virtual void OnAdFailed(const std::string& adScene, const std::string& failedReason,
                          const std::string& adSDKName);
  // Event "ad_click": "ad_scene", "ad_sdk".
  virtual void OnAdClicked(const std::string& adScene, const std::string& sdkName);
  // Event "adv_show_success".
  virtual void OnRewardAdFinished();
  // Event "adi_show_success".
  virtual void OnIntersitialAdFinished();
  // Event "shop_open".
  virtual void OnShopOpened();
  // Event "unlock_item": "itme_id" (the key as the services already receive it).
  virtual void OnUnlockItem(const std::string& itemID);
  // Event "click_mainhome_reward_ad", no parameters.
  virtual void GetMainHomeTimeReward(std::int32_t rewardID);
  // Event "click_win_game_reward_ad", no parameters.
  virtual void GetWinGameReward(std::int32_t rewardID);
  // Event "level_up": "level".
  virtual void OnLevelUp(std::int32_t level);
  // Event "upgrade": "upgrade item", "spend item".
  virtual void OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem);
  // Hands a named event to the service. Every adaptor defines it.
  virtual void CustomEvent(const std::string& eventID, const EventArgsList& args) = 0;
  // Nothing for none; otherwise key -> value of the arguments in order, skipping empty keys (a
  // repeated key keeps its first place and takes the later value). O(arguments).
  virtual std::optional<OrderedDict<std::string, EventValue>> GetEventArgsDictionary(
      const EventArgsList& args);
  // "10001-{Unix time in ms}-{random 0..99}" (the run's seeded random source).
  virtual std::string GetOrderID();
  // Nothing by default.
  virtual void OnRequestPurchase(const std::string& orderID, const std::string& iapId,
                                 double currencyAmount, const std::string& currencyType,
                                 double virtualCurrencyAmount, const std::string& paymentType);
  // Event "purchase_succeed": "order_id".
  virtual void OnPurchaseSuccess(const std::string& orderID);

 protected:
  std::string m_sdkID;
};

}  // namespace game
