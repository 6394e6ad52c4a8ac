/*
 * Checks that loading a scene with an AttributionStarter starts the service, or leaves it stopped
 * when the component is set to start manually. Activate writes a one-object scene into a scratch
 * folder and loads it; the tests then query AttributionClient and the report log, which Reports
 * reads from that same folder.
 */
#include "engine/services/attribution_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/engine_components.h"
#include "engine/services/service_report_log.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

namespace {

using namespace engine;

class AttributionStarterTest : public testing_support::RuntimeTest {
 protected:
  // The log holds one JSON document per line. A missing log fails the stream at once and gives an
  // empty list.
  std::vector<nlohmann::json> Reports() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(folder / ServiceReportLog::kFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Registration comes first because the scene names its component by a type string.
  void Activate(bool startManually) {
    RegisterEngineComponents();
    nlohmann::ordered_json doc = {
        {"objects",
         {{{"name", "Attribution"},
           {"components",
            {{{"type", "AttributionStarter"},
              {"fields", {{"appToken", "abcdef123456"}, {"startManually", startManually}}}}}}}}}};
    const auto file = folder / "attribution.json";
    std::ofstream(file) << doc.dump();
    Result<Scene*> loaded = Scenes().LoadScene(file.string());
    ASSERT_TRUE(loaded) << loaded.error();
  }

  // Must stay declared above dataFolder, whose initializer takes its path.
  testing_support::ScratchFolder folder{"attribution"};
  testing_support::ScopedDataFolder dataFolder{folder.path()};
};

TEST_F(AttributionStarterTest, AStarterPlacedInASceneStartsTheServiceUnlessSetToStartManually) {
  Activate(false);
  ASSERT_TRUE(AttributionClient::Get().IsStarted());
  auto reports = Reports();
  // Stops the test here on an empty log, before reports[0] is indexed.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["service"], "Adjust");
  EXPECT_EQ(reports[0]["appToken"], "abcdef123456");
  EXPECT_EQ(reports[0]["environment"], "production");
}

TEST_F(AttributionStarterTest, AManualStarterLeavesTheServiceAlone) {
  Activate(true);
  EXPECT_FALSE(AttributionClient::Get().IsStarted());
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
