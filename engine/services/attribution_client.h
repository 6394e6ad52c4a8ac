#pragma once
// Client of the attribution service. It records what it would send in the service report log
// (service "Adjust"). The service's own start-up component (AttributionStarter) may sit in a
// scene; unless it is set to start manually, it starts the service itself when created.
#include <string>

#include "engine/core/component.h"
#include "engine/core/service.h"

namespace engine {

enum class AttributionEnvironment : int { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel : int { Verbose = 1, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
  bool eventBuffering = false;
};

class AttributionClient : public Service {
 public:
  static constexpr const char* kServiceName = "Adjust";

  explicit AttributionClient(Runtime& runtime);
  // The client of this run.
  static AttributionClient& Get();

  // Starts the service with the configuration. One report.
  void Start(const AttributionConfig& config);
  bool IsStarted() const { return started_; }

 private:
  bool started_ = false;
};

// The attribution service's own start-up component. When not set to start manually it starts
// the service with its app token (production) on Awake.
class AttributionStarter : public Component {
 public:
  std::string appToken;
  bool startManually = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("appToken", &AttributionStarter::appToken)
        .Field("startManually", &AttributionStarter::startManually);
  }

  void Awake() override;
};

// Registers AttributionStarter for scene files. Called by RegisterEngineComponents.
void RegisterServiceComponents();

}  // namespace engine
