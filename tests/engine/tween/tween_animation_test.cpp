// Editor-made tweens configured from a scene file: autoplay with delay and loops, play,
// restart from the start, rewind to the start (paused), fills, and bad kinds in files.
#include "engine/tween/tween_animation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/engine_components.h"
#include "engine/ui/image.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

using engine::GameObject;
using engine::TweenAnimation;

namespace {

// Plays TweenAnimation components that a scene file configures, stepping frames of 1/60 second and
// reading the values they drive. SetUp registers the engine's components and then loads the scene,
// and each test finds its object there by name. Pad scales from 1 to 2 in 30 frames and waits for
// Play, Door moves its child Panel by itself, and Ring fills an image. The expected numbers depend
// on the scene file, so the two must change together.
class TweenAnimationTest : public testing_support::RuntimeTest {
 protected:
  // A failed load is a fatal failure in SetUp, so googletest skips the test body, which would
  // otherwise look up objects that are not there.
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::RegisterEngineComponents();
    auto loaded = engine::Scenes().LoadScene(IF_TEST_DIR "/engine/tween/tween_animation.json");
    ASSERT_TRUE(loaded) << loaded.error();
  }

  // The name must belong to an object of the loaded scene, because the result of Find is used
  // without a check.
  static TweenAnimation* On(const char* name) {
    return GameObject::Find(name)->GetComponent<TweenAnimation>();
  }
  static float PadScale() { return GameObject::Find("Pad")->transform()->localScale().x; }
};

}  // namespace

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsAtItsStartUntilPlayed) {
  Frames(20);
  EXPECT_EQ(PadScale(), 1.0f);
  EXPECT_FALSE(On("Pad")->IsPlaying());
  On("Pad")->Play();
  // Counted from Play, not from the 20 frames spent waiting: 1 + 15/30 = 1.5.
  Frames(15);
  EXPECT_NEAR(PadScale(), 1.5f, 1e-4f);
}

TEST_F(TweenAnimationTest, RewindGoesBackToTheStartAndHolds) {
  Frames(1);
  On("Pad")->Play();
  Frames(15);
  On("Pad")->Rewind();
  EXPECT_EQ(PadScale(), 1.0f);
  // A whole run's length, so a tween that went back but kept running would show up at 2 here.
  Frames(30);
  EXPECT_EQ(PadScale(), 1.0f);
  EXPECT_FALSE(On("Pad")->IsPlaying());
  On("Pad")->Play();  // plays from the start again
  Frames(15);
  EXPECT_NEAR(PadScale(), 1.5f, 1e-4f);
}

TEST_F(TweenAnimationTest, RestartPlaysFromTheStartEvenAfterCompletion) {
  Frames(1);
  On("Pad")->Play();
  // Ten frames more than the run needs. The completed tween stays available through its component,
  // which is what lets Restart use it again.
  Frames(40);
  EXPECT_EQ(PadScale(), 2.0f);
  EXPECT_TRUE(On("Pad")->tween().IsComplete());
  On("Pad")->Play();  // a completed tween stays at its end
  Frames(5);
  EXPECT_EQ(PadScale(), 2.0f);
  On("Pad")->Restart();
  EXPECT_EQ(PadScale(), 1.0f);
  Frames(15);
  EXPECT_NEAR(PadScale(), 1.5f, 1e-4f);
  // Going on from 1.5 would give 1.7 after six more frames; from the start it is 1 + 6/30 = 1.2.
  On("Pad")->Restart();  // also in the middle of a run
  Frames(6);
  EXPECT_NEAR(PadScale(), 1.2f, 1e-4f);
}

TEST_F(TweenAnimationTest, AutoPlayRunsItsTargetAfterTheDelayWithItsLoops) {
  engine::Transform* panel = GameObject::Find("Door")->transform()->Find("Panel");
  Frames(30);  // the half-second delay counts from the frame of Start
  EXPECT_EQ(panel->localPosition().y, 1.0f);
  Frames(30);
  EXPECT_NEAR(panel->localPosition().y, 2.5f, 1e-4f);  // relative: 1 + 3 x 0.5
  // The first half finishes the way up to 4, the second comes halfway back: 4 - 3 x 0.5 = 2.5.
  // With the delay, the whole run takes 30 + 2 x 60 = 150 frames.
  Frames(60);
  EXPECT_NEAR(panel->localPosition().y, 2.5f, 1e-4f);  // on the way back
  Frames(30);
  EXPECT_EQ(panel->localPosition().y, 1.0f);
  EXPECT_FALSE(On("Door")->IsPlaying());
  EXPECT_EQ(GameObject::Find("Door")->transform()->localPosition(), glm::vec3(0.0f));
}

TEST_F(TweenAnimationTest, FillTweensTheImageAndRewindEmptiesIt) {
  auto* image = GameObject::Find("Ring")->GetComponent<engine::Image>();
  Frames(1);
  On("Ring")->Play();
  Frames(30);
  EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
  // The fill is back at 0 at once, with no frame in between.
  On("Ring")->Rewind();
  EXPECT_EQ(image->fillAmount, 0.0f);
}

TEST_F(TweenAnimationTest, DiesWithItsObject) {
  Frames(1);
  TweenAnimation* pad = On("Pad");
  pad->Play();
  // A copy of the handle, since the component goes away with its object and cannot be asked
  // afterwards.
  engine::Tween t = pad->tween();
  EXPECT_TRUE(t.IsActive());
  engine::Destroy(GameObject::Find("Pad"));
  Frames(1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenAnimationTest, UnknownKindInASceneFileIsRefusedWithItsPlace) {
  testing_support::ScratchFolder folder("tween_animation");
  auto file = folder / "bad.json";
  {
    // The inner block closes the stream, so the text is fully written before LoadScene opens the
    // file.
    std::ofstream out(file);
    out << R"({"objects": [{"name": "Pad", "components": [
             {"type": "TweenAnimation", "fields": {"kind": "Wobble"}}]}]})";
  }
  auto loaded = engine::Scenes().LoadScene(file.string(), engine::LoadSceneMode::Additive);
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("Pad"), std::string::npos) << loaded.error();
  EXPECT_NE(loaded.error().find("kind"), std::string::npos) << loaded.error();
  EXPECT_NE(loaded.error().find("Wobble"), std::string::npos) << loaded.error();
}
