// Hook order of loaded scenes and instantiated objects, deferred destroy and handles.
#include <fstream>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/scene_loader.h"
#include "engine/core/find.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "support/recording_component.h"
#include "support/runtime_fixture.h"
#include "support/scratch_folder.h"

using engine::GameObject;
using engine::Json;
using engine::Ref;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Scenes are loaded from JSON text or built by hand, frames are run, and the lines that Recorder
// components write to the shared Journal are compared with the expected order. The component types
// are registered before a test body runs, since the scene text names Recorder only by a string.
// The journal is cleared as well, because its lines are shared by all recorders. Many tests clear
// it again after their preparation, so that the comparison holds only the step being tested.
class LifecycleTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    testing_support::RegisterTestComponents();
    Journal::Clear();
  }
};

// The labels tell four cases apart: a1 is enabled, a2 is disabled on an active object, b is
// enabled beside a child, and h is enabled but sits on an inactive object.
constexpr const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "fields": {"label": "a1"}},
                               {"type": "Recorder", "enabled": false, "fields": {"label": "a2"}}]},
  {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "b"}}],
   "children": [{"name": "Hidden", "active": false,
                 "components": [{"type": "Recorder", "fields": {"label": "h"}}]}]}
]})";

engine::Scene* LoadText(const std::string& text) {
  testing_support::ScratchFolder folder("lifecycle");
  auto file = folder / "scene.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(file) << text;
  auto result = engine::Scenes().LoadScene(file.string());
  // A failed load is recorded without stopping the test, since the ASSERT macros cannot be used in
  // a function that returns a value. The caller then gets null.
  EXPECT_TRUE(result) << result.error();
  return result ? *result : nullptr;
}

}  // namespace

TEST_F(LifecycleTest, LoadedSceneGetsAwakeAndEnablePerComponentThenStartsBeforeUpdates) {
  LoadText(kTwoObjects);
  // Awake for a disabled component too; nothing for the inactive child.
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a1.Awake", "a1.OnEnable", "a2.Awake",
                                                        "b.Awake", "b.OnEnable"}));
  Journal::Clear();
  Frames(1);
  // a2 is missing because it is disabled, and h because its object is inactive.
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a1.Start", "b.Start"}));
}

TEST_F(LifecycleTest, ActivatingAnInactiveObjectRunsItsHooksAtOnceAndStartNextFrame) {
  engine::Scene* scene = LoadText(kTwoObjects);
  Frames(1);
  Journal::Clear();
  GameObject* hidden = scene->FindByPath("B/Hidden");
  ASSERT_NE(hidden, nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
  auto* rec = hidden->GetComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(Journal::Lines().back(), "h.Start");
  // Start and the first Update fall in the same frame, so one frame after activation the count is
  // already 1.
  EXPECT_EQ(rec->updates, 1);
  hidden->SetActive(false);
  EXPECT_EQ(Journal::Lines().back(), "h.OnDisable");
}

TEST_F(LifecycleTest, EnablingADisabledComponentStartsItOnce) {
  engine::Scene* scene = LoadText(kTwoObjects);
  Frames(1);
  auto comps = scene->FindByPath("A")->GetComponents<Recorder>();
  Journal::Clear();
  // All three changes happen before the next frame. OnEnable and OnDisable run at each change, but
  // Start waits for the frame and comes once. There is no second Awake, as a2 already woke when
  // the scene loaded. The second frame shows that Start is not repeated.
  comps[1]->SetEnabled(true);
  comps[1]->SetEnabled(false);
  comps[1]->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"a2.OnEnable", "a2.OnDisable", "a2.OnEnable",
                                                        "a2.Start"}));
}

TEST_F(LifecycleTest, InstantiatedObjectAwakesAtOnceAndIsUpdatedFromTheNextFrame) {
  engine::Scenes().CreateScene("S");
  GameObject* tmpl = GameObject::Create("Template");
  // The object is made inactive before the component is added; on an active object the component
  // would wake and write to the journal.
  tmpl->SetActive(false);
  tmpl->AddComponent<Recorder>()->label = "t";
  EXPECT_TRUE(Journal::Lines().empty());  // an inactive template never wakes
  Frames(1);
  GameObject* copy = engine::Instantiate(tmpl);
  EXPECT_TRUE(Journal::Lines().empty());  // the copy is inactive like its original
  copy->SetActive(true);
  // These lines come from the copy, which shows that the label was copied along with the
  // component.
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  EXPECT_EQ(copy->name(), "Template(Clone)");
  Frames(1);
  EXPECT_EQ(copy->GetComponent<Recorder>()->updates, 1);
  EXPECT_EQ(tmpl->GetComponent<Recorder>()->updates, 0);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
  engine::Scenes().CreateScene("S");
  GameObject* go = GameObject::Create("Doomed");
  auto* rec = go->AddComponent<Recorder>();
  rec->label = "d";
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(go->transform());
  Ref<GameObject> ref(go);
  Ref<GameObject> childRef(child);
  Ref<Recorder> recRef(rec);
  // A frame runs first so that the Start line is written before the journal is cleared, leaving
  // only the destruction to compare.
  Frames(1);
  Journal::Clear();
  engine::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(go->IsMarkedForDestroy());
  Frames(1);
  EXPECT_FALSE(ref);
  // Only the parent was destroyed by name; its child and its component go with it.
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
}

// A component whose first base is not Object: a handle must still read the component itself.
struct Tally {
  virtual ~Tally() = default;
  int count = 7;
};
// With Tally as the first base, the Component part usually does not lie at the start of the
// object. A handle that reinterpreted a stored base address instead of converting it would read
// the wrong fields; the distinct values 42 and 7 would show that.
class TalliedComponent : public Tally, public engine::Component {
 public:
  int own = 42;
};

TEST_F(LifecycleTest, HandlesReadTheRightAddressWhenObjectIsNotTheFirstBase) {
  engine::Scenes().CreateScene("S");
  auto* tallied = GameObject::Create("T")->AddComponent<TalliedComponent>();
  Ref<TalliedComponent> ref(tallied);
  Ref<engine::Component> base(tallied);
  EXPECT_EQ(ref.Get(), tallied);
  EXPECT_EQ(ref->own, 42);
  EXPECT_EQ(ref->count, 7);
  EXPECT_EQ(base.Get(), static_cast<engine::Component*>(tallied));
  engine::DestroyImmediate(tallied);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyCalledDuringAFrameRemovesAfterUpdatesAndBeforeTheNextFrame) {
  engine::Scenes().CreateScene("S");
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  auto* b = GameObject::Create("B")->AddComponent<Recorder>();
  a->label = "a";
  b->label = "b";
  // Updates reach the journal only for recorders with this flag set, so the other tests can
  // compare hooks without a line for every frame.
  a->logUpdates = b->logUpdates = true;
  Frames(1);
  Journal::Clear();
  struct Killer : engine::Component {
    // A handle is used because Update runs again in the second frame, when the victim is gone and
    // a plain pointer would dangle.
    engine::Ref<GameObject> victim;
    void Update() override { engine::Destroy(victim.Get()); }
  };
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  killer->victim = b->gameObject();
  Frames(2);
  // The killer starts in the first of these frames and destroys B in its Update: B still
  // gets that frame's Update and LateUpdate, then goes before the next frame.
  std::vector<std::string> expected{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                    "b.OnDisable", "b.OnDestroy", "a.Update", "a.LateUpdate"};
  EXPECT_EQ(Journal::Lines(), expected);
}

TEST_F(LifecycleTest, AComponentThatNeverWokeGetsNoOnDestroy) {
  engine::Scenes().CreateScene("S");
  GameObject* go = GameObject::Create("Sleeping");
  go->SetActive(false);
  go->AddComponent<Recorder>()->label = "s";
  engine::DestroyImmediate(go);
  // Awake never ran on the inactive object, so neither OnDisable nor OnDestroy is owed to it.
  EXPECT_TRUE(Journal::Lines().empty());
}

TEST_F(LifecycleTest, ApplicationNotificationsReachAwakeComponentsOfActiveObjects) {
  engine::Scenes().CreateScene("S");
  GameObject::Create("On")->AddComponent<Recorder>()->label = "on";
  GameObject* off = GameObject::Create("Off");
  // This recorder is added while its object is still active, so it wakes before being switched
  // off, unlike one added to an inactive object.
  off->AddComponent<Recorder>()->label = "off";
  off->SetActive(false);
  Journal::Clear();
  auto& rt = engine::Runtime::Instance();
  rt.SendApplicationPause(true);
  rt.SendApplicationPause(false);
  rt.SendApplicationQuit();
  // Quitting also tears the objects down. "off" hears no notification but still gets OnDestroy
  // because it once woke; its OnDisable already came with SetActive(false), before the journal was
  // cleared. "on" is still enabled, so it gets both.
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"on.Pause", "on.Resume", "on.Quit", "off.OnDestroy",
                                                        "on.OnDisable", "on.OnDestroy"}));
}

// A data-only component (a save hook, a persistent singleton) is not in the update list but
// must still hear the notifications, also from the persistent scene.
class QuietRecorder : public Recorder {
 public:
  bool WantsUpdates() const override { return false; }
};

TEST_F(LifecycleTest, ApplicationNotificationsReachComponentsThatWantNoUpdates) {
  engine::Scenes().CreateScene("S");
  GameObject* parent = GameObject::Create("Parent");
  // The recorder sits on a child whose parent has none, so the notification must also reach down
  // the hierarchy.
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<QuietRecorder>()->label = "quiet";
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<QuietRecorder>()->label = "kept";
  engine::DontDestroyOnLoad(kept);
  GameObject* sleeping = GameObject::Create("Sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<QuietRecorder>()->label = "asleep";
  Journal::Clear();
  auto& rt = engine::Runtime::Instance();
  rt.SendApplicationPause(true);
  rt.SendApplicationQuit();
  // The ordinary scene comes before the persistent one, both for each notification and in the
  // teardown. "asleep" appears nowhere, since it never woke.
  EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"quiet.Pause", "kept.Pause", "quiet.Quit", "kept.Quit",
                                                        "quiet.OnDisable", "quiet.OnDestroy",
                                                        "kept.OnDisable", "kept.OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentAddedToALiveObjectIsUpdatedOnlyWhenItHasAPerFrameHook) {
  engine::Scenes().CreateScene("S");
  GameObject* go = GameObject::Create("Live");
  auto& rt = engine::Runtime::Instance();
  // This refers to the runtime's own list, so the components added below show up in it without
  // asking again.
  const std::vector<engine::Component*>& listed = rt.liveComponents();
  auto* quiet = go->AddComponent<QuietRecorder>();
  auto* busy = go->AddComponent<Recorder>();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), quiet), 0)
      << "a component without a per-frame hook must cost no frame";
  // No frame has run yet, so the component is listed as soon as it is added. An exact count of 1
  // also rules out a double entry, which a simple search would miss.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), busy), 1);
}
