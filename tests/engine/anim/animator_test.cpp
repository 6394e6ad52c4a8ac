// Animator parameters, triggers, layer weights and the change history.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/engine_components.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::LogType;

// Every test starts from a new scene holding one object, "Figure", whose animator declares one
// parameter of each type. The object's name matters beyond set-up, because the expected warnings
// quote it.
class AnimatorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    // The base set-up runs first; the scene and its object are then made on top of it.
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
    engine::GameObject* go = engine::GameObject::Create("Figure");
    animator = go->AddComponent<Animator>();
    animator->AddParameter("Blend", AnimatorParameterType::Float);
    animator->AddParameter("IsWorking", AnimatorParameterType::Bool);
    animator->AddParameter("Level", AnimatorParameterType::Int);
    animator->AddParameter("Do", AnimatorParameterType::Trigger);
  }
  // Points at the component added to "Figure"; the tests only borrow it and never delete it.
  Animator* animator = nullptr;
};

// Changes are counted per parameter: "Blend" goes 0 to 0.5 to 1.0 and counts 2, while "IsWorking"
// is switched once and counts 1.
TEST_F(AnimatorTest, ValuesReadBackByNameAndCountTheirChanges) {
  animator->SetFloat("Blend", 0.5f);
  animator->SetBool("IsWorking", true);
  animator->SetInteger("Level", 3);
  animator->SetFloat("Blend", 1.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 1.0f);
  EXPECT_TRUE(animator->GetBool("IsWorking"));
  EXPECT_EQ(animator->GetInteger("Level"), 3);
  EXPECT_EQ(animator->ChangeCount("Blend"), 2);
  EXPECT_EQ(animator->ChangeCount("IsWorking"), 1);
  EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

// A declared name of another type is handled like an undeclared one: the warning names the type
// that was asked for, so "Blend" is reported as a missing Bool although it exists as a Float. The
// messages are compared in call order.
TEST_F(AnimatorTest, UnknownNameOrWrongTypeWarnsAndChangesNothing) {
  animator->SetBool("Blend", true);    // a float, set as a bool
  animator->SetFloat("IsOpen", 1.0f);  // not declared
  EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.0f);
  EXPECT_EQ(log.Messages(LogType::Warning),
            (std::vector<std::string>{"Animator of \"Figure\": no Bool parameter \"Blend\"",
                                      "Animator of \"Figure\": no Float parameter \"IsOpen\""}));
  EXPECT_EQ(animator->ChangeCount("Blend"), 0);
}

TEST_F(AnimatorTest, ValueStampMovesOnlyWhenAValueChanges) {
  // Readers that keep what they derived from the values (a pose's target) rely on the stamp:
  // every real change moves it, a value set to what it already is does not.
  struct Case {
    const char* what;
    void (*act)(Animator&);
    bool moves;
  };
  // The rows run in order on one animator and lean on each other. The second 0.5 is no change only
  // because the first row set it, and the reset finds "Do" clear only because the row before
  // consumed it. Reordering rows, or dropping one, alters what later rows should expect.
  const Case cases[] = {
      {"float to a new value", [](Animator& a) { a.SetFloat("Blend", 0.5f); }, true},
      {"float to the same value", [](Animator& a) { a.SetFloat("Blend", 0.5f); }, false},
      {"bool on", [](Animator& a) { a.SetBool("IsWorking", true); }, true},
      {"bool on again", [](Animator& a) { a.SetBool("IsWorking", true); }, false},
      {"int", [](Animator& a) { a.SetInteger("Level", 3); }, true},
      {"trigger set", [](Animator& a) { a.SetTrigger("Do"); }, true},
      {"trigger set again", [](Animator& a) { a.SetTrigger("Do"); }, false},
      {"trigger consumed", [](Animator& a) { a.ConsumeTriggers(); }, true},
      {"trigger reset while clear", [](Animator& a) { a.ResetTrigger("Do"); }, false},
      {"parameter added",
       [](Animator& a) { a.AddParameter("Speed", AnimatorParameterType::Float); }, true},
      {"parameter declared in the list",
       [](Animator& a) {
         // Goes straight into the public list without AddParameter, so the animator gets no call
         // that announces the new entry; the stamp must move all the same.
         a.parameters.push_back({"Late", AnimatorParameterType::Bool, 0, 0, true});
       },
       true},
      {"unknown name", [](Animator& a) { a.SetFloat("Nope", 1.0f); }, false},
  };
  for (const Case& c : cases) {
    // Read afresh for each row, so a row is judged by its own step alone. Only a difference is
    // checked, not how far the stamp moves.
    const std::uint64_t before = animator->valueStamp();
    c.act(*animator);
    EXPECT_EQ(animator->valueStamp() != before, c.moves) << c.what;
  }
}

// A pulse is counted when a frame consumes a set trigger, not when it is set. Setting it twice
// before one frame therefore gives one pulse, and setting then resetting it before the frame gives
// none.
TEST_F(AnimatorTest, TriggerStaysSetUntilTheFrameConsumesItOncePerSet) {
  animator->SetTrigger("Do");
  animator->SetTrigger("Do");  // twice before a frame is still one pulse
  EXPECT_TRUE(animator->IsTriggerSet("Do"));
  Frames(1);
  EXPECT_FALSE(animator->IsTriggerSet("Do"));
  EXPECT_EQ(animator->TriggerPulses("Do"), 1);
  animator->SetTrigger("Do");
  animator->ResetTrigger("Do");
  Frames(1);
  EXPECT_EQ(animator->TriggerPulses("Do"), 1);
  animator->SetTrigger("Do");
  // The first of the two frames consumes the trigger and the second finds it clear, so the total
  // rises by one only, from 1 to 2.
  Frames(2);
  EXPECT_EQ(animator->TriggerPulses("Do"), 2);
  // The four changes are set, set, reset, set. The repeated set at the start is none, and neither
  // is the clearing done by a frame.
  EXPECT_EQ(animator->ChangeCount("Do"), 4);

  // Two triggers, one reset of the other, and a trigger declared already set: each set one
  // pulses at the next frame (the frame skips animators with none set, so the count of set
  // ones must stay right through resets).
  animator->AddParameter("Other", AnimatorParameterType::Trigger);
  animator->SetTrigger("Do");
  animator->SetTrigger("Other");
  animator->ResetTrigger("Other");
  animator->ResetTrigger("Other");  // already clear: no change
  Frames(1);
  EXPECT_EQ(animator->TriggerPulses("Do"), 3);
  EXPECT_EQ(animator->TriggerPulses("Other"), 0);
  // The final true is the declared default, so this trigger is set without any SetTrigger call and
  // must still be consumed by the next frame.
  animator->parameters.push_back({"Armed", AnimatorParameterType::Trigger, 0.0f, 0, true});
  EXPECT_TRUE(animator->IsTriggerSet("Armed"));
  Frames(1);
  EXPECT_FALSE(animator->IsTriggerSet("Armed"));
  EXPECT_EQ(animator->TriggerPulses("Armed"), 1);
}

// Frames pass over a disabled animator without consuming its trigger. The trigger is still set
// once the animator is enabled again, and then gives its single pulse.
TEST_F(AnimatorTest, DisabledAnimatorKeepsItsTriggerForLater) {
  animator->SetEnabled(false);
  animator->SetTrigger("Do");
  Frames(1);
  EXPECT_TRUE(animator->IsTriggerSet("Do"));
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(animator->TriggerPulses("Do"), 1);
}

// Layer 0 exists without being declared and has weight 1. Entries in the layers list start at
// index 1, so an empty list counts 1 layer and index 1 is out of range, while one entry makes the
// count 2.
TEST_F(AnimatorTest, LayerWeightsOfDeclaredLayersOnly) {
  EXPECT_EQ(animator->layerCount(), 1);
  animator->SetLayerWeight(1, 1.0f);
  EXPECT_EQ(log.Messages(LogType::Warning),
            std::vector<std::string>{"Animator of \"Figure\": no layer 1 (it has 1)"});

  engine::GameObject* go = engine::GameObject::Create("Carrier");
  auto* carrier = go->AddComponent<Animator>();
  carrier->layers.push_back({"Carry", 0.0f});
  EXPECT_EQ(carrier->layerCount(), 2);
  EXPECT_FLOAT_EQ(carrier->GetLayerWeight(0), 1.0f);
  EXPECT_FLOAT_EQ(carrier->GetLayerWeight(1), 0.0f);
  carrier->SetLayerWeight(1, 1.0f);
  EXPECT_FLOAT_EQ(carrier->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorTest, HistoryKeepsTheLastChangesWithTheirFrames) {
  // Moves the frame number to 1, which the two history entries below must carry.
  Frames(1);
  animator->SetBool("IsWorking", true);
  animator->SetTrigger("Do");
  ASSERT_EQ(animator->history().size(), 2u);
  EXPECT_EQ(animator->history()[0], (engine::AnimatorChange{1, "IsWorking", "true"}));
  EXPECT_EQ(animator->history()[1], (engine::AnimatorChange{1, "Do", "set"}));
  // Pushes more changes than the history holds. With "19" newest and "4" oldest, 16 entries
  // remain; the earlier ones, "IsWorking" and "Do" among them, have been dropped from the front.
  for (int i = 0; i < 20; ++i) animator->SetInteger("Level", i);
  ASSERT_EQ(animator->history().size(), Animator::kHistorySize);
  EXPECT_EQ(animator->history().back().value, "19");
  EXPECT_EQ(animator->history().front().value, "4");
}

TEST_F(AnimatorTest, DeclaredParametersAndLayersLoadFromASceneFile) {
  // The scene text names its component by the type "Animator", so the engine's types are
  // registered before the loader runs.
  engine::RegisterEngineComponents();
  auto doc = engine::Json::parse(R"({"objects": [{"name": "Door", "components": [
      {"type": "Animator", "fields": {"controller": "TruckDoor",
        "parameters": [{"name": "IsOpen", "type": "Bool", "defaultBool": true},
                       {"name": "Blend", "type": "Float", "defaultFloat": 0.25}],
        "layers": [{"name": "Carry", "defaultWeight": 0.5}]}}]}]})");
  auto build = engine::SceneLoader::FromJson(doc, "door.json", "Door");
  ASSERT_TRUE(build) << build.error();
  auto* door = (*build)->roots()[0]->GetComponent<Animator>();
  EXPECT_TRUE(door->GetBool("IsOpen"));
  EXPECT_FLOAT_EQ(door->GetFloat("Blend"), 0.25f);
  // Index 1 is the first declared layer, "Carry", which starts at its defaultWeight.
  EXPECT_FLOAT_EQ(door->GetLayerWeight(1), 0.5f);
}

}  // namespace
