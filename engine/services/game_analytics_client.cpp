/*
 * Turns progression, advertisement and user ID calls into lines of the service report log. The
 * calls share no state beyond the keys and the initialized flag, and each writes its line at once,
 * with enum values spelled as names. Event methods do not consult the initialized flag, so their
 * lines appear whether or not Initialize ran.
 */
#include "engine/services/game_analytics_client.h"

#include <utility>

#include "engine/core/runtime.h"
#include "engine/services/service_report_log.h"

namespace engine {

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return "Unknown";
}

const char* ToString(AdAction action) {
  switch (action) {
    case AdAction::Clicked:
      return "Clicked";
    case AdAction::Show:
      return "Show";
    case AdAction::FailedShow:
      return "FailedShow";
    case AdAction::RewardReceived:
      return "RewardReceived";
  }
  return "Unknown";
}

const char* ToString(AdKind kind) {
  switch (kind) {
    case AdKind::Video:
      return "Video";
    case AdKind::RewardedVideo:
      return "RewardedVideo";
    case AdKind::Interstitial:
      return "Interstitial";
  }
  return "Unknown";
}

// The defaults are build settings (see the top-level CMakeLists.txt).
GameAnalyticsClient::GameAnalyticsClient(Runtime& /*runtime*/)
    : gameKey_(IF_GA_GAME_KEY), secretKey_(IF_GA_SECRET_KEY) {}

GameAnalyticsClient& GameAnalyticsClient::Get() {
  return Runtime::Instance().GetService<GameAnalyticsClient>();
}

// Changes the keys in memory only and writes no report. Call it before Initialize, which reads the
// game key at that moment; a later change reaches the log only through another Initialize.
void GameAnalyticsClient::SetKeys(std::string gameKey, std::string secretKey) {
  gameKey_ = std::move(gameKey);
  secretKey_ = std::move(secretKey);
}

void GameAnalyticsClient::Initialize() {
  initialized_ = true;
  ServiceReportLog::Get().Record(kServiceName, "initialize", {{"gameKey", gameKey_}});
}

// The ID is not kept in the client and later event lines do not repeat it, so a log reader links
// them by line order.
void GameAnalyticsClient::SetCustomId(const std::string& id) {
  ServiceReportLog::Get().Record(kServiceName, "setCustomId", {{"customId", id}});
}

void GameAnalyticsClient::AddProgressionEvent(ProgressionStatus status, const std::string& name) {
  ServiceReportLog::Get().Record(kServiceName, "progression",
                                 {{"status", ToString(status)}, {"name", name}});
}

// The kind goes out under the key "type": Show with RewardedVideo gives "action" "Show" and "type"
// "RewardedVideo".
void GameAnalyticsClient::AddAdEvent(AdAction action, AdKind kind, const std::string& network,
                                     const std::string& placement) {
  ServiceReportLog::Get().Record(kServiceName, "ad",
                                 {{"action", ToString(action)},
                                  {"type", ToString(kind)},
                                  {"network", network},
                                  {"placement", placement}});
}

}  // namespace engine
