// Scene loading: asynchronous loads with the 0.9 hold, unloads, the active scene and the
// persistent scene.
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "support/recording_component.h"
#include "support/runtime_fixture.h"

using engine::LoadSceneMode;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Drives scene loads, unloads and replacements one frame at a time and checks what callers can see
// of them: the operation, the scene handle, the scene list and the hooks in the journal. The
// fixture points the asset root at a folder of small scene files, so "Small" and "Other" resolve
// there while "Missing" has no file. Tests start work through sm(), step it with Frames() and then
// read the results. The asset root and the journal live outside the fixture object, so one is put
// back after each test and the other is emptied before it.
class SceneManagerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    testing_support::RegisterTestComponents();
    // Saved before it is overwritten, so that TearDown can restore it; the tests that run next in
    // the same program would otherwise look for their files in this folder.
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(IF_TEST_DIR "/engine/core/fixtures");
    Journal::Clear();
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    RuntimeTest::TearDown();
  }
  engine::SceneManager& sm() { return engine::Scenes(); }

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  auto op = sm().LoadSceneAsync("Small", LoadSceneMode::Additive);
  op->SetAllowSceneActivation(false);
  int completions = 0;
  op->completed.AddListener([&](engine::AsyncOperation*) { ++completions; });
  // No frame has run since the call, so the load has made no progress yet.
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(Journal::Lines().empty());  // nothing is awake while held
  // Permission alone is not checked for an effect; the load is expected to finish within the one
  // frame that follows.
  op->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  ASSERT_NE(sm().GetSceneByName("Small"), nullptr);
  EXPECT_TRUE(sm().GetSceneByName("Small")->isLoaded());
  // Waking starts at the top of the scene, so the root's line comes before those of its child.
  EXPECT_EQ(Journal::Lines().front(), "root.Awake");
}

// A scene-change routine takes the scene by name right after starting its load, then waits
// on that same handle until it is loaded.
TEST_F(SceneManagerTest, ALoadingSceneIsFoundByNameAndBecomesLoadedInPlace) {
  auto op = sm().LoadSceneAsync("Small", LoadSceneMode::Additive);
  op->SetAllowSceneActivation(false);
  // Taken before any frame has run, so the handle has to exist from the moment the load is
  // started.
  engine::Scene* early = sm().GetSceneByName("Small");
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early, op->scene());
  EXPECT_FALSE(early->isLoaded());
  EXPECT_EQ(early->rootCount(), 0u);
  EXPECT_EQ(sm().sceneCount(), 0);  // not counted among the loaded scenes yet
  Frames(2);
  // The same address is compared before, during and after the load. If activation made a new Scene
  // instead, a routine waiting on the early handle would never see it loaded.
  EXPECT_EQ(sm().GetSceneByName("Small"), early);
  EXPECT_FALSE(early->isLoaded());
  op->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_EQ(sm().GetSceneByName("Small"), early);
  EXPECT_TRUE(early->isLoaded());
  ASSERT_NE(early->FindByPath("Root"), nullptr);
  // The objects must name the early handle as their scene too, not some temporary one they were
  // read into.
  EXPECT_EQ(early->FindByPath("Root")->scene(), early);
  EXPECT_EQ(early->FindByPath("Root/Child")->scene(), early);
  // An additive load leaves an active scene alone, but here none was loaded before, so the first
  // one to arrive becomes active.
  EXPECT_EQ(sm().GetActiveScene(), early);
}

TEST_F(SceneManagerTest, AFailedAsyncLoadLeavesAReadableUnloadedHandle) {
  auto op = sm().LoadSceneAsync("Missing", LoadSceneMode::Additive);
  engine::Scene* early = sm().GetSceneByName("Missing");
  ASSERT_NE(early, nullptr);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  // Once the load has failed the name finds nothing, yet the pointer taken earlier can still be
  // read, so a caller polling isLoaded() gets false.
  EXPECT_EQ(sm().GetSceneByName("Missing"), nullptr);
  EXPECT_FALSE(early->isLoaded());
  EXPECT_EQ(early->name(), "Missing");
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheActiveSceneAndSingleLoadsReplaceIt) {
  ASSERT_TRUE(sm().LoadScene("Small", LoadSceneMode::Single));
  sm().LoadSceneAsync("Other", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_EQ(sm().sceneCount(), 2);
  EXPECT_EQ(sm().GetActiveScene()->name(), "Small");
  EXPECT_EQ(sm().GetSceneAt(1)->name(), "Other");
  // Making Other active first means that the last check can only pass if the single load picks a
  // new active scene.
  EXPECT_TRUE(sm().SetActiveScene(sm().GetSceneByName("Other")));
  // A scene named Small is already loaded, so the name alone proves little; the count falling from
  // 2 to 1 shows that both earlier scenes went.
  sm().LoadSceneAsync("Small", LoadSceneMode::Single);
  Frames(1);
  EXPECT_EQ(sm().sceneCount(), 1);
  EXPECT_EQ(sm().GetActiveScene()->name(), "Small");
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsWithTheirHooks) {
  ASSERT_TRUE(sm().LoadScene("Small", LoadSceneMode::Additive));
  engine::Scene* other = sm().LoadScene("Other", LoadSceneMode::Additive).value();
  Frames(1);
  // Drops the lines of waking up, so that what follows holds the unload's hooks alone.
  Journal::Clear();
  auto op = sm().UnloadSceneAsync("Other");
  ASSERT_NE(op, nullptr);
  // The unload is only requested here; the objects go during the next frame.
  EXPECT_FALSE(op->isDone());
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(other->isLoaded());  // a stale Scene* stays readable
  // Nothing from Small appears, and the object is disabled before it is destroyed.
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"thing.OnDisable", "thing.OnDestroy"}));
  EXPECT_EQ(sm().sceneCount(), 1);
  // With no loaded scene of that name left there is no operation to return, so callers must check
  // for null.
  EXPECT_EQ(sm().UnloadSceneAsync("Other"), nullptr);
}

TEST_F(SceneManagerTest, SettingAnUnloadedSceneActiveFails) {
  engine::Scene* small = sm().LoadScene("Small", LoadSceneMode::Additive).value();
  engine::Scene* other = sm().LoadScene("Other", LoadSceneMode::Additive).value();
  sm().UnloadSceneAsync(other);
  Frames(1);
  // The refusal leaves the active scene as it was: Small, which was loaded first.
  EXPECT_FALSE(sm().SetActiveScene(other));
  EXPECT_EQ(sm().GetActiveScene(), small);
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveUnloadsAndStayFindable) {
  ASSERT_TRUE(sm().LoadScene("Small", LoadSceneMode::Single));
  engine::GameObject* root = sm().GetActiveScene()->FindByPath("Root");
  // The child moves along with its root, which is why it shares the root's scene further down.
  engine::DontDestroyOnLoad(root);
  engine::GameObject* child = root->transform()->Find("Child")->gameObject();
  engine::DontDestroyOnLoad(child);  // only roots can be marked
  EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root GameObjects"));
  // A single load drops the other loaded scenes, so whatever is left of Small afterwards was kept
  // by the mark.
  sm().LoadSceneAsync("Other", LoadSceneMode::Single);
  Frames(2);
  engine::Ref<engine::GameObject> ref(root);
  EXPECT_TRUE(ref);
  EXPECT_EQ(root->scene()->name(), "DontDestroyOnLoad");
  EXPECT_EQ(child->scene(), root->scene());
  // Two of the three are in the persistent scene and one is in Other, so the search has to cover
  // both.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 3u);  // root, child, thing
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), root);
}

TEST_F(SceneManagerTest, AFailedAsyncLoadLogsOneErrorAndCompletes) {
  auto op = sm().LoadSceneAsync("Missing", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(op->error().find("Missing.json: cannot open the scene file"), std::string::npos);
  // The failure is stored in the operation and logged once, not once for each layer it passes
  // through.
  EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 1u);
}

// The file format is plugged in at start-up; a scene manager without it refuses with one line
// instead of failing somewhere inside.
TEST_F(SceneManagerTest, WithoutAPluggedReaderALoadFailsWithOneLineAndMakesNothing) {
  // Plugs the reader back in from a destructor, so it happens however the test is left. The reader
  // is set on the class, not on one manager, and later tests need it.
  struct Replug {
    ~Replug() {
      engine::SceneManager::SetSceneReader(
          {&engine::SceneLoader::ResolveSceneFile, &engine::SceneLoader::LoadFile});
    }
  } replug;
  engine::SceneManager::SetSceneReader({});
  auto loaded = sm().LoadScene("Small", LoadSceneMode::Additive);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "Small: no scene file reader is set up (RegisterEngineComponents)");
  EXPECT_EQ(engine::GameObject::Find("Root"), nullptr);

  auto op = sm().LoadSceneAsync("Small", LoadSceneMode::Additive);
  // At most three frames, so a load that never completes fails the next check instead of hanging
  // the run.
  for (int i = 0; i < 3 && !op->isDone(); ++i) Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->error(), "Small: no scene file reader is set up (RegisterEngineComponents)");
}

TEST_F(SceneManagerTest, ReplacingASceneSwapsItsObjectsInItsPlaceAndKeepsItActive) {
  engine::Scene* other = sm().LoadScene("Other", LoadSceneMode::Additive).value();
  ASSERT_TRUE(sm().LoadScene("Small", LoadSceneMode::Additive));
  ASSERT_TRUE(sm().SetActiveScene(other));
  Frames(1);
  Journal::Clear();
  auto replaced = sm().ReplaceScene(other, "Other");
  ASSERT_TRUE(replaced) << replaced.error();
  // A replacement makes a new Scene; the old handle turns unloaded rather than being refilled.
  EXPECT_FALSE(other->isLoaded());
  EXPECT_EQ(sm().sceneCount(), 2);
  EXPECT_EQ(sm().GetSceneAt(0), *replaced);  // still first, where the old one was
  EXPECT_EQ(sm().GetActiveScene(), *replaced);
  // The old objects go with their hooks before the new ones wake.
  const std::vector<std::string> lines = Journal::Lines();
  // Stops here on a shorter journal, since begin() + 3 would run past its end.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
            (std::vector<std::string>{"thing.OnDisable", "thing.OnDestroy", "thing.Awake"}));
}

TEST_F(SceneManagerTest, ReplacingWithABadFileChangesNothing) {
  engine::Scene* other = sm().LoadScene("Other", LoadSceneMode::Additive).value();
  Frames(1);
  Journal::Clear();
  auto replaced = sm().ReplaceScene(other, "Missing");
  EXPECT_FALSE(replaced);
  EXPECT_NE(replaced.error().find("Missing"), std::string::npos) << replaced.error();
  // The old scene is untouched and no hook ran, so the new file has to be read successfully before
  // anything is torn down.
  EXPECT_TRUE(other->isLoaded());
  EXPECT_EQ(sm().GetActiveScene(), other);
  EXPECT_TRUE(Journal::Lines().empty());
  EXPECT_FALSE(sm().ReplaceScene(nullptr, "Other"));
}
