/*
 * Runs one advertisement at a time as a small state machine over m_adData. A Show call stores the
 * position and callback, sets isPlaying and hands the adaptor a result handler. That handler ends
 * in OnRewardVideoFinished, which only records and reports the outcome; the next Update runs the
 * callback and resets the state. isPlaying stays set from the hand-over until that reset, which is
 * what turns a second request away.
 */
#include "game/services/advertising.h"

#include <utility>

#include "game/framework/debugger.h"
#include "game/services/analytics_sdk_manager.h"

namespace game {

using BV::Debugger;

void Advertising::Init() {}

void Advertising::SetSDK(std::shared_ptr<IAdvertiseSDK> sdk) {
  m_ad = std::move(sdk);
  Debugger::Log("[Brenvo] 设置广告SDK：{0}", m_ad ? m_ad->ToString() : std::string());
}

std::function<void(bool)> Advertising::ResultHandler() {
  engine::Ref<Advertising> self = this;
  return [self](bool success) {
    if (Advertising* ad = self.Get()) ad->OnRewardVideoFinished(success);
  };
}

void Advertising::ShowRewardVideo(const std::string& position, std::function<void(bool)> callback) {
  if (m_adData.isPlaying) {
    Debugger::LogDebug("[Brenvo] 当前已有广告正在播放 Position = {0}", m_adData.position);
    return;
  }
  // Reported before the check for an adaptor, so a request counts as a click even when none is
  // installed.
  if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->AdClick(position);
  m_adData.adType = AdType::RewardVideo;
  m_adData.position = position;
  m_adData.m_resCallback = std::move(callback);
  if (!m_ad) return;
  Debugger::LogDebug("[Brenvo] 开始播放广告 Position = {0}", position);
  if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->AdBegin(position);
  // Has to be set before the adaptor is called: a result reported from inside that call would be
  // ignored while isPlaying is false.
  m_adData.isPlaying = true;
  // The adaptor may be replaced from inside its own call: keep it alive until it returns.
  std::shared_ptr<IAdvertiseSDK> sdk = m_ad;
  sdk->ShowRewardVideo(ResultHandler(), position);
}

void Advertising::ShowInterstitial(const std::string& position, std::function<void()> callback) {
  if (m_adData.isPlaying) {
    Debugger::LogDebug("[Brenvo] 当前已有广告正在播放 Position = {0}", m_adData.position);
    return;
  }
  m_adData.adType = AdType::Interstitial;
  m_adData.position = position;
  m_adData.m_callBack = std::move(callback);
  if (!m_ad) return;
  Debugger::LogDebug("[Brenvo] 开始播放广告 Position = {0}", position);
  m_adData.isPlaying = true;
  std::function<void(bool)> handler = ResultHandler();
  std::shared_ptr<IAdvertiseSDK> sdk = m_ad;
  // The interstitial callback carries no result, so being called at all counts as success and is
  // reported as AdSuccess.
  sdk->ShowInterstitial([handler] { handler(true); }, position);
}

void Advertising::OnRewardVideoFinished(bool success) {
  if (!m_adData.isPlaying) return;
  m_adData.isFinished = true;
  m_adData.isSuccessed = success;
  auto* analytics = AnalyticsSDKManager::Instance();
  // The result flags are already set, so the caller still gets its callback when there is no
  // analytics manager.
  if (!analytics) return;
  if (success)
    analytics->AdSuccess(m_adData.position);
  else
    analytics->AdFail(m_adData.position);
}

void Advertising::Update() {
  if (!m_adData.isPlaying || !m_adData.isFinished) return;
  // Still busy while the callback runs: a request made from inside it is refused.
  m_adData.CallOnFinished();
  m_adData.Reset();
}

}  // namespace game
