#pragma once
// The game's one entry to analytics: owns one adaptor per outside service and hands every report
// to each of them in turn, synchronously, in the order TalkingDataSDK, GASDK, AdjustSDK,
// FacebookSDK. Errors of an adaptor are not caught: they stop the fan-out and reach the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/persistent_singleton.h"
#include "game/services/analytics_sdk_base.h"

namespace game {

class AnalyticsSDKManager : public BV::PersistentSingleton<AnalyticsSDKManager> {
 public:
  static constexpr const char* kTypeName = "AnalyticsSDKManager";
  // Level indexes outside 1..kMaxLevelIndex are logged and not reported.
  static constexpr std::int32_t kMaxLevelIndex = 50;

  // Creates the four adaptors, which starts their services, before any report.
  void Awake() override;

  // Hands the account to every adaptor (start-up: "", "", "Brenvo", "None").
  void SetAccount(const std::string& accountID, const std::string& accountName,
                  const std::string& serverName, const std::string& loginPlatform);
  // "[Brenvo] 游戏开始!!", then OnGameStart on each adaptor.
  void GameStart();
  // Logs, then reports OnLevelStart(idx as text) when idx is 1..50 (else logs why not).
  void LevelStart(std::int32_t idx);
  // Logs, then reports OnLevelCompleted(idx as text, score) when idx is 1..50.
  void LevelComplete(std::int32_t idx, std::int32_t score);
  // Logs, then reports OnLevelFailed(idx as text) when idx is 1..50.
  void LevelFail(std::int32_t idx);
  // "[Brenvo] 打开商城界面", then OnShopOpened.
  void ShopOpen();
  // Advertisement life: OnAdClicked(adScene, ""), OnAdBegin(adScene, "", ""),
  // OnAdFinished(adScene, ""), OnAdFailed(adScene, "", ""), each after its log line.
  void AdClick(const std::string& adScene);
  void AdBegin(const std::string& adScene);
  void AdSuccess(const std::string& adScene);
  void AdFail(const std::string& adScene);
  // Logs the event and its arguments and hands both to every adaptor; an empty eventID does
  // nothing at all.
  void CustomEvent(const std::string& eventID, const EventArgsList& args);
  // "[Brenvo] AnalyticsSDKManager初始化".
  void Init();

  // The adaptors in fan-out order (tests read them; do not keep pointers across frames).
  const std::vector<std::unique_ptr<AnalyticsSDKBase>>& sdks() const { return m_sdks; }

  // The arguments' text of the CustomEvent log line: empty for none, otherwise
  // "参数名:{key}  参数：{value}    " for each argument in order.
  static std::string ArgsText(const EventArgsList& args);

 private:
  // True when idx is within 1..50; otherwise logs the line of `operation` and returns false.
  bool CheckLevelIndex(const char* operation, std::int32_t idx) const;

  std::vector<std::unique_ptr<AnalyticsSDKBase>> m_sdks;
};

}  // namespace game
