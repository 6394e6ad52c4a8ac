/*
 * Answers ad requests without showing anything: each show call logs, briefly stops time and
 * reports success to its callback. Init puts a bridge into Advertising, which then routes its
 * requests here.
 */
#include "game/services/pelago_interface.h"

#include <memory>

#include "engine/core/time.h"
#include "game/framework/debugger.h"
#include "game/services/advertising.h"

namespace game {

namespace {
// The layer pauses the game while it shows and resumes it when it closes; ours closes at once.
void PauseAndResume() {
  engine::Time::SetTimeScale(0.0f);
  engine::Time::SetTimeScale(1.0f);
}
}  // namespace

void PelagoInterface::Init() {
  BV::Debugger::LogDebug("[mavik] PelagoInterface.Init()");
  // Without an Advertising instance no bridge is installed, and only the log line remains.
  if (auto* advertising = Advertising::Instance())
    advertising->SetSDK(std::make_shared<PelagoInterface>());
}

void PelagoInterface::ShowRewardVideo(std::function<void(bool)> callback,
                                      const std::string& position) {
  BV::Debugger::LogDebug("<color=red>[mavik] PelagoInterface.ShowRewardVideo position:{0}</color>",
                         position);
  // Calling an empty std::function throws, so a request without a callback ends here, before the
  // time scale is touched.
  if (!callback) return;
  // Runs before the callback, so a time scale the callback sets is not overwritten.
  PauseAndResume();
  callback(true);
}

void PelagoInterface::ShowInterstitial(std::function<void()> callback,
                                       const std::string& position) {
  BV::Debugger::LogDebug("<color=red>[mavik] PelagoInterface.ShowInterstitial position:{0}</color>",
                         position);
  if (!callback) return;
  PauseAndResume();
  callback();
}

}  // namespace game
