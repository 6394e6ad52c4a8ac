#pragma once
// The bridge to the publisher's advertising layer. The layer behind it completes every request
// at once as successful: the callback runs inside the show call, with the time scale back at 1.
#include <functional>
#include <string>

#include "game/services/i_advertise_sdk.h"

namespace game {

class PelagoInterface : public IAdvertiseSDK {
 public:
  // Logs "[mavik] PelagoInterface.Init()" and installs a new bridge with Advertising.SetSDK.
  static void Init();

  // Logs the request; with a callback, sets the time scale to 0 and back to 1, then calls it
  // with true.
  void ShowRewardVideo(std::function<void(bool)> callback, const std::string& position) override;
  // The same for an interstitial; the callback is called without arguments.
  void ShowInterstitial(std::function<void()> callback, const std::string& position) override;
  std::string ToString() const override { return "PelagoInterface"; }
};

}  // namespace game
