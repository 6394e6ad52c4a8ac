// Instantiate: deep copies driven by the field descriptions, with references remapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "support/recording_component.h"
#include "support/runtime_fixture.h"

using engine::GameObject;
using testing_support::Recorder;

namespace {
// Recorder must be registered before anything is copied, since Instantiate leaves unregistered
// components out, and the scene gives GameObject::Create a place to put its objects.
class InstantiateTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    testing_support::RegisterTestComponents();
    engine::Scenes().CreateScene("S");
  }
};
}  // namespace

// The four references cover down, up, sideways to a component and out of the tree. A reference
// counts as inside when its target is part of the copied root's tree, so only childRec's link to
// Outside keeps its old target.
TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopiesAndOutsideOnesStay) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform());
  child->transform()->SetLocalPosition({1, 2, 3});
  auto* rootRec = root->AddComponent<Recorder>();
  auto* childRec = child->AddComponent<Recorder>();
  rootRec->label = "root";
  rootRec->other = child;       // inside
  rootRec->peer = childRec;     // inside (component)
  childRec->other = outside;    // outside
  childRec->peer = rootRec;     // inside, pointing up

  GameObject* copy = engine::Instantiate(root);
  ASSERT_NE(copy, root);
  // The copy is reached through its own transform, not by name, because original and copy both
  // hold an object called Child.
  GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
  auto* copyRoot = copy->GetComponent<Recorder>();
  auto* copyChildRec = copyChild->GetComponent<Recorder>();
  EXPECT_EQ(copyRoot->label, "root");
  EXPECT_EQ(copyRoot->other.Get(), copyChild);
  EXPECT_EQ(copyRoot->peer.Get(), copyChildRec);
  EXPECT_EQ(copyChildRec->other.Get(), outside);
  EXPECT_EQ(copyChildRec->peer.Get(), copyRoot);
  EXPECT_EQ(copyChild->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(copyChild->name(), "Child");
}

// A chain of objects, each pointing at the next object and back at the previous recorder, the
// last one outside: short chains and ones long enough that the copy's notes of what became of
// what outgrow their short list.
TEST_F(InstantiateTest, ReferencesAlongAChainPointAtTheCopiesWhateverItsLength) {
  // Objects of earlier lengths stay in the scene under the same names, which does no harm because
  // every check compares pointers.
  for (int length : {2, 5, 12}) {
    SCOPED_TRACE("length " + std::to_string(length));
    GameObject* outside = GameObject::Create("Outside");
    std::vector<GameObject*> chain;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < length; ++i) {
      chain.push_back(GameObject::Create("Link" + std::to_string(i)));
      if (i > 0) chain[i]->transform()->SetParent(chain[i - 1]->transform());
      recorders.push_back(chain[i]->AddComponent<Recorder>());
    }
    for (int i = 0; i < length; ++i) {
      // With length 5, recorders 0 to 3 point at links 1 to 4 and recorder 4 points outside.
      // Recorder 0 has no predecessor, so its peer stays unset and is not checked below.
      recorders[i]->other = i + 1 < length ? chain[i + 1] : outside;
      if (i > 0) recorders[i]->peer = recorders[i - 1];
    }

    GameObject* copy = engine::Instantiate(chain[0]);
    std::vector<GameObject*> copies{copy};
    // Each link has exactly one child and the last has none, so walking down while there is one
    // child collects the copies in chain order, copies[i] matching chain[i].
    while (copies.back()->transform()->childCount() == 1)
      copies.push_back(copies.back()->transform()->GetChild(0)->gameObject());
    // Stops the test here if the walk came up short, since the loop below indexes copies by the
    // original length.
    ASSERT_EQ(int(copies.size()), length);
    for (int i = 0; i < length; ++i) {
      auto* rec = copies[i]->GetComponent<Recorder>();
      ASSERT_NE(rec, recorders[i]);
      EXPECT_EQ(rec->other.Get(), i + 1 < length ? copies[i + 1] : outside) << "link " << i;
      if (i > 0) {
        EXPECT_EQ(rec->peer.Get(), copies[i - 1]->GetComponent<Recorder>()) << "link " << i;
      }
    }
  }
}

TEST_F(InstantiateTest, PlacementFormsSetThePose) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* original = GameObject::Create("Original");
  original->transform()->SetPosition({1, 0, 0});

  // Without the flag the copy keeps its local position under the new parent: 10 + 1 gives 11 in
  // world space.
  GameObject* local = engine::Instantiate(original, parent->transform());
  EXPECT_EQ(local->transform()->position(), glm::vec3(11, 0, 0));
  // With true the world position is kept instead, so x stays 1 although the parent is at 10, which
  // takes a local x of -9.
  GameObject* kept = engine::Instantiate(original, parent->transform(), true);
  EXPECT_EQ(kept->transform()->position(), glm::vec3(1, 0, 0));
  // The position given is a world position even with a parent: the result is (0, 5, 0) and not
  // (10, 5, 0). The quaternion lists w first, so this one is no rotation.
  GameObject* placed = engine::Instantiate(original, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0), parent->transform());
  EXPECT_EQ(placed->transform()->position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(placed->transform()->parent(), parent->transform());
}

// Two components of the same type on one object: looking the copy up by type alone would give the
// first one, and the labels tell the two apart.
TEST_F(InstantiateTest, TheComponentFormReturnsTheMatchingCopy) {
  GameObject* original = GameObject::Create("Original");
  original->AddComponent<Recorder>()->label = "first";
  auto* second = original->AddComponent<Recorder>();
  second->label = "second";
  Recorder* copy = engine::Instantiate(second);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->label, "second");
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
  // Local to this test, so the fixture's registration cannot include it.
  struct Unregistered : engine::Component {};
  GameObject* original = GameObject::Create("Original");
  original->AddComponent<Unregistered>();
  // The copy still succeeds as a whole; only the component that cannot be copied is dropped, and
  // the log says so.
  GameObject* copy = engine::Instantiate(original);
  EXPECT_EQ(copy->components().size(), 1u);  // the Transform only
  EXPECT_TRUE(log.Contains("cannot be copied"));
}
