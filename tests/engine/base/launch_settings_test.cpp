// The launch settings are the process's: a runtime reset keeps them, while what a run set for
// itself (its save settings, its navigation settings) starts from the defaults again.
#include "engine/base/launch_settings.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/assets/save_package.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"

namespace engine {
namespace {

// The launch settings outlive a runtime, so the fixture copies them before a test and writes the
// copy back after it; a reset alone would leave the test's paths and flags behind for later tests.
// The first test changes both kinds of state through their public setters, resets once and reads
// everything back. The second checks how one root is derived from the other. Both start on a fresh
// runtime.
class LaunchSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = LaunchSettings::Get();
    Runtime::Reset();
  }
  void TearDown() override {
    // The settings go back before the reset, so the reset does not run with the test's paths.
    LaunchSettings::Get() = saved_;
    Runtime::Reset();
  }

 private:
  LaunchSettings saved_;
};

TEST_F(LaunchSettingsTest, ARuntimeResetKeepsTheLaunchSettingsAndDropsTheRunsOwn) {
  Assets::SetRoot("/tmp/launch-assets");
  Resources::SetRoot("/tmp/launch-resources");
  Application::SetPersistentDataPath("/tmp/launch-data");
  // Flipping the current value guarantees a change whatever the process started with, so a reset
  // that put the starting value back would fail here.
  Application::SetIsEditor(!Application::isEditor());
  const bool editor = Application::isEditor();
  Application::SetTesterMode(!Application::isTesterMode());
  const bool tester = Application::isTesterMode();
  LogStream::SetConsoleEnabled(false);

  SavePackage::Settings().encode = false;
  SavePackage::Settings().password = "another";
  SavePackage::Settings().location = SaveLocation::DataPath;
  NavMesh::SetPathfindingIterationsPerFrame(7);

  Runtime::Reset();

  EXPECT_EQ(Assets::Root(), "/tmp/launch-assets");
  EXPECT_EQ(Resources::Root(), "/tmp/launch-resources");
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/launch-data");
  EXPECT_EQ(Application::isEditor(), editor);
  EXPECT_EQ(Application::isTesterMode(), tester);
  EXPECT_FALSE(LogStream::ConsoleEnabled());

  // A default-made object supplies the expected values, so the test needs no edit when a default
  // changes.
  const SaveSettings defaults;
  EXPECT_EQ(SavePackage::Settings().encode, defaults.encode);
  EXPECT_EQ(SavePackage::Settings().password, defaults.password);
  EXPECT_EQ(SavePackage::Settings().location, defaults.location);
  EXPECT_EQ(NavMesh::pathfindingIterationsPerFrame(),
            NavMesh::kDefaultPathfindingIterationsPerFrame);
}

TEST_F(LaunchSettingsTest, TheAssetsRootCarriesTheResourcesRootAlong) {
  Assets::SetRoot("/tmp/launch-assets");
  EXPECT_EQ(Resources::Root(), std::filesystem::path("/tmp/launch-assets") / "Resources");
  EXPECT_EQ(LaunchSettings::Get().resourcesRoot, Resources::Root());
}

}  // namespace
}  // namespace engine
