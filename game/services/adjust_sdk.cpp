/*
 * Starts the attribution service with the build's app token, unless a start-up component found
 * among the live objects does that itself.
 */
#include "game/services/adjust_sdk.h"

#include "engine/core/find.h"
#include "engine/services/attribution_client.h"
#include "game/services/analytics_settings.h"

namespace game {

void AdjustSDK::Init() {
  // Set ahead of the early return, so the identifier is available even when the start is left to
  // the component.
  m_sdkID = AnalyticsSettings::Get().adjustAppToken;
  const auto* starter = engine::FindObjectOfType<engine::AttributionStarter>();
  if (starter && !starter->startManually) return;
  engine::AttributionConfig config;
  config.appToken = m_sdkID;
  config.environment = engine::AttributionEnvironment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = engine::AttributionLogLevel::Error;
  config.sendInBackground = true;
  config.eventBuffering = true;
  engine::AttributionClient::Get().Start(config);
}

}  // namespace game
