/*
 * Checks the path of an advert request: the facility reports it, passes it to the installed
 * adaptor, takes the result, and calls the requester back in a later frame. One request is handled
 * at a time, and the facility stays busy until the update that delivers the result has finished.
 * The tests use either the bridge, which answers within the call, or an adaptor that holds the
 * handler until the test uses it. Log lines and analytics reports show which steps ran.
 */
#include "game/services/advertising.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/services/analytics_sdk_manager.h"
#include "game/services/pelago_interface.h"
#include "services_test_support.h"

namespace {

using game::Advertising;

// An adaptor that keeps the result handler, so a test decides when and how the result arrives.
class HeldSDK : public game::IAdvertiseSDK {
 public:
  void ShowRewardVideo(std::function<void(bool)> callback, const std::string& position) override {
    // The handler is stored and not called, so the request stays open. A test can later call it
    // with either result, more than once or not at all.
    rewarded = std::move(callback);
    positions.push_back(position);
  }
  void ShowInterstitial(std::function<void()> callback, const std::string& position) override {
    interstitial = std::move(callback);
    positions.push_back(position);
  }
  std::string ToString() const override { return "HeldSDK"; }

  std::function<void(bool)> rewarded;
  std::function<void()> interstitial;
  std::vector<std::string> positions;
};

// Starts each test with an idle facility and an analytics manager in place. The records made
// during this set-up are cleared, so counts in the tests begin at zero.
class AdvertisingTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::Scenes().CreateScene("Start");
    game::AnalyticsSDKManager::CreateInstance();
    Frames(1);  // the facility's first update has run: it is idle and ready
    ClearRecords();
  }
  Advertising& Ads() { return *Advertising::Instance(); }
  // Picks the analytics lines by the text "adScene = ". The facility's own lines say "Position = "
  // instead and are left out.
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> out;
    for (const auto& line : Lines())
      if (line.find("adScene = ") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(AdvertisingTest, ARewardedVideoRunsWithinTheRequestAndCallsBackInTheNextFrame) {
  game::PelagoInterface::Init();
  // Drops the lines written by installing the bridge, so the list below starts with the request.
  log.Clear();
  std::vector<bool> results;
  Ads().ShowRewardVideo("home", [&](bool ok) { results.push_back(ok); });
  // All four lines exist before any frame has run, so the bridge has already delivered its result
  // by the time the request returns.
  EXPECT_EQ(LinesStartingWith("["), (std::vector<std::string>{
                                        "[Brenvo] 点击广告详情页 adScene = home",
                                        "[Brenvo] 开始播放广告 Position = home",
                                        "[Brenvo] 开始播放广告 adScene = home",
                                        "[Brenvo] 广告播放结束 adScene = home",
                                    }));
  EXPECT_EQ(LinesStartingWith("<color=red>[mavik]"),
            (std::vector<std::string>{
                "<color=red>[mavik] PelagoInterface.ShowRewardVideo position:home</color>"}));
  EXPECT_EQ(ReportNames(), (std::vector<std::string>{"GA ad", "GA ad", "GA ad"}));
  // The three reports are the click, the start and the reward, so index 2 is the last of them.
  EXPECT_EQ(Reports()[2]["action"], "RewardReceived");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(results.empty());  // never inside the adaptor's call
  EXPECT_TRUE(Ads().adData().isFinished);

  Frames(1);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(Ads().adData().isPlaying);
  EXPECT_EQ(Ads().adData().position, "");
  // Further frames must not deliver the same result again.
  Frames(2);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdvertisingTest, ASecondRequestWhileOneIsInProgressIsRefusedAndNeverCalledBack) {
  game::PelagoInterface::Init();
  int first = 0, second = 0, third = 0;
  // A success adds 1 and a failure 100, so a final value of 1 means exactly one call, and a
  // successful one.
  Ads().ShowRewardVideo("home", [&](bool ok) { first += ok ? 1 : 100; });
  log.Clear();
  ClearRecords();
  Ads().ShowRewardVideo("win", [&](bool) { ++second; });
  Ads().ShowInterstitial("shop", [&] { ++third; });
  // The refusal names the advert in progress, "home", not the refused "win" or "shop". The result
  // of "home" is already in at this point, but no frame has run to deliver it.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[Brenvo] 当前已有广告正在播放 Position = home",
                                               "[Brenvo] 当前已有广告正在播放 Position = home"}));
  EXPECT_EQ(ReportNames(), std::vector<std::string>{});
  Frames(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(third, 0);
}

TEST_F(AdvertisingTest, AnInterstitialReportsOnlyItsSuccessAndCallsBackInTheNextFrame) {
  game::PelagoInterface::Init();
  int calls = 0;
  Ads().ShowInterstitial("level_end", [&] { ++calls; });
  // Unlike a rewarded video, an interstitial gives no click or start line here, only the one for
  // its end.
  EXPECT_EQ(AnalyticsLines(),
            (std::vector<std::string>{"[Brenvo] 广告播放结束 adScene = level_end"}));
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Ads().adData().adType, game::AdType::Interstitial);  // kept by the reset
}

TEST_F(AdvertisingTest, AResultDeliveredTwiceCallsBackOnceAndALateResultIsIgnored) {
  auto held = std::make_shared<HeldSDK>();
  Ads().SetSDK(held);
  std::vector<bool> results;
  Ads().ShowRewardVideo("home", [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(held->rewarded);
  Frames(2);  // no result yet: still playing, nobody called
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(Ads().adData().isPlaying);

  // Both failures arrive before the next update. Each is reported to analytics, hence two failure
  // lines, but the update makes a single callback.
  held->rewarded(false);
  held->rewarded(false);
  EXPECT_EQ(AnalyticsLines(),
            (std::vector<std::string>{
                "[Brenvo] 点击广告详情页 adScene = home", "[Brenvo] 开始播放广告 adScene = home",
                "[Brenvo] 广告播放失败 adScene = home", "[Brenvo] 广告播放失败 adScene = home"}));
  Frames(1);
  EXPECT_EQ(results, std::vector<bool>{false});
  log.Clear();
  // The update has already reset the facility, so this success is dropped without a callback or a
  // log line.
  held->rewarded(true);  // after the update: nothing is playing
  Frames(1);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AdvertisingTest, WithoutAnAdaptorARequestIsClickedButNothingPlays) {
  int calls = 0;
  // The click is reported before an adaptor is needed, so it appears even though no advert starts.
  Ads().ShowRewardVideo("home", [&](bool) { ++calls; });
  EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{"[Brenvo] 点击广告详情页 adScene = home"}));
  EXPECT_FALSE(Ads().adData().isPlaying);
  EXPECT_EQ(Ads().adData().position, "home");  // kept until the next request replaces it
  Ads().OnRewardVideoFinished(true);           // nothing is playing: ignored
  Frames(2);
  EXPECT_EQ(calls, 0);

  // The next request replaces the kept callback rather than adding to it.
  auto held = std::make_shared<HeldSDK>();
  Ads().SetSDK(held);
  int replaced = 0;
  Ads().ShowRewardVideo("win", [&](bool) { ++replaced; });
  held->rewarded(true);
  Frames(1);
  // The first callback was still stored when the second request came. A zero here shows that the
  // new one took its place, so the old requester is not told of an advert that it did not ask for.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(replaced, 1);
}

TEST_F(AdvertisingTest, ARequestFromInsideTheCallbackFindsTheFacilityStillBusy) {
  game::PelagoInterface::Init();
  int again = 0;
  // The callback runs before the update resets the facility, so the inner request is refused with
  // the old position "home", and its own callback is dropped. A requester that wants another
  // advert has to ask after this update.
  Ads().ShowRewardVideo("home",
                        [&](bool) { Ads().ShowRewardVideo("again", [&](bool) { ++again; }); });
  log.Clear();
  Frames(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[Brenvo] 当前已有广告正在播放 Position = home"}));
  Frames(2);
  EXPECT_EQ(again, 0);
  EXPECT_FALSE(Ads().adData().isPlaying);
}

TEST_F(AdvertisingTest, TheBridgeInstallsItselfAndReplacesAnEarlierAdaptor) {
  BV::Debugger::SetLogSwitch(true);
  Ads().SetSDK(std::make_shared<HeldSDK>());
  game::PelagoInterface::Init();
  // Setting an adaptor logs its ToString name. The bridge logs its own Init line first and then
  // installs itself, so its name comes last.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[Brenvo] 设置广告SDK：HeldSDK",
                                               "[mavik] PelagoInterface.Init()",
                                               "[Brenvo] 设置广告SDK：PelagoInterface"}));
  EXPECT_EQ(Ads().sdk()->ToString(), "PelagoInterface");
}

}  // namespace
