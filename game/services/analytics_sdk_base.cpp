/*
 * Turns the game's analytics calls into named events with key and value arguments. The event
 * handlers build their list and pass it to the virtual CustomEvent, so an adaptor receives them by
 * overriding that one method; SetAccount and OnRequestPurchase send nothing here. Two helpers
 * stand apart: GetEventArgsDictionary converts an argument list to a keyed dictionary, and
 * GetOrderID makes an order number. Event names and keys are what the receiving service sees, so
 * renaming one splits its data.
 */
#include "game/services/analytics_sdk_base.h"

#include "engine/core/random.h"
#include "game/framework/composite_format.h"
#include "game/framework/time_helper.h"

namespace game {

void AnalyticsSDKBase::SetAccount(const std::string& /*accountID*/,
                                  const std::string& /*accountName*/,
                                  const std::string& /*serverName*/,
                                  const std::string& /*loginPlatform*/) {}

void AnalyticsSDKBase::OnGameStart() {
  // nullopt stands for an event without arguments, and GetEventArgsDictionary passes it on as
  // nullopt.
  CustomEvent("GameStart", std::nullopt);
}

void AnalyticsSDKBase::OnLevelStart(const std::string& idx) {
  CustomEvent("LevelStart", std::vector<CustomEventArgs>{{"level", idx}});
}

void AnalyticsSDKBase::OnLevelCompleted(const std::string& idx, std::int32_t score) {
  // The score is sent as a 64-bit integer, while the level index stays text.
  CustomEvent("LevelCompleted",
              std::vector<CustomEventArgs>{{"level", idx}, {"score", std::int64_t{score}}});
}

void AnalyticsSDKBase::OnLevelFailed(const std::string& idx) {
  CustomEvent("LevelFailed", std::vector<CustomEventArgs>{{"level", idx}});
}

void AnalyticsSDKBase::OnAdBegin(const std::string& adScene, const std::string& reason,
                                 const std::string& adSDKName) {
  CustomEvent("ad_begin", std::vector<CustomEventArgs>{
                              {"ad_scene", adScene}, {"ad_reason", reason}, {"ad_sdk", adSDKName}});
}

void AnalyticsSDKBase::OnAdFinished(const std::string& adScene, const std::string& adSDKName) {
  CustomEvent("ad_finished",
              std::vector<CustomEventArgs>{{"ad_scene", adScene}, {"ad_sdk", adSDKName}});
}

void AnalyticsSDKBase::OnAdFailed(const std::string& adScene, const std::string& failedReason,
                                  const std::string& adSDKName) {
  CustomEvent("ad_failed",
              std::vector<CustomEventArgs>{
                  {"ad_scene", adScene}, {"failed_reason", failedReason}, {"ad_sdk", adSDKName}});
}

void AnalyticsSDKBase::OnAdClicked(const std::string& adScene, const std::string& sdkName) {
  CustomEvent("ad_click", std::vector<CustomEventArgs>{{"ad_scene", adScene}, {"ad_sdk", sdkName}});
}

void AnalyticsSDKBase::OnRewardAdFinished() {
  // This name differs from the interstitial one by a single letter, adv against adi, so take care
  // when editing either.
  CustomEvent("adv_show_success", std::nullopt);
}

void AnalyticsSDKBase::OnIntersitialAdFinished() {
  CustomEvent("adi_show_success", std::nullopt);
}

void AnalyticsSDKBase::OnShopOpened() {
  CustomEvent("shop_open", std::nullopt);
}

void AnalyticsSDKBase::OnUnlockItem(const std::string& itemID) {
  CustomEvent("unlock_item", std::vector<CustomEventArgs>{{"itme_id", itemID}});
}

void AnalyticsSDKBase::GetMainHomeTimeReward(std::int32_t /*rewardID*/) {
  // Counts the click alone; the reward ID is not passed on.
  CustomEvent("click_mainhome_reward_ad", std::nullopt);
}

void AnalyticsSDKBase::GetWinGameReward(std::int32_t /*rewardID*/) {
  CustomEvent("click_win_game_reward_ad", std::nullopt);
}

void AnalyticsSDKBase::OnLevelUp(std::int32_t level) {
  // The level is a number here, whereas the level start, completed and failed events send text
  // under the same key.
  CustomEvent("level_up", std::vector<CustomEventArgs>{{"level", std::int64_t{level}}});
}

void AnalyticsSDKBase::OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem) {
  // The spent item is handed over as the ObjItem itself, not as its ID, so an adaptor has to cope
  // with more than text and numbers.
  CustomEvent("upgrade", std::vector<CustomEventArgs>{{"upgrade item", upgradeItem},
                                                      {"spend item", spendItem}});
}

std::optional<OrderedDict<std::string, EventValue>> AnalyticsSDKBase::GetEventArgsDictionary(
    const EventArgsList& args) {
  // An absent list stays absent, while a list without a single usable key gives an empty
  // dictionary.
  if (!args) return std::nullopt;
  OrderedDict<std::string, EventValue> dictionary;
  for (const CustomEventArgs& arg : *args) {
    // Arguments without a key are dropped. For a repeated key the last value wins: level 1, score
    // 5, level 2 gives level 2 and score 5.
    if (arg.m_evtKey.empty()) continue;
    if (EventValue* existing = dictionary.Find(arg.m_evtKey))
      *existing = arg.m_evtValue;
    else
      dictionary.Add(arg.m_evtKey, arg.m_evtValue);
  }
  return dictionary;
}

std::string AnalyticsSDKBase::GetOrderID() {
  // Joins a fixed prefix, the current time stamp and a random number, giving for example
  // 10001-1700000000000-42. The random part helps to tell apart orders made at the same time
  // stamp.
  return BV::CompositeFormat("{0}-{1}-{2}", "10001", BV::TimeHelper::GetTimeStamp(),
                             engine::Random::Range(0, 100));
}

void AnalyticsSDKBase::OnRequestPurchase(const std::string& /*orderID*/,
                                         const std::string& /*iapId*/, double /*currencyAmount*/,
                                         const std::string& /*currencyType*/,
                                         double /*virtualCurrencyAmount*/,
                                         const std::string& /*paymentType*/) {}

void AnalyticsSDKBase::OnPurchaseSuccess(const std::string& orderID) {
  CustomEvent("purchase_succeed", std::vector<CustomEventArgs>{{"order_id", orderID}});
}

}  // namespace game
