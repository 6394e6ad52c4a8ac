// The first steps guide on each shipped level: it points at a parts machine's output from the
// first frames, shows its marker over that place under the counters, and is gone for good once
// an unlock area is done, whether paid or put back from the save.
#include "game/flow/first_steps_guide.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/game_setup.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/production/parts_producer.h"
#include "support/runtime_fixture.h"
#include "tests/game/shipped_scene.h"

namespace {

class FirstStepsGuideTest : public testing_support::RuntimeTest,
                            public ::testing::WithParamInterface<const char*> {
 protected:
  void Load() {
    auto loaded = testing_support::LoadShippedScene(GetParam());
    ASSERT_TRUE(loaded) << loaded.error();
    guide = engine::FindObjectOfType<game::FirstStepsGuide>();
    ASSERT_NE(guide, nullptr) << "the level's data asks for a guide";
    Frames(10);
  }
  bool TargetIsAPartsMachinesOutput() const {
    if (!guide->Target()) return false;
    for (const game::PartsProducer* m : engine::FindObjectsOfType<game::PartsProducer>())
      if (glm::distance(m->GetOutputAreaPosition(), *guide->Target()) < 1e-3f) return true;
    return false;
  }

  game::FirstStepsGuide* guide = nullptr;
};

TEST_P(FirstStepsGuideTest, PointsAtAPartsMachineFirstWithTheMarkerUnderTheCounters) {
  Load();
  ASSERT_TRUE(TargetIsAPartsMachinesOutput());
  const engine::GameObject* marker = guide->m_marker.Get();
  ASSERT_TRUE(marker && marker->activeInHierarchy());
  const glm::vec3 at = marker->transform()->position();
  EXPECT_NEAR(at.x, guide->Target()->x, 1e-3f);
  EXPECT_NEAR(at.z, guide->Target()->z, 1e-3f);
  // The machines' counters stand 2.8 above their areas.
  EXPECT_LT(at.y + 0.4f, 2.5f);
}

TEST_P(FirstStepsGuideTest, TheFirstUnlockDoneEndsTheGuideForGood) {
  Load();
  engine::FindObjectOfType<game::UnlockArea>()->UnlockObj();
  Frames(10);
  EXPECT_TRUE(guide->Finished());
  EXPECT_FALSE(guide->Target());
  EXPECT_FALSE(guide->m_arrow->activeSelf());
  EXPECT_FALSE(guide->m_marker->activeSelf());
  nlohmann::ordered_json line;
  game::FirstStepsGuide::AppendState(line);
  EXPECT_TRUE(line["guide"].is_null());
}

TEST_P(FirstStepsGuideTest, AnAreaPutBackDoneFromTheSaveEndsItToo) {
  Load();
  engine::FindObjectOfType<game::UnlockArea>()->RestoreProgress(0, true);
  Frames(1);
  EXPECT_TRUE(guide->Finished());
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstStepsGuideTest,
                         ::testing::Values("Level1", "Level2", "Level3"));

}  // namespace
