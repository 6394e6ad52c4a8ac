/*
 * Passes each game report to the adaptors held in m_sdks, one after another in vector order. Awake
 * fills that vector; a report made earlier still writes its log line, but its loop has no adaptor
 * to call. Level reports go through CheckLevelIndex before the loop and custom events through a
 * test for an empty name, while the other reports reach the adaptors unchecked.
 */
#include "game/services/analytics_sdk_manager.h"

#include "game/framework/composite_format.h"
#include "game/services/adjust_sdk.h"
#include "game/services/facebook_sdk.h"
#include "game/services/ga_sdk.h"
#include "game/services/talking_data_sdk.h"

namespace game {

using BV::Debugger;

void AnalyticsSDKManager::Awake() {
  PersistentSingleton::Awake();
  // A repeated Awake keeps the existing adaptors. Creating them again would start each service
  // twice and send each report twice.
  if (!m_sdks.empty()) return;
  // The push order is the fan-out order. Create runs Init before the adaptor enters the vector, so
  // a report never reaches an adaptor that has not been through Init.
  m_sdks.push_back(AnalyticsSDKBase::Create<TalkingDataSDK>());
  m_sdks.push_back(AnalyticsSDKBase::Create<GASDK>());
  m_sdks.push_back(AnalyticsSDKBase::Create<AdjustSDK>());
  m_sdks.push_back(AnalyticsSDKBase::Create<FacebookSDK>());
}

void AnalyticsSDKManager::SetAccount(const std::string& accountID, const std::string& accountName,
                                     const std::string& serverName,
                                     const std::string& loginPlatform) {
  for (auto& sdk : m_sdks) sdk->SetAccount(accountID, accountName, serverName, loginPlatform);
}

void AnalyticsSDKManager::GameStart() {
  Debugger::LogDebug("[Brenvo] 游戏开始!!");
  for (auto& sdk : m_sdks) sdk->OnGameStart();
}

// Both bounds are inclusive: 1 and 50 pass, 0 and 51 do not. The two rejections log different
// lines, so the log tells an unknown level from one beyond the reported range.
bool AnalyticsSDKManager::CheckLevelIndex(const char* operation, std::int32_t idx) const {
  if (idx <= 0) {
    Debugger::LogDebug("[Brenvo] {0} 没有通过StartGame进入游戏，不知道关卡索引", operation);
    return false;
  }
  if (idx > kMaxLevelIndex) {
    Debugger::LogDebug("[Brenvo] {0} 关卡数据过多，超出统计范围", operation);
    return false;
  }
  return true;
}

void AnalyticsSDKManager::LevelStart(std::int32_t idx) {
  // Logged before the check, so a rejected level still leaves a trace: index 51 gives this line,
  // then the reason, and no adaptor is called.
  Debugger::LogDebug("[Brenvo] 进入关卡!! level idx = {0}", idx);
  if (!CheckLevelIndex("LevelStart", idx)) return;
  const std::string level = std::to_string(idx);
  for (auto& sdk : m_sdks) sdk->OnLevelStart(level);
}

void AnalyticsSDKManager::LevelComplete(std::int32_t idx, std::int32_t score) {
  Debugger::LogDebug("[Brenvo] 关卡胜利!! level idx = {0} score = {1}", idx, score);
  if (!CheckLevelIndex("LevelComplete", idx)) return;
  const std::string level = std::to_string(idx);
  for (auto& sdk : m_sdks) sdk->OnLevelCompleted(level, score);
}

void AnalyticsSDKManager::LevelFail(std::int32_t idx) {
  Debugger::LogDebug("[Brenvo] 关卡失败!! level idx = {0}", idx);
  if (!CheckLevelIndex("LevelFail", idx)) return;
  const std::string level = std::to_string(idx);
  for (auto& sdk : m_sdks) sdk->OnLevelFailed(level);
}

void AnalyticsSDKManager::ShopOpen() {
  Debugger::LogDebug("[Brenvo] 打开商城界面");
  for (auto& sdk : m_sdks) sdk->OnShopOpened();
}

void AnalyticsSDKManager::AdClick(const std::string& adScene) {
  Debugger::LogDebug("[Brenvo] 点击广告详情页 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdClicked(adScene, "");
}

void AnalyticsSDKManager::AdBegin(const std::string& adScene) {
  Debugger::LogDebug("[Brenvo] 开始播放广告 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdBegin(adScene, "", "");
}

void AnalyticsSDKManager::AdSuccess(const std::string& adScene) {
  Debugger::LogDebug("[Brenvo] 广告播放结束 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdFinished(adScene, "");
}

void AnalyticsSDKManager::AdFail(const std::string& adScene) {
  Debugger::LogDebug("[Brenvo] 广告播放失败 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdFailed(adScene, "", "");
}

// A missing list and an empty one both give an empty text. A parameter without a value still
// prints its key, followed by nothing after the second label.
std::string AnalyticsSDKManager::ArgsText(const EventArgsList& args) {
  std::string text;
  if (!args) return text;
  for (const CustomEventArgs& arg : *args)
    text += BV::CompositeFormat("参数名:{0}  参数：{1}    ", arg.m_evtKey,
                                EventValueText(arg.m_evtValue));
  return text;
}

void AnalyticsSDKManager::CustomEvent(const std::string& eventID, const EventArgsList& args) {
  // Tested before the log call, so an unnamed event leaves no trace, unlike a rejected level
  // index.
  if (eventID.empty()) return;
  Debugger::LogDebug("[Brenvo] 自定义事件 事件名称 = {0}, 事件参数 = {1}", eventID, ArgsText(args));
  for (auto& sdk : m_sdks) sdk->CustomEvent(eventID, args);
}

// Needed by no report: the adaptors are created in Awake, and this only writes a line.
void AnalyticsSDKManager::Init() {
  Debugger::LogDebug("[Brenvo] AnalyticsSDKManager初始化");
}

}  // namespace game
