/*
 * Turns the game's reports into calls on the profile analytics client, with levels as missions,
 * the account as a profile and purchases as charges. Init sets the identifier and channel and
 * starts the client. SetAccount then fills the state the later calls depend on: m_account gates
 * OnLevelUp, and m_accountID becomes the prefix of the order IDs.
 */
#include "game/services/talking_data_sdk.h"

#include "engine/core/random.h"
#include "engine/services/profile_analytics_client.h"
#include "game/framework/composite_format.h"
#include "game/framework/time_helper.h"
#include "game/services/analytics_settings.h"

namespace game {

namespace {
// The match is exact, case included; any other text, such as the "None" passed at start-up, gives
// Registered.
engine::ProfileType ProfileTypeOf(const std::string& loginPlatform) {
  if (loginPlatform == "Wechat") return engine::ProfileType::Wechat;
  if (loginPlatform == "FaceBook") return engine::ProfileType::FaceBook;
  return engine::ProfileType::Registered;
}
}  // namespace

void TalkingDataSDK::Init() {
  m_sdkID = AnalyticsSettings::Get().talkingDataAppId;
  m_channel = "Android";
  engine::ProfileAnalyticsClient::Get().Start(m_sdkID, m_channel);
}

void TalkingDataSDK::SetAccount(const std::string& accountID, const std::string& accountName,
                                const std::string& serverName, const std::string& loginPlatform) {
  auto& client = engine::ProfileAnalyticsClient::Get();
  // Start-up passes an empty accountID, so order IDs then begin with the device identifier.
  m_accountID = accountID.empty() ? client.DeviceId() : accountID;
  engine::PlayerProfile profile;
  profile.accountId = m_accountID;
  profile.type = ProfileTypeOf(loginPlatform);
  profile.name = accountName;
  // Age, level and gender are not among the parameters, so each call sends 0, 0 and Unknown; a
  // level set earlier by OnLevelUp is sent as 0 again.
  profile.age = 0;
  profile.level = 0;
  profile.gender = engine::ProfileGender::Unknown;
  profile.gameServer = serverName;
  client.SetProfile(profile);
  // Set after SetProfile, because OnLevelUp takes this flag to mean that a profile has been sent.
  m_account = true;
  BV::Debugger::Log(
      "[TalkingData] 统计玩家帐户!! ID={0} Type={1} Name={2} Age={3} Level={4} Gender={5}> "
      "ServerName={6}",
      m_accountID, engine::ToString(profile.type), accountName, 0, 0,
      engine::ToString(profile.gender), serverName);
}

void TalkingDataSDK::OnLevelStart(const std::string& idx) {
  BV::Debugger::LogDebug("<color=#FF0000> [TalkingData] 关卡开始!! eventID:{0} 关卡:{1} </color>",
                         "关卡开始", idx);
  engine::ProfileAnalyticsClient::Get().MissionBegin(idx);
}

void TalkingDataSDK::OnLevelCompleted(const std::string& idx, std::int32_t score) {
  BV::Debugger::LogDebug(
      "<color=#FF0000> [TalkingData] 关卡完成!! eventID:{0} 关卡:{1}  分数：{2} </color>",
      "关卡完成", idx, score);
  // The score appears only in the debug line; the mission call carries just the level text.
  engine::ProfileAnalyticsClient::Get().MissionCompleted(idx);
}

void TalkingDataSDK::OnLevelFailed(const std::string& idx) {
  BV::Debugger::LogDebug("<color=#FF0000> [TalkingData] 关卡失败!! eventID:{0} 关卡:{1}</color>",
                         "关卡失败", idx);
  engine::ProfileAnalyticsClient::Get().MissionFailed(idx, "failed");
}

void TalkingDataSDK::OnLevelUp(std::int32_t level) {
  // A level reported before SetAccount is dropped and not sent later.
  if (m_account) engine::ProfileAnalyticsClient::Get().SetProfileLevel(level);
}

std::string TalkingDataSDK::GetOrderID() {
  // The bound 100 is exclusive, so the last part is 0 to 99: account "abc" at 1700000000000 with a
  // draw of 7 gives "abc-1700000000000-7". Before SetAccount the first part is empty.
  return BV::CompositeFormat("{0}-{1}-{2}", m_accountID, BV::TimeHelper::GetTimeStamp(),
                             engine::Random::Range(0, 100));
}

void TalkingDataSDK::OnRequestPurchase(const std::string& /*orderID*/, const std::string& iapId,
                                       double currencyAmount, const std::string& currencyType,
                                       double virtualCurrencyAmount,
                                       const std::string& paymentType) {
  std::string orderID = GetOrderID();
  BV::Debugger::Log(
      "[TalkingData] 充值请求!! 订单号:{0} 购买内容:{1} 支付金额:{2} 金额类型:{3} 充值数量:{4} "
      "支付渠道:{5}",
      orderID, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
  engine::ProfileAnalyticsClient::Get().ChargeRequest(orderID, iapId, currencyAmount, currencyType,
                                                      virtualCurrencyAmount, paymentType);
}

void TalkingDataSDK::OnPurchaseSuccess(const std::string& orderID) {
  BV::Debugger::Log("[TalkingData] 充值成功!! 订单号:{0}", orderID);
  engine::ProfileAnalyticsClient::Get().ChargeSuccess(orderID);
}

}  // namespace game
