/*
 * Loads a scene file that places framework managers on one object and checks that their Instance()
 * calls return those placed components, with the field values the file gives.
 */
#include "game/framework/framework_components.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/engine_components.h"
#include "game/framework/common_time_mgr.h"
#include "game/framework/event_manager.h"
#include "support/runtime_fixture.h"

namespace {

class FrameworkComponentsTest : public testing_support::RuntimeTest {};

TEST_F(FrameworkComponentsTest, ManagersPlacedInASceneKeepTheirFieldsAndAreTheInstances) {
  engine::RegisterEngineComponents();  // the scene file reader
  BV::RegisterFrameworkComponents();
  // Registering twice must leave the registry usable: the scene load below depends on it.
  BV::RegisterFrameworkComponents();
  auto loaded = engine::Scenes().LoadScene(IF_TEST_DIR "/game/framework/framework_scene.json");
  ASSERT_TRUE(loaded) << loaded.error();
  BV::EventManager* hub = BV::EventManager::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject()->name(), "Managers");
  EXPECT_TRUE(hub->m_limitQueueProcesing);
  EXPECT_FLOAT_EQ(hub->m_queueProcessTime, 0.5f);
  ASSERT_NE(BV::CommonTimeMgr::Instance(), nullptr);
  // Both managers must sit on the same "Managers" object.
  EXPECT_EQ(BV::CommonTimeMgr::Instance()->gameObject(), hub->gameObject());
}

}  // namespace
