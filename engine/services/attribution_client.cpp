/*
 * Turns attribution start-up into a single report in the service report log. A scene component
 * builds a configuration from its own fields in Awake and hands it to the run's client, which
 * marks itself started and records the settings with enum values written as names. Game code can
 * call the client's Start directly instead, with a configuration of its own.
 */
#include "engine/services/attribution_client.h"

#include "engine/assets/fields.h"
#include "engine/core/runtime.h"
#include "engine/services/service_report_log.h"

namespace engine {

namespace {
const char* ToString(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* ToString(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose:
      return "verbose";
    case AttributionLogLevel::Debug:
      return "debug";
    case AttributionLogLevel::Info:
      return "info";
    case AttributionLogLevel::Warn:
      return "warn";
    case AttributionLogLevel::Error:
      return "error";
    case AttributionLogLevel::Assert:
      return "assert";
    case AttributionLogLevel::Suppress:
      return "suppress";
  }
  // Reached only by a number outside the enum, such as 0, since the named levels run from 1 to 7.
  return "unknown";
}
}  // namespace

AttributionClient::AttributionClient(Runtime& /*runtime*/) {}

AttributionClient& AttributionClient::Get() {
  return Runtime::Instance().GetService<AttributionClient>();
}

void AttributionClient::Start(const AttributionConfig& config) {
  started_ = true;
  ServiceReportLog::Get().Record(kServiceName, "start",
                                 {{"appToken", config.appToken},
                                  {"environment", ToString(config.environment)},
                                  {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                                  {"logLevel", ToString(config.logLevel)},
                                  {"sendInBackground", config.sendInBackground},
                                  {"eventBuffering", config.eventBuffering}});
}

void AttributionStarter::Awake() {
  // The flag defaults to true, so a component whose data leaves it out starts nothing.
  if (startManually) return;
  AttributionConfig config;
  config.appToken = appToken;
  // Overrides the config's Sandbox default; the fields not set here keep theirs, so the report
  // shows log level "info" and false for the three switches.
  config.environment = AttributionEnvironment::Production;
  AttributionClient::Get().Start(config);
}

void RegisterServiceComponents() {
  ComponentRegistry::Instance().Register<AttributionStarter>();
}

}  // namespace engine
