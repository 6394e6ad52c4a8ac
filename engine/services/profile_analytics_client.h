#pragma once
// Client of the player-profile and mission analytics service. It records what it would send in
// the service report log (service "TalkingData"); the device identifier is made once per data
// folder and kept there, as the service's own library keeps it on the device.
#include <string>

#include "engine/core/service.h"

namespace engine {

// Kinds of player profile the service knows (the values it expects).
enum class ProfileType : int { Anonymous = 0, Registered = 1, FaceBook = 3, Wechat = 6 };
// "Anonymous", "Registered", "FaceBook", "Wechat"; "Unknown" for other values.
const char* ToString(ProfileType type);

enum class ProfileGender : int { Unknown = 0, Male = 1, Female = 2 };
// "Unknown", "Male", "Female".
const char* ToString(ProfileGender gender);

// A player profile as the service holds it; each setter sends an update.
struct PlayerProfile {
  std::string accountId;
  ProfileType type = ProfileType::Anonymous;
  std::string name;
  int age = 0;
  int level = 0;
  ProfileGender gender = ProfileGender::Unknown;
  std::string gameServer;
};

class ProfileAnalyticsClient : public Service {
 public:
  static constexpr const char* kServiceName = "TalkingData";
  // The file in the data folder that keeps the device identifier.
  static constexpr const char* kDeviceIdFile = "analytics_device_id";

  explicit ProfileAnalyticsClient(Runtime& runtime);
  // The client of this run.
  static ProfileAnalyticsClient& Get();

  // Starts the service with the app identifier and the distribution channel. One report.
  void Start(const std::string& appId, const std::string& channel);
  // The device's identifier: 32 lower-case hex characters, read from (or, the first time, made
  // and written to) the data folder. One small file access on first call.
  const std::string& DeviceId();
  // Sends the whole profile (the service creates it for a new account ID). One report.
  void SetProfile(const PlayerProfile& profile);
  // Changes the level of the profile sent last; nothing when no profile was sent. One report.
  void SetProfileLevel(int level);
  // True once a profile was sent.
  bool HasProfile() const { return hasProfile_; }
  const PlayerProfile& profile() const { return profile_; }

  // Mission reports (a level is a mission, named by its ID). One report each.
  void MissionBegin(const std::string& missionId);
  void MissionCompleted(const std::string& missionId);
  void MissionFailed(const std::string& missionId, const std::string& cause);

  // Virtual-currency charges. One report each.
  void ChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                     const std::string& currencyType, double virtualCurrencyAmount,
                     const std::string& paymentType);
  void ChargeSuccess(const std::string& orderId);

 private:
  std::string deviceId_;
  PlayerProfile profile_;
  bool hasProfile_ = false;
};

}  // namespace engine
