// Toggles: one notification per real change, clicks, the check mark, groups.
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle_group.h"
#include "support/runtime_fixture.h"
#include "ui_builder.h"

namespace {

using engine::Toggle;

// Switches toggles by code and by click and compares the changes they report with the state they
// end in. Clicks are made by calling the toggle's handler directly, so no pointer or frame is
// involved. Each toggle writes to its own list, which shows who was notified and in what order,
// also when a group turns a toggle off on behalf of another.
class ToggleTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("UI");
    canvas = ui_test::MakeCanvas();
  }
  // A toggle recording every value it reports into `changes`.
  Toggle* MakeToggle(const char* name, std::vector<bool>& changes) {
    auto* rt = ui_test::MakeRect(canvas->gameObject(), name, {100, 100});
    auto* toggle = ui_test::Add<Toggle>(rt);
    // The list is captured by reference, so it must outlive any later change of the toggle.
    toggle->onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
    return toggle;
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(ToggleTest, FiresOncePerChangeAndNeverForTheSameValue) {
  std::vector<bool> changes;
  Toggle* t = MakeToggle("Info", changes);
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOn(false);
  t->SetIsOn(false);
  t->SetIsOnWithoutNotify(true);
  t->SetIsOn(true);  // already on, silently
  // Only the first switch on and the first switch off are recorded. The silent set leaves the
  // toggle on, which makes the last SetIsOn(true) a repeat.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(t->isOn());
}

TEST_F(ToggleTest, ClickFlipsTheValueAndTheCheckMarkFollows) {
  std::vector<bool> changes;
  Toggle* t = MakeToggle("Joystick", changes);
  auto* mark = ui_test::Add<engine::Image>(ui_test::MakeRect(t->gameObject(), "Mark", {50, 50}));
  t->graphic = mark;
  // Called once the graphic is assigned, this leaves the mark hidden and adds nothing to the list.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->enabled());
  t->OnPointerClick({});
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(mark->enabled());
  t->OnPointerClick({});
  EXPECT_FALSE(mark->enabled());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndNotifiesTheOneTurnedOff) {
  auto* groupObject = ui_test::MakeRect(canvas->gameObject(), "Tabs", {300, 100});
  auto* group = ui_test::Add<engine::ToggleGroup>(groupObject);
  std::vector<bool> a, b;
  Toggle* ta = MakeToggle("A", a);
  Toggle* tb = MakeToggle("B", b);
  // Both toggles join the group before either is switched on, so the group can act on the first
  // change.
  ta->group = group;
  tb->group = group;
  ta->SetIsOn(true);
  tb->OnPointerClick({});
  EXPECT_FALSE(ta->isOn());
  EXPECT_TRUE(tb->isOn());
  // A never gets a click of its own: its second entry comes from the group turning it off when B
  // goes on.
  EXPECT_EQ(a, (std::vector<bool>{true, false}));
  EXPECT_EQ(b, (std::vector<bool>{true}));

  tb->OnPointerClick({});  // the one that is on stays on
  EXPECT_TRUE(tb->isOn());
  // With this set, the same click that was refused above may turn off the last toggle and leave
  // the group with none on.
  group->allowSwitchOff = true;
  tb->OnPointerClick({});
  EXPECT_FALSE(tb->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
