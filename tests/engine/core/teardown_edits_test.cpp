// What a game may do to the hierarchy from a teardown's own hooks (OnDisable, OnDestroy): what
// it puts below the dying tree goes with it, off every list; what it moves out lives on and
// keeps updating. Run under the sanitizers, a freed object left on a list shows as a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "support/recording_component.h"
#include "support/runtime_fixture.h"

using engine::GameObject;
using engine::Ref;
using testing_support::Journal;
using testing_support::Recorder;

namespace teardown_edits {

// Destroys a small tree while a hook inside it edits the hierarchy, then compares the hooks that
// ran, the logged error and the survivors with a table of cases. Each case pairs a hook with an
// edit function; the test hands the edit to an Editor on the middle child, destroys the top object
// and steps a frame. The edit stores the object it made or touched in a Ref in the Floor, through
// which the test later learns whether that object is alive. The journal is cleared after the tree
// has woken and before it is destroyed, so only the teardown is compared.
enum class Hook { OnDisable, OnDestroy };

// Runs `edit` once from one of its teardown hooks.
class Editor : public engine::Component {
 public:
  Hook hook = Hook::OnDestroy;
  std::function<void(Editor&)> edit;

  void OnDisable() override { Fire(Hook::OnDisable); }
  void OnDestroy() override { Fire(Hook::OnDestroy); }

 private:
  void Fire(Hook at) {
    if (at != hook || !edit) return;
    // The edit is taken out of the member before it runs. An edit may set off this object's hooks
    // again, and they then find nothing to run; the explicit null is needed because a moved-from
    // std::function has an unspecified value.
    auto once = std::move(edit);
    edit = nullptr;
    once(*this);
  }
};

int& RoutineResumes() {
  static int resumes = 0;
  return resumes;
}

// Never ends by itself, so only the end of its owner can stop it. It counts after the wait, so
// starting it adds nothing and any count above 0 means a resume.
engine::Routine CountResumes() {
  for (;;) {
    co_await engine::NextFrame();
    ++RoutineResumes();
  }
}

// The dying tree: Dying (a Recorder "p") with children First (Recorder "first"), Doer (the
// Editor) and Last (Recorder "last"), in that order; beside it a live root Keeper ("k"), the
// template of the instantiating edits.
struct Floor {
  // Plain pointers, good only while their objects live; after the teardown the test asks the Ref
  // instead.
  GameObject* dying;
  GameObject* first;
  GameObject* doer;
  GameObject* last;
  GameObject* keeper;
  Ref<GameObject> made;  // what the edit made or moved
};

using Edit = void (*)(Floor&, Editor&);

struct Case {
  const char* name;
  Hook hook;
  Edit edit;
  bool madeLives;  // the object the edit made or moved is alive (and updating) afterwards
  // The exact hook lines, in order, from the Destroy call to the end of the next frame; the Editor
  // writes none of its own.
  std::vector<std::string> journal;
  // Null means that the case must log no error at all.
  const char* error = nullptr;  // a fragment of the error line the edit earns
};

GameObject* NewRecorderObject(const char* name, const char* label) {
  GameObject* object = GameObject::Create(name);
  // The label is set after AddComponent has already woken the component. That is why the table
  // expects "r.Awake" and "r.OnEnable" for a new object but "new.OnDisable" later, whereas a copy
  // of Keeper wakes as "k".
  object->AddComponent<Recorder>()->label = label;
  return object;
}

// Every component the runtime still lists belongs to a live object (compared by address
// only, so a freed one is caught without reading it).
void ExpectListsHoldOnlyLiveComponents() {
  std::vector<const engine::Component*> live;
  // Held in a std::function so that the lambda can call itself for the children.
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    for (auto& c : o.components()) live.push_back(c.get());
    for (auto& child : o.children()) walk(*child);
  };
  for (engine::Scene* scene : engine::Scenes().AllLoadedScenes())
    for (auto& root : scene->roots()) walk(*root);
  // The runtime's list may hold null entries, which are passed over.
  for (const engine::Component* c : engine::Runtime::Instance().liveComponents())
    if (c) {
      EXPECT_NE(std::find(live.begin(), live.end(), c), live.end())
          << "a freed component is listed";
    }
}

class TeardownEditsTest : public testing_support::RuntimeTest,
                          public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    testing_support::RegisterTestComponents();
    Journal::Clear();
    // The counter is shared by all cases, so one case's resumes would otherwise count against the
    // next.
    RoutineResumes() = 0;
  }

  // Builds the tree so that the Editor sits between two recorded siblings. When its hook fires,
  // First has had the same hook and Last has not, which is what separates the cases that move an
  // earlier sibling from those that move a later one.
  Floor Build() {
    engine::Scenes().CreateScene("S");
    Floor f{};
    f.dying = NewRecorderObject("Dying", "p");
    f.first = NewRecorderObject("First", "first");
    f.doer = GameObject::Create("Doer");
    f.last = NewRecorderObject("Last", "last");
    for (GameObject* child : {f.first, f.doer, f.last})
      child->transform()->SetParent(f.dying->transform());
    f.keeper = NewRecorderObject("Keeper", "k");
    return f;
  }
};

TEST_P(TeardownEditsTest, WhatJoinsTheDyingTreeGoesAndWhatLeavesItLives) {
  const Case& c = GetParam();
  Floor f = Build();
  auto* editor = f.doer->AddComponent<Editor>();
  editor->hook = c.hook;
  Floor* floor = &f;
  // Keeps a pointer to the local Floor; that holds because the edit fires inside this test, during
  // the frame after Destroy.
  editor->edit = [floor, edit = c.edit](Editor& self) { edit(*floor, self); };
  Ref<GameObject> dyingRef(f.dying);
  // Lets the tree wake and run normally before it is torn down.
  Frames(1);
  Journal::Clear();

  // Destroy only marks the tree; the hooks and the edit run within the frame below.
  engine::Destroy(f.dying);
  Frames(1);
  EXPECT_FALSE(dyingRef);
  EXPECT_EQ(Journal::Lines(), c.journal);
  if (c.error) {
    EXPECT_TRUE(log.Contains(c.error)) << "expected an error line with: " << c.error;
  } else {
    EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
  }
  ExpectListsHoldOnlyLiveComponents();
  EXPECT_EQ(bool(f.made), c.madeLives);
  if (c.madeLives) {
    auto* recorder = f.made->GetComponent<Recorder>();
    ASSERT_NE(recorder, nullptr);
    const int before = recorder->updates;
    Frames(3);
    // Exactly one update per frame: missing ones mean that the object fell off the update list,
    // extra ones that it is listed twice.
    EXPECT_EQ(recorder->updates, before + 3) << "it lives on but is not updated";
  }
  Frames(3);  // nothing freed is updated or resumed
  EXPECT_EQ(RoutineResumes(), 0) << "a routine of a destroyed component resumed";
  ExpectListsHoldOnlyLiveComponents();
}

void ParentNewObjectUnderDying(Floor& f, Editor&) {
  GameObject* made = NewRecorderObject("New", "new");
  made->transform()->SetParent(f.dying->transform());
  f.made = Ref<GameObject>(made);
}
void InstantiateUnderDying(Floor& f, Editor&) {
  f.made = Ref<GameObject>(engine::Instantiate(f.keeper, f.dying->transform(), false));
}
void InstantiateAtRoot(Floor& f, Editor&) {
  f.made = Ref<GameObject>(engine::Instantiate(f.keeper));
}
// The component joins an object whose turn to be destroyed has already come. It still gets its own
// OnDisable and OnDestroy, before Last has its turn.
void AddComponentToDying(Floor& f, Editor& self) {
  self.gameObject()->AddComponent<Recorder>()->label = "added";
  f.made = Ref<GameObject>(self.gameObject());
}
void StartRoutine(Floor& f, Editor& self) {
  self.StartCoroutine(CountResumes());
  f.made = Ref<GameObject>(self.gameObject());
}
void MoveOut(Floor& f, GameObject* object) {
  object->transform()->SetParent(nullptr);
  f.made = Ref<GameObject>(object);
}
// The outcome depends on the hook. From OnDisable, First has only been disabled, so it can leave
// and is enabled again; from OnDestroy its own OnDestroy has run, so the move is refused with an
// error and First goes with the tree.
void MoveFirstOut(Floor& f, Editor&) {
  MoveOut(f, f.first);
}
// Called from OnDisable, before Last has been reached, so Last leaves without a single line in the
// journal.
void MoveLastOut(Floor& f, Editor&) {
  MoveOut(f, f.last);
}
// Called from OnDestroy, when Last has already been disabled; joining a live parent therefore has
// to enable it again.
void MoveLastUnderKeeper(Floor& f, Editor&) {
  f.last->transform()->SetParent(f.keeper->transform());
  f.made = Ref<GameObject>(f.last);
}
// The tree is already being disabled, so this must not add a second OnDisable for anyone.
void DeactivateDying(Floor& f, Editor&) {
  f.dying->SetActive(false);
  f.made = Ref<GameObject>(f.dying);
}
// First has been disabled by now, so switching it off writes nothing and switching it on enables
// it. The teardown then owes it a second OnDisable before its OnDestroy, to keep the two hooks
// paired.
void ToggleFirst(Floor& f, Editor&) {
  f.first->SetActive(false);
  f.first->SetActive(true);
  f.made = Ref<GameObject>(f.first);
}

using Lines = std::vector<std::string>;
// The whole tree is disabled, parents first, before the first OnDestroy, so every case that acts
// from OnDestroy begins with these three lines.
const Lines kDisables = {"p.OnDisable", "first.OnDisable", "last.OnDisable"};

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Two rules show in the order of the lines. What joins the tree as a new object is taken down
// after the old members, so "new.OnDisable" follows "last.OnDestroy". What was disabled and then
// moved out is enabled only when the tree's own hooks are through, so "first.OnEnable" comes last.
// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Edits, TeardownEditsTest,
    ::testing::Values(
        Case{"ParentANewObjectUnderTheDyingTreeFromOnDestroy", Hook::OnDestroy,
             ParentNewObjectUnderDying, false,
             Join({kDisables,
                   {"p.OnDestroy", "first.OnDestroy", "r.Awake", "r.OnEnable", "last.OnDestroy",
                    "new.OnDisable", "new.OnDestroy"}})},
        Case{
            "ParentANewObjectUnderTheDyingTreeFromOnDisable",
            Hook::OnDisable,
            ParentNewObjectUnderDying,
            false,
            {"p.OnDisable", "first.OnDisable", "r.Awake", "r.OnEnable", "last.OnDisable",
             "p.OnDestroy", "first.OnDestroy", "last.OnDestroy", "new.OnDisable", "new.OnDestroy"}},
        Case{"InstantiateUnderTheDyingTree", Hook::OnDestroy, InstantiateUnderDying, false,
             Join({kDisables,
                   {"p.OnDestroy", "first.OnDestroy", "k.Awake", "k.OnEnable", "last.OnDestroy",
                    "k.OnDisable", "k.OnDestroy"}})},
        Case{"InstantiateAtTheRoot", Hook::OnDestroy, InstantiateAtRoot, true,
             Join({kDisables,
                   {"p.OnDestroy", "first.OnDestroy", "k.Awake", "k.OnEnable", "last.OnDestroy"}})},
        Case{"AddAComponentToTheDyingObject", Hook::OnDestroy, AddComponentToDying, false,
             Join({kDisables,
                   {"p.OnDestroy", "first.OnDestroy", "r.Awake", "r.OnEnable", "added.OnDisable",
                    "added.OnDestroy", "last.OnDestroy"}})},
        Case{"StartARoutineFromOnDestroy", Hook::OnDestroy, StartRoutine, false,
             Join({kDisables, {"p.OnDestroy", "first.OnDestroy", "last.OnDestroy"}})},
        Case{"MoveALaterSiblingOutFromOnDisable",
             Hook::OnDisable,
             MoveLastOut,
             true,
             {"p.OnDisable", "first.OnDisable", "p.OnDestroy", "first.OnDestroy"}},
        Case{"MoveAnEarlierSiblingOutFromOnDisable",
             Hook::OnDisable,
             MoveFirstOut,
             true,
             {"p.OnDisable", "first.OnDisable", "last.OnDisable", "p.OnDestroy", "last.OnDestroy",
              "first.OnEnable"}},
        Case{"MoveASiblingUnderALiveObjectFromOnDestroy", Hook::OnDestroy, MoveLastUnderKeeper,
             true, Join({kDisables, {"p.OnDestroy", "first.OnDestroy", "last.OnEnable"}})},
        Case{"MoveASiblingWhoseOnDestroyRanIsRefused", Hook::OnDestroy, MoveFirstOut, false,
             Join({kDisables, {"p.OnDestroy", "first.OnDestroy", "last.OnDestroy"}}),
             "\"Dying/First\" cannot leave its parent"},
        Case{"DeactivateTheDyingObjectFromOnDisable", Hook::OnDisable, DeactivateDying, false,
             Join({kDisables, {"p.OnDestroy", "first.OnDestroy", "last.OnDestroy"}})},
        Case{"TurnAnEarlierSiblingOffAndOnFromOnDisable",
             Hook::OnDisable,
             ToggleFirst,
             false,
             {"p.OnDisable", "first.OnDisable", "first.OnEnable", "last.OnDisable", "p.OnDestroy",
              "first.OnDisable", "first.OnDestroy", "last.OnDestroy"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace teardown_edits
