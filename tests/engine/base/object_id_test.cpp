// Object ids: each runtime has its own table, and an id kept from an earlier runtime or an
// earlier occupant of a slot reads as gone.
#include "engine/base/object_id.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {

class Plain : public Object {};

TEST(ObjectIdTableTest, SlotsAreReusedWithANewGenerationAndForeignIdsAreIgnored) {
  Runtime::Reset();
  ObjectIdTable table(7);
  Plain a, b;
  const ObjectId first = table.Register(&a);
  EXPECT_EQ(table.Resolve(first), &a);
  table.Unregister(first);
  EXPECT_EQ(table.Resolve(first), nullptr);
  const ObjectId second = table.Register(&b);
  EXPECT_EQ(second.index, first.index);
  EXPECT_NE(second.generation, first.generation);
  EXPECT_EQ(table.Resolve(first), nullptr);
  table.Unregister(first);  // given back already: the new occupant stays
  table.Unregister({second.index, second.generation + 1});
  EXPECT_EQ(table.Resolve(second), &b);
  EXPECT_EQ(table.LiveCount(), 1u);
  // Another run's table numbers its slots from another base.
  EXPECT_NE(ObjectIdTable(8).Register(&a).generation, ObjectIdTable(7).Register(&a).generation);
}

TEST(ObjectIdTableTest, ANewRuntimeStartsEmptyAndIdsOfTheOldOneNameNothing) {
  Runtime::Reset();
  Scenes().CreateScene("First");
  GameObject* old = GameObject::Create("Old");
  const ObjectId oldId = old->GetInstanceID();
  const Ref<GameObject> oldRef(old);
  EXPECT_GE(ObjectRegistry::LiveCount(), 2u);  // the object and its transform

  Runtime::Reset();
  EXPECT_EQ(ObjectRegistry::LiveCount(), 0u);
  Scenes().CreateScene("Second");
  GameObject* fresh = GameObject::Create("Fresh");
  EXPECT_EQ(fresh->GetInstanceID().index, oldId.index);  // the same slot of a new table
  EXPECT_EQ(ObjectRegistry::Resolve(oldId), nullptr);
  EXPECT_EQ(oldRef.Get(), nullptr);
  EXPECT_EQ(ObjectRegistry::Resolve(fresh->GetInstanceID()), fresh);
  Runtime::Reset();
}

}  // namespace
}  // namespace engine
