/*
 * Adds up played time and compares the gold of successive frames to tell the caller when to save.
 */
#include "app/save_schedule.h"

#include <algorithm>

namespace app {

bool SaveSchedule::Due(double frameSeconds, std::optional<std::int64_t> gold) {
  sinceSave_ += std::clamp(frameSeconds, 0.0, kLongestFrame);
  bool purchaseDone = false;
  if (gold && lastGold_) {
    const bool falling = *gold < *lastGold_;
    // Gold 100, 80, 80: spending starts at the second frame and is over at the third.
    purchaseDone = spending_ && !falling;
    spending_ = falling;
  }
  lastGold_ = gold;
  if (!gold) return false;  // nothing loaded: a save would write nothing
  if (purchaseDone || sinceSave_ >= period_) {
    Saved();
    return true;
  }
  return false;
}

void SaveSchedule::Saved() {
  sinceSave_ = 0.0;
  spending_ = false;
}

}  // namespace app
