// The workers' components in scene files: every editor-set field read and dumped back, bad
// values refused with the file and the field named.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/workers/nav_manager.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/gameplay/workers/worker_move.h"
#include "support/runtime_fixture.h"

namespace {

// Feeds scene JSON to the loader and checks both outcomes: good values reach the live components
// and come out again in a dump, and bad ones stop the build with an error that locates them. SetUp
// registers the game's component types first, because the JSON refers to them by type name.
// FieldsOf serves the dump half by picking one component's fields out of the whole document.
class WorkerComponentsTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    game::RegisterGameComponents();
  }
};

// Returns the first match by object name and component type, or a null JSON value when no such
// pair is found.
engine::Json FieldsOf(const engine::Json& dump, const std::string& object,
                      const std::string& type) {
  for (const engine::Json& o : dump["objects"])
    if (o["name"] == object)
      for (const engine::Json& c : o["components"])
        if (c["type"] == type) return c["fields"];
  return nullptr;
}

}  // namespace

TEST_F(WorkerComponentsTest, SceneFilesSetEveryFieldAndDumpThemBack) {
  auto loaded =
      engine::Scenes().LoadScene(IF_TEST_DIR "/game/gameplay/workers/workers_fields.json");
  ASSERT_TRUE(loaded) << loaded.error();
  auto* nav = engine::FindObjectOfType<game::NavManager>();
  ASSERT_NE(nav, nullptr);
  EXPECT_FLOAT_EQ(nav->avoidancePredictionTime, 0.25f);
  EXPECT_EQ(nav->pathfindingIterationsPerFrame, 64);
  auto* manager = engine::FindObjectOfType<game::WorkerManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->WorkerCount(), 1);
  // With one worker counted the price comes from row 1 of the hiring table, the row whose 70 is
  // checked in the dump below.
  EXPECT_EQ(manager->GoldForHire(), 70);
  ASSERT_EQ(manager->WorkersList().size(), 1u);
  game::Worker* placed = manager->WorkersList()[0].Get();
  ASSERT_NE(placed, nullptr);
  EXPECT_FLOAT_EQ(placed->collectErrorTime, 4.5f);
  auto* move = placed->GetComponent<game::WorkerMove>();
  ASSERT_EQ(move->moveDataList.size(), 2u);
  EXPECT_FLOAT_EQ(move->moveDataList[1].moveSpeed, 3.5f);
  EXPECT_EQ(move->GoldForUpgrade(), 45);

  // The first star unwraps the load result, the second the scene it points to.
  const engine::Json dump = engine::SceneLoader::Dump(**loaded);
  EXPECT_EQ(FieldsOf(dump, "Managers", "WorkerManager")["workerDatasList"][1]["goldForHire"], 70);
  // An object reference is dumped as its path in the scene, not as a copy of the worker.
  EXPECT_EQ(FieldsOf(dump, "Managers", "WorkerManager")["workersList"][0]["path"], "Placed");
  EXPECT_EQ(FieldsOf(dump, "Managers", "NavManager")["pathfindingIterationsPerFrame"], 64);
  EXPECT_EQ(FieldsOf(dump, "Placed", "WorkerMove")["moveDataList"][0]["goldForUpdate"], 45);
  EXPECT_FLOAT_EQ(FieldsOf(dump, "Placed", "Worker")["collectErrorTime"].get<float>(), 4.5f);
}

TEST_F(WorkerComponentsTest, BadValuesAreRefusedWithTheFieldNamed) {
  // Pairs a component's JSON with the name its error must contain. A bad value nested in a list is
  // reported under the list: moveSpeed inside a row gives WorkerMove.moveDataList.
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {
      {R"({"type": "Worker", "fields": {"collectErrorTime": "ten"}})", "Worker.collectErrorTime"},
      {R"({"type": "WorkerMove", "fields": {"moveDataList": [{"moveSpeed": [1]}]}})",
       "WorkerMove.moveDataList"},
      {R"({"type": "WorkerManager", "fields": {"workerCount": 1.5}})", "WorkerManager.workerCount"},
      {R"({"type": "WorkerManager", "fields": {"workersList": [{"path": "Nobody", "type": "Worker"}]}})",
       "WorkerManager.workersList"},
      {R"({"type": "NavManager", "fields": {"pathfindingIterationsPerFrame": true}})",
       "NavManager.pathfindingIterationsPerFrame"},
  };
  for (const Case& c : cases) {
    const std::string doc =
        std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}";
    // The text is well-formed JSON parsed from memory, so a refusal comes from the field's value;
    // bad.json is just the label the error must repeat.
    auto build = engine::SceneLoader::FromJson(engine::Json::parse(doc), "bad.json", "B");
    EXPECT_FALSE(build) << c.component;
    EXPECT_NE(build.error().find("bad.json"), std::string::npos) << build.error();
    EXPECT_NE(build.error().find(c.field), std::string::npos) << build.error();
  }
}
