// The gold counter: the setter's refusal of negative values, the label, cashing at once or by
// a flying icon that lands after both legs, several icons at once, and the start-up flow hooks.
#include "game/gameplay/economy/gold_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/shell_tables.h"
#include "game/framework/event_manager.h"
#include "game/gameplay/carry/carry_scene.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"
#include "support/runtime_fixture.h"

namespace {

// Exercises the gold counter in its modes: a plain value with a label, payment by flying icons,
// and gold kept in the saved bag. SetUp prepares a counter holding 120 gold with 25 per bundle but
// leaves it inactive; a test changes settings or adds the flow objects first and then calls Begin,
// which wakes it. After that the tests cash bundles, step frames and watch the gold, the label and
// the cloned icons. Timings are counted in frames at 60 per second.
class GoldManagerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
    engine::GameObject* labelGo = engine::GameObject::Create("Gold");
    label = labelGo->AddComponent<engine::Text>();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    icon = Child(ui, "Icon", {0, 0, 0});
    icon->gameObject()->SetActive(false);
    mid = Child(ui, "Mid", {100, 0, 0});
    end = Child(ui, "Counter", {300, 500, 0});
    engine::GameObject* go = engine::GameObject::Create("GoldManager");
    // Kept off while the fields are filled in, so the counter first wakes in Begin with its label,
    // legs and amounts already set.
    go->SetActive(false);
    gold = go->AddComponent<game::GoldManager>();
    gold->nowMoney = 120;
    gold->cashValue = 25;
    gold->tMP_Text = label;
    gold->startTransform = icon;
    gold->midTransform = mid;
    gold->endTransfrom = end;
    gold->flyToMidTime = 0.25f;  // 15 frames
    gold->flyToEndTime = 0.5f;   // 30 frames
  }
  // Parents first and then sets the local position, so the coordinates are relative to the UI
  // object, the same space in which the tests read the icons.
  static engine::Transform* Child(engine::GameObject* parent, const char* name, glm::vec3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go->transform();
  }

  // Call this after the last change to the settings; the extra frame lets the counter run its
  // start-up work before anything is asserted.
  void Begin() {
    gold->gameObject()->SetActive(true);
    Frames(1);
  }

  // Finds the clones among the children of the UI object, which is the parent of the mid point.
  // The template is a child there too, but its name lacks the clone suffix, so it is not counted.
  std::vector<engine::Transform*> FlyingIcons() const {
    std::vector<engine::Transform*> out;
    for (engine::Transform* child : {mid->parent()})
      for (std::size_t i = 0; i < child->childCount(); ++i)
        if (child->GetChild(i)->gameObject()->name() == "Icon(Clone)")
          out.push_back(child->GetChild(i));
    return out;
  }

  engine::Text* label = nullptr;
  engine::Transform* icon = nullptr;
  engine::Transform* mid = nullptr;
  engine::Transform* end = nullptr;
  game::GoldManager* gold = nullptr;
};

TEST_F(GoldManagerTest, TheLabelShowsTheGoldAndANegativeValueIsRefused) {
  Begin();
  EXPECT_EQ(label->text, "$ 120");
  gold->SetNowMoney(1234567);
  EXPECT_EQ(label->text, "$ 1234567");
  log.Clear();
  // The refusal has to leave both the stored gold and the label as they were, and log exactly one
  // error. Zero, set a few lines below, is still a legal value.
  gold->SetNowMoney(-1);
  EXPECT_EQ(gold->NowMoney(), 1234567);
  EXPECT_EQ(label->text, "$ 1234567");
  EXPECT_EQ(log.Messages(engine::LogType::Error), std::vector<std::string>{"金钱修改为负"});
  gold->SetNowMoney(0);
  EXPECT_EQ(label->text, "$ 0");
  gold->HideText();
  EXPECT_FALSE(label->enabled());
}

TEST_F(GoldManagerTest, WithoutFlyingMoneyCashingPaysAtOnce) {
  Begin();
  gold->StartDoCash();
  EXPECT_EQ(gold->NowMoney(), 145);
  EXPECT_EQ(label->text, "$ 145");
  gold->AddBundleMoney();
  EXPECT_EQ(gold->NowMoney(), 170);
  // Near the top of the counter the gold stops at the largest value instead of wrapping.
  gold->SetNowMoney(std::numeric_limits<std::int32_t>::max() - 5);
  // Only 5 below the limit, a bundle of 25 would overflow a 32-bit integer, so the counter is
  // expected to end exactly on the limit and log no error.
  gold->StartDoCash();
  EXPECT_EQ(gold->NowMoney(), std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(log.Messages(engine::LogType::Error).empty());
}

// Coins flown for gold paid already: they land like cashed ones and pay nothing more.
TEST_F(GoldManagerTest, CoinsFlownForAPaymentLandWithoutPaying) {
  gold->useFlyMoney = true;
  Begin();
  int landed = 0;
  std::int32_t landedGold = 0;
  gold->OnCoinLanded.AddListener([&](std::int32_t paid) {
    ++landed;
    landedGold += paid;
  });
  gold->FlyCoins(3);
  EXPECT_EQ(FlyingIcons().size(), 3u);
  EXPECT_EQ(gold->FlyingCount(), 0) << "no gold is in flight";
  Frames(120);
  EXPECT_EQ(landed, 3);
  EXPECT_EQ(landedGold, 0);
  EXPECT_EQ(gold->NowMoney(), 120);
  EXPECT_TRUE(FlyingIcons().empty());
}

TEST_F(GoldManagerTest, AFlyingIconPaysWhenItLandsAfterBothLegs) {
  gold->useFlyMoney = true;
  gold->startMinRandomOffset = -20.0f;
  gold->startMaxRandomOffset = 20.0f;
  Begin();
  gold->StartDoCash();
  EXPECT_EQ(gold->NowMoney(), 120) << "the money is in flight";
  ASSERT_EQ(FlyingIcons().size(), 1u);
  engine::Transform* flying = FlyingIcons()[0];
  EXPECT_TRUE(flying->gameObject()->activeSelf());
  Frames(15);
  // First leg: the mid point scattered by at most 20 on each axis.
  EXPECT_LE(std::abs(flying->localPosition().x - 100.0f), 20.0f + 1e-3f);
  EXPECT_LE(std::abs(flying->localPosition().y), 20.0f + 1e-3f);
  // The counter moves away during the second leg; the icon still lands on it.
  Frames(10);
  end->SetLocalPosition(glm::vec3(-200.0f, 700.0f, 0.0f));
  // A weak handle is needed because the icon is destroyed on landing; it then tests false, where
  // the raw pointer would dangle.
  engine::Ref<engine::Transform> tracked(flying);
  glm::vec3 lastSeen(0.0f);
  // Counts frames on top of the 25 already run. The whole flight takes 15 + 1 + 30 = 46 frames, so
  // the payment is expected at 21.
  int more = -1;
  for (int i = 1; i <= 60 && more < 0; ++i) {
    // Sampled before the step, since the icon may be gone after the frame that pays. The last
    // sample must therefore already lie on the moved counter.
    if (tracked) lastSeen = tracked->localPosition();
    Frames(1);
    if (gold->NowMoney() != 120) more = i;
  }
  EXPECT_NEAR(glm::distance(lastSeen, glm::vec3(-200.0f, 700.0f, 0.0f)), 0.0f, 1e-2f);
  // 15 frames out, the frame that notices the first leg ended, then 30 frames home.
  EXPECT_EQ(25 + more, 15 + 1 + 30);
  EXPECT_EQ(gold->NowMoney(), 145);
  EXPECT_EQ(gold->FlyingCount(), 0);
  Frames(1);
  EXPECT_TRUE(FlyingIcons().empty());
}

TEST_F(GoldManagerTest, FiveQuickBundlesGiveFiveIconsAndFiveRises) {
  gold->useFlyMoney = true;
  // Each landing is told once, with its gold, after the counter already shows it.
  std::vector<std::pair<int, int>> landings;  // (amount, gold at the landing)
  gold->OnCoinLanded.AddListener([&](std::int32_t amount) {
    landings.push_back({amount, gold->NowMoney()});
  });
  Begin();
  for (int i = 0; i < 5; ++i) {
    gold->StartDoCash();
    Frames(2);
  }
  EXPECT_EQ(FlyingIcons().size(), 5u);
  std::vector<int> rises;
  int last = gold->NowMoney();
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (gold->NowMoney() != last) rises.push_back(gold->NowMoney() - last);
    last = gold->NowMoney();
  }
  EXPECT_EQ(rises, std::vector<int>(5, 25));
  EXPECT_EQ(gold->NowMoney(), 245);
  EXPECT_EQ(landings, (std::vector<std::pair<int, int>>{
                          {25, 145}, {25, 170}, {25, 195}, {25, 220}, {25, 245}}));
  // Gold paid without a flight lands nowhere.
  gold->useFlyMoney = false;
  gold->StartDoCash();
  EXPECT_EQ(landings.size(), 5u);
}

TEST_F(GoldManagerTest, InTheStartUpFlowTheGoldLivesInTheSavedCoinItem) {
  shell_test::ShellTables tables(900);  // a new save starts with 900 coins
  // Both flow objects have to exist before Begin wakes the counter. With them present the gold
  // comes from the save, so 900 replaces the 120 set on the component.
  engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
  engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  std::vector<std::pair<int, int>> events;  // (key, new count)
  auto record = [&events](const BV::IEvent& e) {
    // A missing count is recorded as -1, which matches none of the expected values and so shows up
    // in the comparison.
    events.emplace_back(e.GetKey(), e.Param1As<std::int32_t>().value_or(-1));
    return true;
  };
  BV::EventManager::Instance()->AddListener(BV::EEventType::Logic_AddItem, record);
  BV::EventManager::Instance()->AddListener(BV::EEventType::Logic_ReduceItem, record);
  label->text = "untouched";
  Begin();
  EXPECT_EQ(gold->NowMoney(), 900);
  EXPECT_FALSE(label->enabled());
  const game::ObjItem* coin =
      game::GameSaver::Instance().Record().bag.GetItem(game::GameConsts::Coin);
  ASSERT_NE(coin, nullptr);

  gold->SetNowMoney(950);
  gold->SetNowMoney(-5);   // refused before the save is touched
  gold->SetNowMoney(950);  // the same value: a reduce by 0, still raised
  gold->SetNowMoney(300);
  EXPECT_EQ(coin->count, 300);
  EXPECT_EQ(gold->NowMoney(), 300);
  const int add = static_cast<int>(BV::EEventType::Logic_AddItem);
  const int reduce = static_cast<int>(BV::EEventType::Logic_ReduceItem);
  // Four calls give three events: 900 to 950 adds, -5 raises nothing, 950 again is a reduce by 0,
  // and 950 to 300 reduces. The events carry the new count, not the difference.
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{add, 950}, {reduce, 950}, {reduce, 300}}));
  EXPECT_EQ(label->text, "untouched");
}

}  // namespace

namespace {

TEST_F(GoldManagerTest, InTheStartUpFlowCoinsAddedOrTakenElsewhereAreGoldToSpendAtOnce) {
  shell_test::ShellTables tables(100);
  engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
  engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  Begin();
  game::ObjItem* coin = game::GameSaver::Instance().Record().bag.GetItem(game::GameConsts::Coin);
  ASSERT_NE(coin, nullptr);
  coin->Add(2000);  // as the debug money button does
  EXPECT_EQ(gold->NowMoney(), 2100);
  coin->Reduce(500);
  EXPECT_EQ(gold->NowMoney(), 1600);
  coin->Reduce(99999);  // more than is held: nothing changes on either side
  EXPECT_EQ(gold->NowMoney(), 1600);
  gold->SetNowMoney(1000);  // and spending still moves the coins by the difference
  EXPECT_EQ(coin->count, 1000);
  EXPECT_EQ(gold->NowMoney(), 1000);
  // A destroyed counter no longer listens.
  engine::Destroy(gold->gameObject());
  Frames(1);
  coin->Add(5);
  EXPECT_EQ(coin->count, 1005);
}

}  // namespace
