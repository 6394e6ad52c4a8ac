#pragma once
// The app identifiers the analytics adaptors start their services with. They belong to the
// game's service accounts, so they are build settings (IF_TALKINGDATA_APP_ID,
// IF_FACEBOOK_APP_ID, IF_ADJUST_APP_TOKEN), never literals in the code.
#include <string>

namespace game {

struct AnalyticsSettings {
  // 32 upper-case hexadecimal characters.
  std::string talkingDataAppId;
  // 7 decimal digits.
  std::string facebookAppId;
  // 12 lower-case letters and digits.
  std::string adjustAppToken;

  // The build's settings. O(1).
  static const AnalyticsSettings& Get();
};

}  // namespace game
