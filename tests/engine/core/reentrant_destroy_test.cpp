// Destroying from inside a teardown's own hooks: an object that destroys itself (or its parent)
// from OnDisable or OnDestroy must not be freed while the outer teardown still walks it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "support/recording_component.h"
#include "support/runtime_fixture.h"

using engine::GameObject;
using engine::Ref;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// The teardown hook from which the Destroyer makes its call.
enum class Hook { OnDisable, OnDestroy };
// What that call destroys: the object it sits on, that object's parent, or the Destroyer itself.
enum class Target { OwnObject, Parent, OwnComponent };

// Destroys `target` at once from one of its teardown hooks, then touches its own members (as
// game code does after such a call), which reads freed memory if it was freed under it.
class Destroyer : public engine::Component {
 public:
  // These defaults matter: the last test adds a Destroyer without setting it up and relies on
  // OnDestroy, OwnObject and the label d.
  Hook hook = Hook::OnDestroy;
  Target target = Target::OwnObject;
  std::string label = "d";

  void OnDisable() override { Fire(Hook::OnDisable); }
  void OnDestroy() override { Fire(Hook::OnDestroy); }

 private:
  // Every hook writes its line, but only the chosen one destroys, and only once. A journal with
  // two d.OnDestroy lines would therefore mean that the engine ran the hook twice.
  void Fire(Hook at) {
    Journal::Add(label + (at == Hook::OnDisable ? ".OnDisable" : ".OnDestroy"));
    if (at != hook || fired_) return;
    // Set before the destroy call, so that if the call led back into this hook it could not fire
    // again and recurse.
    fired_ = true;
    switch (target) {
      case Target::OwnObject:
        engine::DestroyImmediate(gameObject());
        break;
      case Target::Parent:
        engine::DestroyImmediate(gameObject()->parent());
        break;
      case Target::OwnComponent:
        engine::DestroyImmediate(this);
        break;
    }
    // This line directly after the hook's own, with no other hook between them, proves that the
    // nested destroy returned without running any further teardown.
    Journal::Add(label + ".after " + gameObject()->name());
  }
  bool fired_ = false;
};

// How the outer teardown begins. The frame-end and scene-unload forms need a frame to run before
// anything is torn down.
enum class Start { DestroyObject, DestroyObjectAtFrameEnd, DestroyComponent, UnloadScene };

struct Case {
  const char* name;
  Hook hook;
  Target target;
  Start start;
  std::vector<std::string> journal;
};

// Parameterised over Case, so each row becomes a test of its own with a fresh runtime and an empty
// journal.
class ReentrantDestroyTest : public testing_support::RuntimeTest,
                             public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Journal::Clear();
  }
};

// Parent (a Recorder "p") with a child holding a second Recorder ("sib") and the Destroyer.
TEST_P(ReentrantDestroyTest, NothingIsFreedWhileItsHooksRunAndEverythingGoes) {
  const Case& c = GetParam();
  engine::Scene* scene = engine::Scenes().CreateScene("S");
  GameObject* parent = GameObject::Create("Parent");
  parent->AddComponent<Recorder>()->label = "p";
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(parent->transform());
  // Added before the sib recorder, so its hooks run first and sib's are still to come when the
  // nested destroy is made. Freeing the object at that moment would break the walk over its
  // components.
  auto* destroyer = child->AddComponent<Destroyer>();
  destroyer->hook = c.hook;
  destroyer->target = c.target;
  child->AddComponent<Recorder>()->label = "sib";
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Destroyer> destroyerRef(destroyer);
  // Lets everything wake and start, since components that never woke get no OnDestroy; the clear
  // then leaves only teardown lines.
  Frames(1);
  Journal::Clear();

  switch (c.start) {
    case Start::DestroyObject:
      engine::DestroyImmediate(child);
      break;
    case Start::DestroyObjectAtFrameEnd:
      engine::Destroy(child);
      Frames(1);
      break;
    case Start::DestroyComponent:
      engine::DestroyImmediate(destroyer);
      break;
    case Start::UnloadScene:
      engine::Scenes().UnloadSceneAsync(scene);
      Frames(1);
      break;
  }

  EXPECT_EQ(Journal::Lines(), c.journal);
  EXPECT_FALSE(destroyerRef);
  EXPECT_FALSE(childRef) << "the child went with the teardown";
  // The parent goes only if the Destroyer aimed at it or the whole scene was unloaded. Destroying
  // the child from its own hook, for instance, must leave Parent alive.
  EXPECT_EQ(bool(parentRef), c.target != Target::Parent && c.start != Start::UnloadScene);
  Frames(1);  // nothing dangling is updated afterwards
}

// All components are disabled before the first one is destroyed, which is why sib.OnDisable comes
// ahead of d.OnDestroy. Destroying the own object or the own component gives the same lines, as
// both are already being torn down.
const std::vector<std::string> kChildTeardown = {"d.OnDisable", "sib.OnDisable", "d.OnDestroy",
                                                 "d.after Child", "sib.OnDestroy"};
// The nested call now comes from OnDisable, so only the d.after line moves up; sib must still get
// its OnDisable and then its OnDestroy.
const std::vector<std::string> kChildTeardownFromDisable = {
    "d.OnDisable", "d.after Child", "sib.OnDisable", "d.OnDestroy", "sib.OnDestroy"};
// The parent's teardown is asked for inside d.OnDestroy but waits until the child is done, so p's
// lines come after sib.OnDestroy.
const std::vector<std::string> kChildThenParent = {"d.OnDisable",   "sib.OnDisable", "d.OnDestroy",
                                                   "d.after Child", "sib.OnDestroy", "p.OnDisable",
                                                   "p.OnDestroy"};

// Each row gives a name, the hook, its target, the start and the expected journal. In the scene
// unload the parent is already in teardown when the child asks to destroy it, so its hooks come
// once, mixed with the child's, and no second round follows. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hooks, ReentrantDestroyTest,
    ::testing::Values(Case{"OwnObjectFromOnDestroy", Hook::OnDestroy, Target::OwnObject,
                           Start::DestroyObject, kChildTeardown},
                      Case{"OwnObjectFromOnDisable", Hook::OnDisable, Target::OwnObject,
                           Start::DestroyObject, kChildTeardownFromDisable},
                      Case{"OwnObjectFromOnDestroyAtFrameEnd", Hook::OnDestroy, Target::OwnObject,
                           Start::DestroyObjectAtFrameEnd, kChildTeardown},
                      Case{"ParentFromOnDestroy", Hook::OnDestroy, Target::Parent,
                           Start::DestroyObject, kChildThenParent},
                      Case{"ParentFromOnDisable",
                           Hook::OnDisable,
                           Target::Parent,
                           Start::DestroyObject,
                           {"d.OnDisable", "d.after Child", "sib.OnDisable", "d.OnDestroy",
                            "sib.OnDestroy", "p.OnDisable", "p.OnDestroy"}},
                      Case{"OwnComponentFromOnDestroy", Hook::OnDestroy, Target::OwnComponent,
                           Start::DestroyObject, kChildTeardown},
                      Case{"ParentDuringASceneUnload",
                           Hook::OnDestroy,
                           Target::Parent,
                           Start::UnloadScene,
                           {"p.OnDisable", "d.OnDisable", "sib.OnDisable", "p.OnDestroy",
                            "d.OnDestroy", "d.after Child", "sib.OnDestroy"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Removing the component alone: its OnDestroy destroys its own object, which waits until the
// removal is over, then goes with every hook of what is left.
TEST_F(ReentrantDestroyTest, AComponentRemovedAloneThatDestroysItsObjectFromOnDestroy) {
  // A plain TEST_F on the parameterised fixture has no Case, so GetParam must not be called here.
  engine::Scenes().CreateScene("S");
  GameObject* child = GameObject::Create("Child");
  auto* destroyer = child->AddComponent<Destroyer>();
  child->AddComponent<Recorder>()->label = "sib";
  Ref<GameObject> childRef(child);
  Frames(1);
  Journal::Clear();
  // Only the component is being removed, so sib is disabled after d.OnDestroy and not before it as
  // in kChildTeardown. The object's own teardown then finds d already dealt with and does not
  // repeat its hooks.
  engine::DestroyImmediate(destroyer);
  EXPECT_EQ(Journal::Lines(),
            (std::vector<std::string>{"d.OnDisable", "d.OnDestroy", "d.after Child",
                                      "sib.OnDisable", "sib.OnDestroy"}));
  EXPECT_FALSE(childRef);
}

}  // namespace
