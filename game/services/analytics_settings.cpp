/*
 * Builds the settings on the first Get from build macros, matched to the fields by position.
 */
#include "game/services/analytics_settings.h"

namespace game {

const AnalyticsSettings& AnalyticsSettings::Get() {
  static const AnalyticsSettings settings{IF_TALKINGDATA_APP_ID, IF_FACEBOOK_APP_ID, IF_ADJUST_APP_TOKEN};
  return settings;
}

}  // namespace game
