// The run context: one pointer names the living runtime with its ids and routines, a reset
// moves all three at once, and what a dying runtime's objects do while it goes reaches that
// runtime, never a new one.
#include "engine/base/run_context.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/routine/routine.h"

namespace engine {
namespace {

// Notes which runtime its destructor reaches and whether an id of its own run still resolves.
class Witness : public Component {
 public:
  ~Witness() override {
    seenSerial = Runtime::Instance().serial();
    ownObjectResolved = ObjectRegistry::Resolve(ownObject) != nullptr;
  }
  static inline std::uint32_t seenSerial = 0;
  static inline bool ownObjectResolved = false;
  ObjectId ownObject;
};

Routine WaitForever() {
  for (;;) co_await NextFrame();
}

TEST(RunContextTest, NamesTheLivingRuntimeItsIdsAndItsRoutinesTogether) {
  Runtime::Reset();
  Runtime& first = Runtime::Instance();
  const RunContext* run = RunContext::Current();
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->runtime, &first);
  EXPECT_EQ(run->ids, &first.ids());
  EXPECT_EQ(run->routines, &first.routines());
  const RoutineHandle waiting = first.routines().Start({}, WaitForever());
  ASSERT_TRUE(waiting.IsRunning());
  const std::uint32_t firstSerial = first.serial();

  Runtime::Reset();
  run = RunContext::Current();
  ASSERT_NE(run, nullptr);
  Runtime& second = Runtime::Instance();
  EXPECT_EQ(second.serial(), firstSerial + 1);
  EXPECT_EQ(run->runtime, &second);
  EXPECT_EQ(run->ids, &second.ids());
  EXPECT_EQ(run->routines, &second.routines());
  EXPECT_EQ(second.routines().Count(), 0u) << "the old run's routine went with it";
  Runtime::Reset();
}

TEST(RunContextTest, ADyingRuntimesObjectsReachItAndNoNewOneIsMadeMeanwhile) {
  Runtime::Reset();
  Scenes().CreateScene("Dying");
  GameObject* holder = GameObject::Create("Holder");
  Witness* witness = holder->AddComponent<Witness>();
  witness->ownObject = holder->GetInstanceID();
  const std::uint32_t dyingSerial = Runtime::Instance().serial();
  Witness::seenSerial = 0;

  Runtime::Reset();
  EXPECT_EQ(Witness::seenSerial, dyingSerial);
  EXPECT_TRUE(Witness::ownObjectResolved) << "its run's ids still answer while it goes";
  EXPECT_EQ(Runtime::Instance().serial(), dyingSerial + 1) << "one runtime made by the reset";
  Runtime::Reset();
}

}  // namespace
}  // namespace engine
