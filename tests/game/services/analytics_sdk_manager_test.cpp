/*
 * Checks the manager that passes game events on to four analytics adaptors: TalkingData, GA,
 * Adjust and Facebook. Creating the manager starts the services, and each later call writes a log
 * line and is handed to the adaptors, which may report it or drop it. The tests read both traces,
 * the log lines by their prefix and the service reports by their order. Most of them create the
 * manager first and then clear the records, so that start-up output does not mix with the call
 * under test.
 */
#include "game/services/analytics_sdk_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/services/attribution_client.h"
#include "engine/services/profile_analytics_client.h"
#include "game/game_setup.h"
#include "game/services/adjust_sdk.h"
#include "game/services/advertising.h"
#include "game/services/analytics_settings.h"
#include "game/services/facebook_sdk.h"
#include "services_test_support.h"

namespace {

using game::AnalyticsSDKManager;
using services_test::Report;

class AnalyticsSDKManagerTest : public services_test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The manager is a component on a game object, so a scene is opened before a test first asks
    // for it.
    engine::Scenes().CreateScene("Start");
  }
  // The first call in a test creates the manager and so starts the services. This is why tests
  // call it as a bare statement before clearing the records.
  AnalyticsSDKManager& Manager() { return *AnalyticsSDKManager::Instance(); }
};

TEST_F(AnalyticsSDKManagerTest, CreationStartsTheFourServicesInOrderBeforeAnyReport) {
  const auto& settings = game::AnalyticsSettings::Get();
  ASSERT_EQ(Manager().sdks().size(), 4u);
  EXPECT_EQ(LinesStartingWith("[Brenvo] 添加数据分析SDK"),
            (std::vector<std::string>{
                "[Brenvo] 添加数据分析SDK：TalkingDataSDK, SDK ID：" + settings.talkingDataAppId,
                "[Brenvo] 添加数据分析SDK：GASDK, SDK ID：",
                "[Brenvo] 添加数据分析SDK：AdjustSDK, SDK ID：" + settings.adjustAppToken,
                "[Brenvo] 添加数据分析SDK：FacebookSDK, SDK ID：" + settings.facebookAppId,
            }));
  // Four services give five reports because Facebook makes two. The indexes used below follow from
  // this: 0 is TalkingData, 2 is Adjust and 3 is the Facebook init.
  EXPECT_EQ(ReportNames(),
            (std::vector<std::string>{"TalkingData start", "GA initialize", "Adjust start",
                                      "Facebook init", "Facebook activateApp"}));
  std::vector<Report> reports = Reports();
  EXPECT_EQ(reports[0]["appId"], settings.talkingDataAppId);
  EXPECT_EQ(reports[0]["channel"], "Android");
  EXPECT_EQ(reports[2]["appToken"], settings.adjustAppToken);
  EXPECT_EQ(reports[2]["environment"], "production");
  EXPECT_EQ(reports[2]["logLevel"], "error");
  EXPECT_EQ(reports[3]["locale"], "en_US");
  // regex_match must cover the whole text, so each pattern fixes the length as well as the
  // characters. The shape is checked here, not a particular value.
  EXPECT_TRUE(std::regex_match(settings.talkingDataAppId, std::regex("[0-9A-F]{32}")));
  EXPECT_TRUE(std::regex_match(settings.facebookAppId, std::regex("[0-9]{7}")));
  EXPECT_TRUE(std::regex_match(settings.adjustAppToken, std::regex("[0-9a-z]{12}")));
  EXPECT_EQ(LinesStartingWith("[FacebookAnalytics]"),
            (std::vector<std::string>{
                "[FacebookAnalytics] Init Completed! AppID = " + settings.facebookAppId + " "}));
}

TEST_F(AnalyticsSDKManagerTest, AdaptorsCreatedAgainReuseTheStartedPlatformAndTheStarter) {
  Manager();
  ClearRecords();
  // The platform SDK is initialised already: only an activation is reported.
  auto facebook = game::AnalyticsSDKBase::Create<game::FacebookSDK>();
  EXPECT_EQ(ReportNames(), (std::vector<std::string>{"Facebook activateApp"}));

  // A start-up component of the attribution service that starts it by itself.
  ClearRecords();
  auto* starter =
      engine::GameObject::Create("Attribution")->AddComponent<engine::AttributionStarter>();
  // While this is false the component does the starting, so a new adaptor reports nothing. Once it
  // is true the adaptor has to start the service itself, and the start report appears.
  starter->startManually = false;
  auto adjust = game::AnalyticsSDKBase::Create<game::AdjustSDK>();
  EXPECT_EQ(ReportNames(), std::vector<std::string>{});
  starter->startManually = true;
  adjust = game::AnalyticsSDKBase::Create<game::AdjustSDK>();
  EXPECT_EQ(ReportNames(), (std::vector<std::string>{"Adjust start"}));
}

TEST_F(AnalyticsSDKManagerTest, AManagerPlacedInASceneIsTheOneUsedAndStartsTheServicesOnce) {
  // The scene file names its components by type text, so the types are registered before the scene
  // is loaded.
  game::RegisterGameComponents();
  const auto file = folder / "start.json";
  std::ofstream(file) << R"({"objects": [{"name": "_AppObject", "components": [
      {"type": "AnalyticsSDKManager"}, {"type": "Advertising"}]}]})";
  engine::Result<engine::Scene*> loaded = engine::Scenes().LoadScene(file.string());
  ASSERT_TRUE(loaded) << loaded.error();
  // Being on _AppObject shows that Instance() found the component from the scene file instead of
  // making another one.
  EXPECT_EQ(Manager().gameObject()->name(), "_AppObject");
  EXPECT_EQ(game::Advertising::Instance()->gameObject()->name(), "_AppObject");
  std::vector<std::string> names = ReportNames();
  // The reports were collected after Instance() had been used, so a second manager would have
  // added a second start.
  EXPECT_EQ(std::count(names.begin(), names.end(), "TalkingData start"), 1);
}

// What each level-index operation logs and whether it reaches the services.
struct LevelIndexCase {
  // Must be one of the three names the test body compares with; another text would call nothing
  // and leave the log empty.
  const char* operation;
  std::int32_t idx;
  // The expected tagged lines in full and in order, not just a selection.
  std::vector<std::string> lines;
  std::vector<std::string> reports;
};

// Joins the manager fixture with a table parameter, so each case runs as a test of its own with a
// fresh SetUp.
class LevelIndexTest : public AnalyticsSDKManagerTest,
                       public ::testing::WithParamInterface<LevelIndexCase> {};

TEST_P(LevelIndexTest, IndexesOutsideOneToFiftyAreLoggedAndNotReported) {
  const LevelIndexCase& c = GetParam();
  Manager();
  // Start-up also writes lines with the [Brenvo] tag, and they would otherwise be counted among
  // the lines of the case.
  ClearRecords();
  // Held as a std::string so that == compares the characters and not two pointers.
  std::string operation = c.operation;
  if (operation == "LevelStart") Manager().LevelStart(c.idx);
  if (operation == "LevelComplete") Manager().LevelComplete(c.idx, 0);
  if (operation == "LevelFail") Manager().LevelFail(c.idx);
  std::vector<std::string> logged = LinesStartingWith("[Brenvo]");
  EXPECT_EQ(logged, c.lines);
  EXPECT_EQ(ReportNames(), c.reports);
}

// The two endings of a refusal line: this one for an index below 1, the next for an index above
// 50. They stand before the table because its cases are built from them.
const std::string kUnknown = "没有通过StartGame进入游戏，不知道关卡索引";
const std::string kTooMany = "关卡数据过多，超出统计范围";

// The cases sit at the edges of the range: 0 and 51 are refused, 1 and 50 are accepted. A refused
// call still logs its first line, so that line is written whatever the index, and the refusal
// follows it. An accepted call gives two reports, TalkingData first and then GA, as the other two
// adaptors report nothing for levels.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelIndexTest,
    ::testing::Values(
        LevelIndexCase{"LevelStart",
                       0,
                       {"[Brenvo] 进入关卡!! level idx = 0", "[Brenvo] LevelStart " + kUnknown},
                       {}},
        LevelIndexCase{"LevelStart",
                       -3,
                       {"[Brenvo] 进入关卡!! level idx = -3", "[Brenvo] LevelStart " + kUnknown},
                       {}},
        LevelIndexCase{"LevelStart",
                       51,
                       {"[Brenvo] 进入关卡!! level idx = 51", "[Brenvo] LevelStart " + kTooMany},
                       {}},
        LevelIndexCase{"LevelStart",
                       50,
                       {"[Brenvo] 进入关卡!! level idx = 50"},
                       {"TalkingData missionBegin", "GA progression"}},
        LevelIndexCase{"LevelStart",
                       1,
                       {"[Brenvo] 进入关卡!! level idx = 1"},
                       {"TalkingData missionBegin", "GA progression"}},
        LevelIndexCase{
            "LevelComplete",
            0,
            {"[Brenvo] 关卡胜利!! level idx = 0 score = 0", "[Brenvo] LevelComplete " + kUnknown},
            {}},
        LevelIndexCase{
            "LevelComplete",
            51,
            {"[Brenvo] 关卡胜利!! level idx = 51 score = 0", "[Brenvo] LevelComplete " + kTooMany},
            {}},
        LevelIndexCase{"LevelComplete",
                       50,
                       {"[Brenvo] 关卡胜利!! level idx = 50 score = 0"},
                       {"TalkingData missionCompleted", "GA progression"}},
        LevelIndexCase{"LevelFail",
                       0,
                       {"[Brenvo] 关卡失败!! level idx = 0", "[Brenvo] LevelFail " + kUnknown},
                       {}},
        LevelIndexCase{"LevelFail",
                       51,
                       {"[Brenvo] 关卡失败!! level idx = 51", "[Brenvo] LevelFail " + kTooMany},
                       {}},
        LevelIndexCase{"LevelFail",
                       7,
                       {"[Brenvo] 关卡失败!! level idx = 7"},
                       {"TalkingData missionFailed", "GA progression"}}));

TEST_F(AnalyticsSDKManagerTest, LevelReportsNameTheLevelForEachService) {
  Manager();
  ClearRecords();
  Manager().LevelStart(3);
  Manager().LevelComplete(3, 0);
  Manager().LevelFail(12);
  std::vector<Report> r = Reports();
  // Three calls with two reporting services each make six reports. Even indexes are TalkingData
  // and odd ones GA, so r[2] and r[3] both belong to LevelComplete.
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0]["missionId"], "3");
  EXPECT_EQ(r[1]["status"], "Start");
  EXPECT_EQ(r[1]["name"], "event_start_level3");
  EXPECT_EQ(r[2]["operation"], "missionCompleted");
  EXPECT_EQ(r[2]["missionId"], "3");
  EXPECT_EQ(r[3]["status"], "Complete");
  // The event name says "finish" where the status says "Complete", so one cannot be derived from
  // the other.
  EXPECT_EQ(r[3]["name"], "event_finish_level3");
  // The score reaches the log lines but is left out of the GA report.
  EXPECT_FALSE(r[3].contains("score"));
  EXPECT_EQ(r[4]["missionId"], "12");
  EXPECT_EQ(r[4]["cause"], "failed");
  EXPECT_EQ(r[5]["status"], "Fail");
  EXPECT_EQ(r[5]["name"], "event_fail_level12");
  // The colour tags and the spacing are part of the compared text. The lines differ slightly: the
  // completed one has two spaces before the score, and the failed one has none before the closing
  // tag.
  EXPECT_EQ(
      LinesStartingWith("<color=#FF0000> [TalkingData]"),
      (std::vector<std::string>{
          "<color=#FF0000> [TalkingData] 关卡开始!! eventID:关卡开始 关卡:3 </color>",
          "<color=#FF0000> [TalkingData] 关卡完成!! eventID:关卡完成 关卡:3  分数：0 </color>",
          "<color=#FF0000> [TalkingData] 关卡失败!! eventID:关卡失败 关卡:12</color>",
      }));
}

TEST_F(AnalyticsSDKManagerTest, GameStartAndAdvertisementReportsReachTheGameAnalyticsService) {
  Manager();
  ClearRecords();
  Manager().GameStart();
  Manager().ShopOpen();
  Manager().AdClick("home");
  Manager().AdBegin("home");
  Manager().AdSuccess("home");
  Manager().AdFail("win");
  EXPECT_EQ(LinesStartingWith("[Brenvo]"),
            (std::vector<std::string>{
                "[Brenvo] 游戏开始!!", "[Brenvo] 打开商城界面",
                "[Brenvo] 点击广告详情页 adScene = home", "[Brenvo] 开始播放广告 adScene = home",
                "[Brenvo] 广告播放结束 adScene = home", "[Brenvo] 广告播放失败 adScene = win"}));
  std::vector<Report> r = Reports();
  ASSERT_EQ(r.size(), 5u);  // the shop and the defaults reach no service
  EXPECT_EQ(r[0]["name"], "event_start_game");
  EXPECT_EQ(r[0]["status"], "Start");
  // Expected actions in call order: click, begin, success, fail. A finished advertisement is
  // reported as a received reward, not as a plain end.
  const char* actions[] = {"Clicked", "Show", "RewardReceived", "FailedShow"};
  const char* placements[] = {"home", "home", "home", "win"};
  for (int i = 0; i < 4; ++i) {
    // r[0] is the game start, so advertisement call i is found at r[i + 1].
    EXPECT_EQ(r[i + 1]["operation"], "ad");
    EXPECT_EQ(r[i + 1]["action"], actions[i]);
    EXPECT_EQ(r[i + 1]["type"], "RewardedVideo");
    EXPECT_EQ(r[i + 1]["placement"], placements[i]);
    EXPECT_EQ(r[i + 1]["network"], "");
  }
}

TEST_F(AnalyticsSDKManagerTest, AnEmptyAccountIdGivesTheProfileTheDeviceIdentifier) {
  Manager();
  ClearRecords();
  // The fallback applies to the profile alone: the custom id set by the second report is passed on
  // just as it was given.
  Manager().SetAccount("", "", "Brenvo", "None");
  const std::string device = engine::ProfileAnalyticsClient::Get().DeviceId();
  EXPECT_TRUE(std::regex_match(device, std::regex("[0-9a-f]{32}")));
  std::vector<Report> r = Reports();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["operation"], "profile");
  EXPECT_EQ(r[0]["accountId"], device);
  // The account type "None" is reported as "Registered", while "Wechat" further down goes through
  // unchanged.
  EXPECT_EQ(r[0]["type"], "Registered");
  EXPECT_EQ(r[0]["gameServer"], "Brenvo");
  EXPECT_EQ(r[1]["operation"], "setCustomId");
  EXPECT_EQ(r[1]["customId"], "");
  EXPECT_EQ(LinesStartingWith("[TalkingData]"), std::vector<std::string>{});  // log switch off
  // The switch controls the adaptor's log line and not its reports: the call above gave both
  // reports while it was off.
  BV::Debugger::SetLogSwitch(true);
  Manager().SetAccount("p7", "Ann", "S1", "Wechat");
  // Age, level and gender are not arguments of the call, so the line shows their defaults. The ">"
  // after Unknown belongs to the expected text.
  EXPECT_EQ(LinesStartingWith("[TalkingData]"),
            (std::vector<std::string>{"[TalkingData] 统计玩家帐户!! ID=p7 Type=Wechat Name=Ann "
                                      "Age=0 Level=0 Gender=Unknown> ServerName=S1"}));
  // The records were not cleared between the two calls, so the second profile comes after the
  // first call's two reports, at index 2.
  EXPECT_EQ(Reports()[2]["type"], "Wechat");

  // The device identifier is the device's: a later run in the same data folder keeps it.
  engine::Runtime::Reset();
  // device is a copy taken before the reset, so this compares the identifiers of two runs.
  EXPECT_EQ(engine::ProfileAnalyticsClient::Get().DeviceId(), device);
}

TEST_F(AnalyticsSDKManagerTest, CustomEventsNeedANameAndLogTheirArguments) {
  Manager();
  ClearRecords();
  // One argument of each kind: a text, an integer and one without a value. The explicit types pick
  // the kind of value that is stored.
  std::vector<game::CustomEventArgs> args{
      {"a", std::string("x")}, {"n", std::int64_t{5}}, {"e", {}}};
  Manager().CustomEvent("", args);
  // An event without a name is dropped before anything is logged; the records were cleared just
  // above, so the whole log can be checked.
  EXPECT_TRUE(Lines().empty());
  Manager().CustomEvent("boost", args);
  Manager().CustomEvent("plain", std::nullopt);
  // Each argument is followed by four spaces, the last one too, and the argument without a value
  // prints nothing after its colon. With no argument list at all, the line ends right after the
  // equals sign and its space.
  EXPECT_EQ(LinesStartingWith("[Brenvo]"),
            (std::vector<std::string>{
                "[Brenvo] 自定义事件 事件名称 = boost, 事件参数 = 参数名:a  参数：x    参数名:n  "
                "参数：5    参数名:e  参数：    ",
                "[Brenvo] 自定义事件 事件名称 = plain, 事件参数 = "}));
  EXPECT_EQ(ReportNames(), std::vector<std::string>{});  // every adaptor drops custom events
  Manager().Init();
  // Only the last line is compared, because the log still holds the lines of the two events.
  EXPECT_EQ(Lines().back(), "[Brenvo] AnalyticsSDKManager初始化");
}

}  // namespace
