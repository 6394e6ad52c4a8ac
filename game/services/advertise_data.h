#pragma once
// The state of the one advertisement in progress, held inside Advertising.
#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class AdType : std::int32_t { RewardVideo = 0, Interstitial = 1 };

struct AdvertiseData {
  // Kind of the current request (kept by Reset).
  AdType adType = AdType::RewardVideo;
  // A request has been handed to the adaptor and not yet finished.
  bool isPlaying = false;
  // The requesting position.
  std::string position;
  // The result: watched to the end (rewarded) or shown (interstitial).
  bool isSuccessed = false;
  // The adaptor has reported a result.
  bool isFinished = false;
  // The caller's callback of a rewarded video.
  std::function<void(bool)> m_resCallback;
  // The caller's callback of an interstitial.
  std::function<void()> m_callBack;

  // Calls m_resCallback with isSuccessed when set, else m_callBack when set, else nothing.
  void CallOnFinished() const;
  // Clears both callbacks, the position and the three flags; adType keeps its value.
  void Reset();
};

}  // namespace game
