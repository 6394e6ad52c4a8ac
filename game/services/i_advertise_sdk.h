#pragma once
// The advertisement adaptor Advertising hands its requests to: the bridge to an advertising
// layer. Each show operation calls its callback exactly once with the result (at once or later).
#include <functional>
#include <string>

namespace game {

class IAdvertiseSDK {
 public:
  virtual ~IAdvertiseSDK() = default;
  // Shows a rewarded video at `position`; `callback` gets whether it was watched to the end.
  virtual void ShowRewardVideo(std::function<void(bool)> callback, const std::string& position) = 0;
  // Shows an interstitial at `position`; `callback` runs once it was shown.
  virtual void ShowInterstitial(std::function<void()> callback, const std::string& position) = 0;
  // The adaptor's text in log lines: its class name.
  virtual std::string ToString() const = 0;
};

}  // namespace game
