// The panel base: without a visual root each Show and Hide warns with its own line and still
// calls the panel's hook; with one, the root follows and the component stays active.
#include "game/ui/ui_base_panel.h"

#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/flow/shell_test_base.h"

namespace {

class CountingPanel : public game::UIBasePanel {
 public:
  void OnShowed(const BV::IEvent*) override { ++showed; }
  void OnHided(const BV::IEvent*) override { ++hided; }
  int showed = 0;
  int hided = 0;
};

class UIBasePanelTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Scenes().CreateScene("UI");
    panel = engine::GameObject::Create("Panel")->AddComponent<CountingPanel>();
  }
  CountingPanel* panel = nullptr;
};

TEST_F(UIBasePanelTest, WithoutARootShowAndHideWarnAndStillCallTheHooks) {
  log.Clear();
  EXPECT_TRUE(panel->Show(nullptr));
  EXPECT_TRUE(panel->Hide(nullptr));
  EXPECT_TRUE(panel->Show(nullptr));
  EXPECT_EQ(LinesStartingWith({"[Brenvo] ui", "[UIBase]"}),
            (std::vector<std::string>{"[Brenvo] ui root is null!", "[UIBase] ui root is null!",
                                      "[Brenvo] ui root is null!"}));
  EXPECT_EQ(panel->showed, 2);
  EXPECT_EQ(panel->hided, 1);
  EXPECT_FALSE(panel->IsShow());
}

TEST_F(UIBasePanelTest, WithARootOnlyTheRootIsShownAndHidden) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  panel->m_uiRoot = root;
  panel->Show(nullptr);
  EXPECT_TRUE(root->activeSelf());
  EXPECT_TRUE(panel->IsShow());
  panel->Hide(nullptr);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->showed, 1);
  EXPECT_EQ(panel->hided, 1);
}

}  // namespace
