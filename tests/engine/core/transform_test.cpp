// Transforms: world and local values, re-parenting with and without keeping the world pose.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "support/runtime_fixture.h"

using engine::GameObject;
using engine::Transform;

namespace {
// Checks poses against values worked out by hand, then checks cached world values against a matrix
// computed afresh, and ends with the order of tag look-ups. The fixture creates a scene first, so
// that the objects made by a test have one to live in. Many tests read a world value before they
// change something: the read fills the cache, and without it a missed update could go unseen. The
// parameterized fixture further down builds on this one and runs a table of changes over one small
// tree.
class TransformTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("S");
  }
};

// Compares each component with an absolute tolerance of 0.0001, which suits the small coordinates
// used here. Both vectors are printed because the check itself only yields true or false.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x
                                                         << "," << b.y << "," << b.z;
}
}  // namespace

TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
  GameObject* go = GameObject::Create("A");
  go->transform()->SetEulerAngles({0, 90, 0});
  // Forward starts as (0,0,1) and right as (1,0,0). A quarter turn about y takes forward to where
  // right was, and right to (0,0,-1).
  ExpectNear(go->transform()->forward(), {1, 0, 0});
  ExpectNear(go->transform()->right(), {0, 0, -1});
  ExpectNear(go->transform()->eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  // The angles 270, 350 and 300 must come back as given; a conversion into -180 to 180 would
  // return -90, -10 and -60 instead.
  const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
  for (auto& e : cases) ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(e)), e);
}

TEST_F(TransformTest, ChildFollowsParentAndPointTransformsInvert) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 1});
  // Scale first, then turn, then move: (0,0,1) doubles to (0,0,2), the 90 degree yaw makes it
  // (2,0,0), and the parent's position adds up to (12,0,0). The inverse below takes the same steps
  // backwards.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({5, 0, 0});
  GameObject* a = GameObject::Create("A");
  a->transform()->SetPosition({1, 1, 1});
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({1, 1, 1});
  // With true the world position stays and the local one is worked out: (1,1,1) less (5,0,0) is
  // (-4,1,1). With false the local value stays, so the other object jumps to (6,1,1).
  a->transform()->SetParent(parent->transform(), true);
  b->transform()->SetParent(parent->transform(), false);
  ExpectNear(a->transform()->position(), {1, 1, 1});
  ExpectNear(a->transform()->localPosition(), {-4, 1, 1});
  ExpectNear(b->transform()->position(), {6, 1, 1});
  EXPECT_EQ(parent->transform()->childCount(), 2u);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1u);
  // Without a second argument the world pose is kept, so the object does not jump back to its
  // local (-4,1,1).
  a->transform()->SetParent(nullptr);
  ExpectNear(a->transform()->position(), {1, 1, 1});
  EXPECT_EQ(parent->transform()->childCount(), 1u);
}

// The child's world pose is read (cached) below its first parent before it moves: keeping it
// must not take the old parent's turn for the new one's.
TEST_F(TransformTest, SetParentKeepsTheTurnOfACachedWorldPose) {
  Transform* turned = GameObject::Create("Turned")->transform();
  turned->SetEulerAngles({0, 90, 0});
  turned->SetPosition({2, 0, 0});
  Transform* other = GameObject::Create("Other")->transform();
  other->SetEulerAngles({0, 30, 0});
  Transform* child = GameObject::Create("Child")->transform();
  child->SetParent(turned, false);
  child->SetLocalPosition({0, 0, 1});
  // These reads fill the cache below the first parent. The child stands at (3,0,0) there, its
  // offset turned to (1,0,0) and added to (2,0,0), and faces (1,0,0).
  const glm::vec3 position = child->position();
  const glm::vec3 forward = child->forward();
  // Goes from a parent turned by 90 degrees to one turned by 30, so the local yaw must become 60,
  // and from there to no parent, where it must be 90. The cast gives both list entries the same
  // type, which the braced list needs.
  for (Transform* newParent : {other, static_cast<Transform*>(nullptr)}) {
    ASSERT_TRUE(child->SetParent(newParent, true));
    ExpectNear(child->position(), position);
    ExpectNear(child->forward(), forward);
  }
}

TEST_F(TransformTest, CyclesAreRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->transform()->SetParent(a->transform());
  // The first call would close a loop through b and the second would make a its own parent. Either
  // would leave a walk up the parents without an end, so both return false and leave a as a root.
  EXPECT_FALSE(a->transform()->SetParent(b->transform()));
  EXPECT_FALSE(a->transform()->SetParent(a->transform()));
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivatesInHierarchy) {
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(off->transform());
  // The child's own flag is untouched by its parent; only the combined state changes, so switching
  // the parent on brings the child back without a call on the child.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  off->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(TransformTest, HandlesReadNullAfterDestroyAndSlotsAreReused) {
  GameObject* a = GameObject::Create("A");
  engine::Ref<GameObject> ref(a);
  engine::ObjectId id = a->GetInstanceID();
  engine::DestroyImmediate(a);
  EXPECT_FALSE(ref);
  GameObject* b = GameObject::Create("B");
  // Since the index alone is the same for both objects, a handle has to tell them apart by
  // something more than its slot.
  EXPECT_EQ(b->GetInstanceID().index, id.index);  // the slot is reused ...
  EXPECT_FALSE(ref);                               // ... but the old handle stays null
  EXPECT_EQ(engine::Ref<GameObject>().Get(), nullptr);
}

// Removing siblings leaves holes that the next read closes: order and indexes stay right
// whether the removed ones were first, in the middle or last, and appends after holes go last.
TEST_F(TransformTest, RemovingSiblingsKeepsTheOrderAndTheIndexes) {
  engine::Scenes().CreateScene("S");
  GameObject* parent = GameObject::Create("P");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 6; ++i) {
    kids.push_back(GameObject::Create("c" + std::to_string(i)));
    kids.back()->transform()->SetParent(parent->transform());
  }
  // Takes out the first, a middle and the last child, leaving c1, c2 and c4. The test does not
  // read the list before the next append, so "late" has to end up behind c4 whether or not the
  // holes are closed by then.
  engine::DestroyImmediate(kids[0]);
  engine::DestroyImmediate(kids[3]);
  engine::DestroyImmediate(kids[5]);
  GameObject* late = GameObject::Create("late");
  late->transform()->SetParent(parent->transform());
  kids[4]->transform()->SetParent(nullptr);  // leaves for the roots, which keep their order too
  std::vector<std::string> names;
  for (auto& child : parent->children()) names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{"c1", "c2", "late"}));
  EXPECT_EQ(parent->transform()->childCount(), 3u);
  EXPECT_EQ(parent->transform()->GetChild(2), late->transform());
  EXPECT_EQ(late->transform()->GetSiblingIndex(), 2u);
  EXPECT_EQ(kids[2]->transform()->GetSiblingIndex(), 1u);
  // Fetched now because the parent cannot be asked once it is destroyed.
  engine::Scene* scene = parent->scene();
  engine::DestroyImmediate(parent);
  // Must hold before front() is used, which is not allowed on an empty list. The parent took its
  // remaining children along, so c4 is the only root and its index drops to 0.
  ASSERT_EQ(scene->rootCount(), 1u);
  EXPECT_EQ(scene->roots().front().get(), kids[4]);
  EXPECT_EQ(kids[4]->transform()->GetSiblingIndex(), 0u);
}

// A transform that had no children skips its children when it is marked dirty; whichever way
// it gains one (re-parenting, a copy made under it, a child copied along with its parent), the
// child must follow its moves, also after an earlier child left or was destroyed.
TEST_F(TransformTest, ChildrenFollowAMoveHoweverTheyJoined) {
  Transform* leaf = GameObject::Create("Leaf")->transform();
  Transform* away = GameObject::Create("Away")->transform();
  GameObject* templ = GameObject::Create("Template");
  GameObject::Create("Inner")->transform()->SetParent(templ->transform(), false);
  Transform* first = GameObject::Create("First")->transform();
  // Gives Leaf a child and takes it away again, then does the same with a child that is destroyed.
  // Any note Leaf keeps about having children has been switched on and off before the real ones
  // join.
  first->SetParent(leaf, false);
  first->SetParent(away, false);  // leaf is a leaf again
  Transform* gone = GameObject::Create("Gone")->transform();
  gone->SetParent(leaf, false);
  engine::DestroyImmediate(gone->gameObject());

  Transform* adopted = GameObject::Create("Adopted")->transform();
  adopted->SetLocalPosition({1, 0, 0});
  adopted->SetParent(leaf, false);
  // Two ways of joining at once: the copy is put under Leaf, and Inner arrives as a child of the
  // copy without a SetParent call of its own.
  Transform* copied = engine::Instantiate(templ, leaf)->transform();
  Transform* inner = copied->Find("Inner");
  ASSERT_NE(inner, nullptr);
  // Fills the caches; a value never read would be computed fresh after the move and hide a child
  // that was skipped.
  for (Transform* t : {leaf, adopted, copied, inner}) (void)t->position();

  leaf->SetPosition({0, 0, 5});
  // The local (1,0,0) plus Leaf's new (0,0,5); the copy and Inner have no offset and land on Leaf
  // itself.
  ExpectNear(adopted->position(), {1, 0, 5});
  ExpectNear(copied->position(), {0, 0, 5});
  ExpectNear(inner->position(), {0, 0, 5});
  (void)inner->position();
  copied->SetPosition({2, 0, 5});  // a copy's own children were linked by the copy
  ExpectNear(inner->position(), {2, 0, 5});
  ExpectNear(first->position(), {0, 0, 0});  // left before the moves
}

namespace {
// The world matrix from the local values alone, walking up: what the cache must always equal.
glm::mat4 WorldFromScratch(const Transform* t) {
  // Scale is applied first, then rotation, then translation, since the rightmost matrix acts
  // first. It uses local values only, so a stale world cache cannot slip into the expected result.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                    glm::scale(glm::mat4(1.0f), t->localScale());
  // The parent's matrix goes on the left, and the recursion ends at the object without a parent.
  return t->parent() ? WorldFromScratch(t->parent()) * local : local;
}

struct CacheCase {
  const char* name;
  // Gets the transforms of the tree except the sibling, which is checked as well but never changed
  // directly.
  std::function<void(Transform* root, Transform* middle, Transform* leaf, Transform* other)> change;
};

class TransformCacheTest : public TransformTest, public ::testing::WithParamInterface<CacheCase> {};
}  // namespace

// Every world value is read (cached) first; after a change anywhere above, the leaf's cached
// values must match a fresh computation, and so must a sibling's and the inverse.
TEST_P(TransformCacheTest, CachedWorldValuesFollowEveryChangeAbove) {
  // The tree is Root, Middle below it, and Leaf and Sibling below Middle. Other stands apart with
  // its own offset and a scale of 3, so moving something under it changes the numbers noticeably.
  Transform* root = GameObject::Create("Root")->transform();
  Transform* middle = GameObject::Create("Middle")->transform();
  Transform* leaf = GameObject::Create("Leaf")->transform();
  Transform* sibling = GameObject::Create("Sibling")->transform();
  Transform* other = GameObject::Create("Other")->transform();
  middle->SetParent(root, false);
  leaf->SetParent(middle, false);
  sibling->SetParent(middle, false);
  root->SetLocalPosition({1, 2, 3});
  middle->SetLocalEulerAngles({0, 30, 0});
  leaf->SetLocalPosition({0, 0, 2});
  sibling->SetLocalPosition({1, 0, 0});
  other->SetLocalPosition({-5, 0, 0});
  other->SetLocalScale({3, 3, 3});
  // Reads the position and the inverse matrix, so that both are cached and both have to be
  // renewed.
  for (Transform* t : {root, middle, leaf, sibling, other}) {
    (void)t->position();
    (void)t->worldToLocalMatrix();
  }

  GetParam().change(root, middle, leaf, other);

  for (Transform* t : {leaf, sibling}) {
    // For the case where the root moves to (4,0,0), the middle's 30 degree yaw turns the leaf's
    // (0,0,2) into about (1,0,1.73), which puts the leaf at (5,0,1.73).
    glm::mat4 expected = WorldFromScratch(t);
    // The fourth column of a glm matrix holds the translation.
    ExpectNear(t->position(), glm::vec3(expected[3]));
    ExpectNear(t->TransformPoint({0, 1, 0}), glm::vec3(expected * glm::vec4(0, 1, 0, 1)));
    // An object's own world position must map back to its origin, which fails if the inverse is
    // older than the matrix.
    ExpectNear(t->InverseTransformPoint(glm::vec3(expected[3])), {0, 0, 0});
    // The facing is built from the rotations alone, parents on the left. Taking it from the matrix
    // would mix in the scale, which is uneven in some of the cases.
    glm::quat turn = t->localRotation();
    for (const Transform* p = t->parent(); p; p = p->parent()) turn = p->localRotation() * turn;
    ExpectNear(t->forward(), turn * glm::vec3(0, 0, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    ::testing::Values(
        CacheCase{"RootMoves", [](Transform* r, Transform*, Transform*, Transform*) { r->SetPosition({4, 0, 0}); }},
        CacheCase{"MiddleTurns",
                  [](Transform*, Transform* m, Transform*, Transform*) { m->SetLocalEulerAngles({10, 80, 0}); }},
        CacheCase{"RootScales",
                  [](Transform* r, Transform*, Transform*, Transform*) { r->SetLocalScale({2, 1, 0.5f}); }},
        CacheCase{"TwoChangesBeforeARead",
                  [](Transform* r, Transform* m, Transform*, Transform*) {
                    // The leaf is already out of date when the root changes, and nothing has been
                    // read in between; the second change must count as well.
                    m->SetLocalPosition({0, 1, 0});
                    r->SetRotation(Transform::EulerToQuat({0, 45, 0}));
                  }},
        CacheCase{"LeafMovesThenRootTurns",
                  [](Transform* r, Transform*, Transform* l, Transform*) {
                    // After the leaf's own move it is out of date while its sibling is not. The
                    // root's turn must still reach the sibling.
                    l->SetLocalPosition({0, 0, 5});
                    r->SetLocalEulerAngles({0, 60, 20});
                  }},
        CacheCase{"MiddleMovesThenTurnsBeforeARead",
                  [](Transform*, Transform* m, Transform*, Transform*) {
                    m->SetLocalPosition({2, 0, 0});
                    m->SetLocalEulerAngles({0, 120, 0});
                  }},
        CacheCase{"RootMovesThenMiddleScales",
                  [](Transform* r, Transform* m, Transform*, Transform*) {
                    // The middle is out of date through its parent when its own scale changes; the
                    // result needs both.
                    r->SetPosition({0, 3, 0});
                    m->SetLocalScale({1, 2, 3});
                  }},
        CacheCase{"MiddleMovedAndReadThenTurned",
                  [](Transform*, Transform* m, Transform* l, Transform*) {
                    // The read in between makes the leaf's cache current again, so the turn has to
                    // mark it a second time.
                    m->SetLocalPosition({0, 0, -2});
                    (void)l->position();
                    m->SetRotation(Transform::EulerToQuat({0, 200, 0}));
                  }},
        CacheCase{"MiddleReparentedKeepingItsLocals",
                  [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o, false); }},
        CacheCase{"MiddleReparentedKeepingItsWorldPose",
                  [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o, true); }},
        CacheCase{"LeafMovesTwiceInTheWorldThenMiddleMoves",
                  [](Transform*, Transform* m, Transform* l, Transform*) {
                    // Placing the leaf in the world means working out its local position below the
                    // middle, twice in a row. When the middle then moves, the leaf must follow
                    // from the second place, not the first.
                    l->SetPosition({3, 0, 1});
                    l->SetPosition({3, 1, 1});
                    m->SetLocalPosition({0, 2, 0});
                  }},
        CacheCase{"MiddleMovesThenLeafMovesBeforeARead",
                  [](Transform*, Transform* m, Transform* l, Transform*) {
                    // The leaf's local value is set while its parent is still out of date, so the
                    // later read has to renew the parent first.
                    m->SetLocalPosition({0, 2, 0});
                    l->SetLocalPosition({1, 1, 1});
                  }},
        CacheCase{"LeafReparentedKeepingItsWorldPoseThenMoved",
                  [](Transform*, Transform*, Transform* l, Transform* o) {
                    // Keeping the pose sets new local values under Other, and the move then
                    // replaces the position. With Other at (-5,0,0) and scaled by 3, the local
                    // (0,1,0) is (-5,3,0) in the world, while the sibling stays where it was.
                    l->SetParent(o, true);
                    l->SetLocalPosition({0, 1, 0});
                  }},
        CacheCase{"MiddleBecomesARoot",
                  [](Transform*, Transform* m, Transform*, Transform*) { m->SetParent(nullptr, false); }}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

// Tag look-ups go through an index but must answer as the walk of the loaded scenes does:
// the first active object in load order, re-tagged and destroyed objects left out.
TEST_F(TransformTest, TagLookUpsFollowTheLoadOrderThroughRetagsAndDestroys) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  GameObject* deep = GameObject::Create("Deep");
  deep->transform()->SetParent(first->transform());
  GameObject* hidden = GameObject::Create("Hidden");
  // Load order goes down each root before the next one: First, Deep, Second, Hidden. An index that
  // kept the order of tagging would answer with Second.
  for (GameObject* o : {second, deep, hidden}) o->SetTag("Lamp");  // tagged out of load order
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Lamp"), deep);  // under the first root, so it comes first
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Lamp"), (std::vector<GameObject*>{deep, second}));
  deep->SetTag("Other");
  deep->SetTag("Lamp");  // back again: still listed once
  second->SetTag("Untagged");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Lamp"), (std::vector<GameObject*>{deep}));
  // Takes Deep along as its child. Hidden still carries the tag but is inactive, so the look-up
  // finds nothing until it is switched on.
  engine::DestroyImmediate(first);
  EXPECT_EQ(GameObject::FindWithTag("Lamp"), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(GameObject::FindWithTag("Lamp"), hidden);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);  // second, by the walk
}
