#pragma once
// The game's single door to advertisements: one request at a time, handed to the installed
// adaptor; request, start and result reported to analytics; the caller called back with the
// result in the first frame update after the result arrived (never inside the adaptor's call).
#include <functional>
#include <memory>
#include <string>

#include "game/framework/persistent_singleton.h"
#include "game/services/advertise_data.h"
#include "game/services/i_advertise_sdk.h"

namespace game {

class Advertising : public BV::PersistentSingleton<Advertising> {
 public:
  static constexpr const char* kTypeName = "Advertising";

  // Does nothing (start-up calls it).
  void Init();
  // Installs the adaptor, replacing any earlier one; logs "[Brenvo] 设置广告SDK：{class}".
  void SetSDK(std::shared_ptr<IAdvertiseSDK> sdk);
  // Asks for a rewarded video. Refused with a log line while another advertisement is in
  // progress (its callback is then never called). Reports AdClick, then, with an adaptor
  // installed, AdBegin and hands the request over. Main thread.
  void ShowRewardVideo(const std::string& position, std::function<void(bool)> callback);
  // Asks for an interstitial: as above without the AdClick and AdBegin reports.
  void ShowInterstitial(const std::string& position, std::function<void()> callback);
  // The adaptor's result: marks the advertisement finished and reports AdSuccess or AdFail;
  // ignored when nothing is playing.
  void OnRewardVideoFinished(bool success);

  // Once a result has arrived: runs the caller's callback (a request made from inside it is
  // refused, the facility is still busy), then frees the facility. Two flag tests otherwise.
  void Update() override;

  const AdvertiseData& adData() const { return m_adData; }
  IAdvertiseSDK* sdk() const { return m_ad.get(); }

 private:
  // The result handler handed to the adaptor; harmless once this component is gone.
  std::function<void(bool)> ResultHandler();

  std::shared_ptr<IAdvertiseSDK> m_ad;
  AdvertiseData m_adData;
};

}  // namespace game
