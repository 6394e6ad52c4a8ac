/*
 * Writes player profile, mission and charge events as reports in the service report log, and keeps
 * a device identifier in the data folder. The last profile sent stays in memory, because a later
 * level change needs its account ID; SetProfile therefore has to come before SetProfileLevel. The
 * device identifier is resolved on first request, from memory, then the file, then fresh random
 * digits. Mission and charge calls keep no state and go straight to the log.
 */
#include "engine/services/profile_analytics_client.h"

#include <fmt/format.h>

#include <random>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/services/service_report_log.h"
#include "engine/system/files.h"

namespace engine {

const char* ToString(ProfileType type) {
  // The enum values have gaps: 3 and 6 are named, while a cast 2 matches no case and falls through
  // to "Unknown".
  switch (type) {
    case ProfileType::Anonymous:
      return "Anonymous";
    case ProfileType::Registered:
      return "Registered";
    case ProfileType::FaceBook:
      return "FaceBook";
    case ProfileType::Wechat:
      return "Wechat";
  }
  return "Unknown";
}

const char* ToString(ProfileGender gender) {
  switch (gender) {
    case ProfileGender::Unknown:
      return "Unknown";
    case ProfileGender::Male:
      return "Male";
    case ProfileGender::Female:
      return "Female";
  }
  return "Unknown";
}

namespace {

// Accepts exactly the form NewDeviceId produces. Upper-case hex, a trailing carriage return (33
// characters) or an empty string fails, and DeviceId then makes a new identifier.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Not the game's seeded random source: a device identifier must not shift the run's sequence.
std::string NewDeviceId() {
  std::random_device device;
  std::string id;
  // Each draw gives eight digits, four draws the 32 that IsDeviceId demands. The zero padding
  // matters: a draw of 42 becomes "0000002a", where a bare "2a" would leave the text short and
  // have it rejected on the next run.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", device());
  return id;
}

// The ordered JSON type keeps the fields in the sequence listed here, and both enums go out as
// names, not numbers.
nlohmann::ordered_json ProfileFields(const PlayerProfile& p) {
  return {{"accountId", p.accountId},
          {"type", ToString(p.type)},
          {"name", p.name},
          {"age", p.age},
          {"level", p.level},
          {"gender", ToString(p.gender)},
          {"gameServer", p.gameServer}};
}

}  // namespace

ProfileAnalyticsClient::ProfileAnalyticsClient(Runtime& /*runtime*/) {}

ProfileAnalyticsClient& ProfileAnalyticsClient::Get() {
  return Runtime::Instance().GetService<ProfileAnalyticsClient>();
}

void ProfileAnalyticsClient::Start(const std::string& appId, const std::string& channel) {
  ServiceReportLog::Get().Record(kServiceName, "start", {{"appId", appId}, {"channel", channel}});
}

const std::string& ProfileAnalyticsClient::DeviceId() {
  // Once set, the identifier stays the same for this client's lifetime, even if the file changes
  // or the data folder moves.
  if (!deviceId_.empty()) return deviceId_;
  std::filesystem::path path = Application::persistentDataPath() / kDeviceIdFile;
  // The first line of the file, when there is one.
  std::string stored = Files::Read(path.string()).ValueOr({});
  // With no newline, find returns npos and substr keeps the whole text; a missing or unreadable
  // file gives an empty string, which the check below turns down.
  stored = stored.substr(0, stored.find('\n'));
  if (IsDeviceId(stored)) return deviceId_ = stored;
  deviceId_ = NewDeviceId();
  // Replaced whole, never written through a symlink planted in the data folder.
  // A device id that cannot be kept is made afresh next run; nothing else depends on it.
  (void)Files::WriteAtomically(path.string(), deviceId_ + "\n");
  return deviceId_;
}

void ProfileAnalyticsClient::SetProfile(const PlayerProfile& profile) {
  // Stored before reporting, so the report and later level changes work from the same copy.
  profile_ = profile;
  hasProfile_ = true;
  ServiceReportLog::Get().Record(kServiceName, "profile", ProfileFields(profile_));
}

void ProfileAnalyticsClient::SetProfileLevel(int level) {
  // Without a profile there is no account ID to attach the level to, so the call changes nothing
  // and records nothing.
  if (!hasProfile_) return;
  profile_.level = level;
  ServiceReportLog::Get().Record(kServiceName, "profileLevel",
                                 {{"accountId", profile_.accountId}, {"level", level}});
}

void ProfileAnalyticsClient::MissionBegin(const std::string& missionId) {
  ServiceReportLog::Get().Record(kServiceName, "missionBegin", {{"missionId", missionId}});
}

void ProfileAnalyticsClient::MissionCompleted(const std::string& missionId) {
  ServiceReportLog::Get().Record(kServiceName, "missionCompleted", {{"missionId", missionId}});
}

void ProfileAnalyticsClient::MissionFailed(const std::string& missionId, const std::string& cause) {
  ServiceReportLog::Get().Record(kServiceName, "missionFailed",
                                 {{"missionId", missionId}, {"cause", cause}});
}

void ProfileAnalyticsClient::ChargeRequest(const std::string& orderId, const std::string& iapId,
                                           double currencyAmount, const std::string& currencyType,
                                           double virtualCurrencyAmount,
                                           const std::string& paymentType) {
  ServiceReportLog::Get().Record(kServiceName, "chargeRequest",
                                 {{"orderId", orderId},
                                  {"iapId", iapId},
                                  {"currencyAmount", currencyAmount},
                                  {"currencyType", currencyType},
                                  {"virtualCurrencyAmount", virtualCurrencyAmount},
                                  {"paymentType", paymentType}});
}

// Carries the order ID alone; the amounts and currency stand only in the chargeRequest report with
// the same ID.
void ProfileAnalyticsClient::ChargeSuccess(const std::string& orderId) {
  ServiceReportLog::Get().Record(kServiceName, "chargeSuccess", {{"orderId", orderId}});
}

}  // namespace engine
