#pragma once
// When the page saves on its own, besides the pause notification: every `period` seconds of
// play, and once a purchase is over (the saved gold fell and then stopped falling for a frame:
// an unlock pad drains the gold over many frames, and one save after it is enough). A reload,
// a closed tab or a killed browser then loses at most the last period of play. Pure logic.
#include <cstdint>
#include <optional>

namespace app {

class SaveSchedule {
 public:
  // Frames longer than this count as this much play (a page that was hidden or stalled does
  // not earn a save by the clock alone).
  static constexpr double kLongestFrame = 0.25;

  explicit SaveSchedule(double periodSeconds = 30.0) : period_(periodSeconds) {}

  // Reads one frame: `frameSeconds` of play and the saved gold (none while no save is loaded).
  // True when a save is due now; the caller saves and the schedule starts over. O(1).
  bool Due(double frameSeconds, std::optional<std::int64_t> gold);
  // Starts the period over after a save made for another reason (pause, page hidden). O(1).
  void Saved();

 private:
  double period_;
  double sinceSave_ = 0.0;
  std::optional<std::int64_t> lastGold_;
  bool spending_ = false;
};

}  // namespace app
