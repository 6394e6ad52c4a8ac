/*
 * Translates game reports into calls on the shared GameAnalyticsClient. The adaptor keeps no state
 * of its own, so each report stands alone and is built from its arguments. Init has to run before
 * the others, which AnalyticsSDKBase::Create ensures.
 */
#include "game/services/ga_sdk.h"

#include "engine/services/game_analytics_client.h"
#include "game/framework/composite_format.h"

namespace game {

using engine::AdAction;
using engine::AdKind;
using engine::GameAnalyticsClient;
using engine::ProgressionStatus;

// Leaves m_sdkID empty, so the line Create logs for this adaptor shows no SDK ID.
void GASDK::Init() {
  GameAnalyticsClient::Get().Initialize();
}

void GASDK::SetAccount(const std::string& accountID, const std::string& /*accountName*/,
                       const std::string& /*serverName*/, const std::string& /*loginPlatform*/) {
  GameAnalyticsClient::Get().SetCustomId(accountID);
}

// Shares the Start status with OnLevelStart; only the event name tells a game start from a level
// start.
void GASDK::OnGameStart() {
  GameAnalyticsClient::Get().AddProgressionEvent(ProgressionStatus::Start, "event_start_game");
}

void GASDK::OnLevelStart(const std::string& idx) {
  // The level is part of the event name: idx "7" gives "event_start_level7". Changing the pattern
  // would split a level's data between two names.
  GameAnalyticsClient::Get().AddProgressionEvent(ProgressionStatus::Start,
                                                 BV::CompositeFormat("event_start_level{0}", idx));
}

void GASDK::OnLevelCompleted(const std::string& idx, std::int32_t /*score*/) {
  GameAnalyticsClient::Get().AddProgressionEvent(ProgressionStatus::Complete,
                                                 BV::CompositeFormat("event_finish_level{0}", idx));
}

void GASDK::OnLevelFailed(const std::string& idx) {
  GameAnalyticsClient::Get().AddProgressionEvent(ProgressionStatus::Fail,
                                                 BV::CompositeFormat("event_fail_level{0}", idx));
}

void GASDK::OnAdBegin(const std::string& adScene, const std::string& /*reason*/,
                      const std::string& adSDKName) {
  // The client takes the SDK name before the scene, the reverse of this method's parameters. Both
  // are strings, so swapping them would still compile. The ad kind is fixed, so whatever ad is
  // reported here counts as a rewarded video.
  GameAnalyticsClient::Get().AddAdEvent(AdAction::Show, AdKind::RewardedVideo, adSDKName, adScene);
}

void GASDK::OnAdFinished(const std::string& adScene, const std::string& adSDKName) {
  GameAnalyticsClient::Get().AddAdEvent(AdAction::RewardReceived, AdKind::RewardedVideo, adSDKName,
                                        adScene);
}

void GASDK::OnAdFailed(const std::string& adScene, const std::string& /*failedReason*/,
                       const std::string& adSDKName) {
  // The failure reason is dropped, so failures with different causes look alike to the service.
  GameAnalyticsClient::Get().AddAdEvent(AdAction::FailedShow, AdKind::RewardedVideo, adSDKName,
                                        adScene);
}

void GASDK::OnAdClicked(const std::string& adScene, const std::string& sdkName) {
  GameAnalyticsClient::Get().AddAdEvent(AdAction::Clicked, AdKind::RewardedVideo, sdkName, adScene);
}

}  // namespace game
