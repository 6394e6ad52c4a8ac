#pragma once
// Client of the game analytics service (progression and advertisement events). It records what
// it would send in the service report log (service "GA"). Its keys are its own settings; the
// secret key signs requests and is never written to the report log.
#include <string>

#include "engine/core/service.h"

namespace engine {

enum class ProgressionStatus : int { Start = 1, Complete = 2, Fail = 3 };
// "Start", "Complete", "Fail".
const char* ToString(ProgressionStatus status);

enum class AdAction : int { Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4 };
// "Clicked", "Show", "FailedShow", "RewardReceived".
const char* ToString(AdAction action);

enum class AdKind : int { Video = 1, RewardedVideo = 2, Interstitial = 3 };
// "Video", "RewardedVideo", "Interstitial".
const char* ToString(AdKind kind);

class GameAnalyticsClient : public Service {
 public:
  static constexpr const char* kServiceName = "GA";

  explicit GameAnalyticsClient(Runtime& runtime);
  // The client of this run.
  static GameAnalyticsClient& Get();

  // The key settings (build settings IF_GA_GAME_KEY and IF_GA_SECRET_KEY unless changed).
  const std::string& gameKey() const { return gameKey_; }
  void SetKeys(std::string gameKey, std::string secretKey);

  // Starts the client with its keys; reports the game key only. One report.
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  // Sets the user ID sent with later events. One report.
  void SetCustomId(const std::string& id);
  // One report each.
  void AddProgressionEvent(ProgressionStatus status, const std::string& name);
  void AddAdEvent(AdAction action, AdKind kind, const std::string& network,
                  const std::string& placement);

 private:
  std::string gameKey_;
  std::string secretKey_;
  bool initialized_ = false;
};

}  // namespace engine
