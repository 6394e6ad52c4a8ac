/*
 * Checks the behaviour that analytics adaptors inherit from their base class. Most operations
 * there turn into one named custom event with fixed keys, so an adaptor has to supply only its
 * name, its Init and CustomEvent. A recording adaptor turns each event into a line of text, which
 * a table of cases compares exactly. The other tests cover the conversion of arguments to a
 * dictionary and the making of order ids, including the profile service's own form of them.
 */
#include "game/services/analytics_sdk_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/random.h"
#include "game/services/talking_data_sdk.h"
#include "services_test_support.h"

namespace {

using game::AnalyticsSDKBase;
using game::CustomEventArgs;
using game::EventArgsList;

// Keeps every custom event the defaults hand over, as "name key=value key=value".
class RecordingSDK : public AnalyticsSDKBase {
 public:
  const char* ClassName() const override { return "RecordingSDK"; }
  void Init() override { m_sdkID = "rec-1"; }
  // Absent arguments leave the bare event name. Otherwise the pairs follow in the order given, so
  // a changed key order also changes the text.
  void CustomEvent(const std::string& eventID, const EventArgsList& args) override {
    std::string text = eventID;
    if (args)
      for (const CustomEventArgs& a : *args)
        text += " " + a.m_evtKey + "=" + game::EventValueText(a.m_evtValue);
    events.push_back(text);
  }
  std::vector<std::string> events;
};

// One row of the table: the operation's name for failure messages, a call with sample arguments,
// and the expected event text.
struct DefaultCase {
  const char* operation;
  std::function<void(AnalyticsSDKBase&)> call;
  const char* event;  // null: the default sends nothing
};

class AnalyticsSDKBaseTest : public services_test::ServicesTest {};

TEST_F(AnalyticsSDKBaseTest, EveryDefaultSendsItsNamedEventWithItsKeysInOrder) {
  // The texts are the event names and keys as they are sent, so they must match letter for letter.
  // Some keys contain a space: in the upgrade row the event is "upgrade" and its keys are "upgrade
  // item" and "spend item". The reward rows pass 8, but the number does not appear in the event.
  const DefaultCase cases[] = {
      {"SetAccount", [](auto& s) { s.SetAccount("a", "b", "c", "d"); }, nullptr},
      {"OnGameStart", [](auto& s) { s.OnGameStart(); }, "GameStart"},
      {"OnLevelStart", [](auto& s) { s.OnLevelStart("4"); }, "LevelStart level=4"},
      {"OnLevelCompleted", [](auto& s) { s.OnLevelCompleted("4", 90); },
       "LevelCompleted level=4 score=90"},
      {"OnLevelFailed", [](auto& s) { s.OnLevelFailed("4"); }, "LevelFailed level=4"},
      {"OnAdBegin", [](auto& s) { s.OnAdBegin("home", "bored", "net"); },
       "ad_begin ad_scene=home ad_reason=bored ad_sdk=net"},
      {"OnAdFinished", [](auto& s) { s.OnAdFinished("home", "net"); },
       "ad_finished ad_scene=home ad_sdk=net"},
      {"OnAdFailed", [](auto& s) { s.OnAdFailed("home", "timeout", "net"); },
       "ad_failed ad_scene=home failed_reason=timeout ad_sdk=net"},
      {"OnAdClicked", [](auto& s) { s.OnAdClicked("home", "net"); },
       "ad_click ad_scene=home ad_sdk=net"},
      {"OnRewardAdFinished", [](auto& s) { s.OnRewardAdFinished(); }, "adv_show_success"},
      {"OnIntersitialAdFinished", [](auto& s) { s.OnIntersitialAdFinished(); }, "adi_show_success"},
      {"OnShopOpened", [](auto& s) { s.OnShopOpened(); }, "shop_open"},
      {"OnUnlockItem", [](auto& s) { s.OnUnlockItem("2010101"); }, "unlock_item itme_id=2010101"},
      {"GetMainHomeTimeReward", [](auto& s) { s.GetMainHomeTimeReward(8); },
       "click_mainhome_reward_ad"},
      {"GetWinGameReward", [](auto& s) { s.GetWinGameReward(8); }, "click_win_game_reward_ad"},
      {"OnLevelUp", [](auto& s) { s.OnLevelUp(6); }, "level_up level=6"},
      {"OnUpgrade", [](auto& s) { s.OnUpgrade("speed", game::ObjItem(2010101, 300)); },
       "upgrade upgrade item=speed spend item=ObjItem(2010101 x 300)"},
      {"OnRequestPurchase", [](auto& s) { s.OnRequestPurchase("o", "i", 1.0, "USD", 2.0, "p"); },
       nullptr},
      {"OnPurchaseSuccess", [](auto& s) { s.OnPurchaseSuccess("o-1"); },
       "purchase_succeed order_id=o-1"},
  };
  auto sdk = AnalyticsSDKBase::Create<RecordingSDK>();
  // The id in this line is set by the adaptor's Init, so Create must have run Init before logging.
  EXPECT_EQ(Lines().back(), "[Brenvo] 添加数据分析SDK：RecordingSDK, SDK ID：rec-1");
  for (const DefaultCase& c : cases) {
    // Clearing between cases keeps one operation's event out of the next comparison.
    sdk->events.clear();
    c.call(*sdk);
    std::vector<std::string> expected;
    if (c.event) expected.push_back(c.event);
    // Comparing whole lists also catches an operation that sends a second event, or one that
    // should send none but does.
    EXPECT_EQ(sdk->events, expected) << c.operation;
  }
}

TEST_F(AnalyticsSDKBaseTest, ArgumentsDictionarySkipsEmptyKeysAndKeepsOrder) {
  RecordingSDK sdk;
  // Absent arguments give an absent dictionary, not an empty one.
  EXPECT_FALSE(sdk.GetEventArgsDictionary(std::nullopt).has_value());
  // The key "b" comes twice: the later value 3 replaces 1 but keeps the first position, so "b=3"
  // still stands before "a=2". The pair with the empty key is left out.
  std::vector<CustomEventArgs> args{{"b", std::string("1")},
                                    {"", std::string("dropped")},
                                    {"a", std::int64_t{2}},
                                    {"b", std::string("3")}};
  auto dictionary = sdk.GetEventArgsDictionary(args);
  ASSERT_TRUE(dictionary.has_value());
  std::vector<std::string> pairs;
  for (const auto& [key, value] : *dictionary)
    pairs.push_back(key + "=" + game::EventValueText(value));
  EXPECT_EQ(pairs, (std::vector<std::string>{"b=3", "a=2"}));
  EXPECT_EQ(CustomEventArgs("k", std::int64_t{-4}).ToString(), "EventArg: Key = k   Value = -4");
  EXPECT_EQ(CustomEventArgs("k", {}).ToString(), "EventArg: Key = k   Value = ");
}

TEST_F(AnalyticsSDKBaseTest, OrderIdsCarryThePrefixTheTimeAndASmallRandomNumber) {
  RecordingSDK sdk;
  // The middle part must have 13 digits, as a present-day Unix time in milliseconds does.
  std::regex shape("10001-([0-9]{13})-([0-9]{1,2})");
  // The last part is random, so many ids are drawn to make a value outside the range likely to
  // show.
  for (int i = 0; i < 50; ++i) {
    std::smatch m;
    std::string id = sdk.GetOrderID();
    ASSERT_TRUE(std::regex_match(id, m, shape)) << id;
    EXPECT_LE(std::stoi(m[2].str()), 99);
  }
  // The profile service's orders carry its account instead, and a purchase request takes a new
  // order of its own.
  game::TalkingDataSDK talking;
  // The first argument becomes the prefix of this service's order ids, in place of the 10001 used
  // by the base class.
  talking.SetAccount("acct", "", "S", "None");
  EXPECT_TRUE(std::regex_match(talking.GetOrderID(), std::regex("acct-[0-9]{13}-[0-9]{1,2}")));
  ClearRecords();
  talking.OnRequestPurchase("given", "gems", 0.99, "USD", 100, "store");
  talking.OnPurchaseSuccess("given");
  auto r = Reports();
  ASSERT_EQ(r.size(), 2u);
  // The request ignores the order id passed to it and makes a new one with the account prefix,
  // whereas the success report below sends the id it was given. The two reports therefore carry
  // different order ids here.
  EXPECT_NE(r[0]["orderId"], "given");
  EXPECT_TRUE(std::regex_match(r[0]["orderId"].get<std::string>(), std::regex("acct-.*")));
  EXPECT_EQ(r[0]["iapId"], "gems");
  EXPECT_EQ(r[1]["operation"], "chargeSuccess");
  EXPECT_EQ(r[1]["orderId"], "given");
}

}  // namespace
