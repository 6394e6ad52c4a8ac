#pragma once
// The one line on screen that tells the player what went wrong (a level that would not load,
// progress not saved), by kind; the newest standing notice is the one shown. Every notice is
// also a failure of the run (engine/core/run_faults.h): shown, it stands; hidden, it clears.
#include <cstdint>
#include <string>
#include <string_view>

namespace BV {

class GameNotice {
 public:
  // Shows `line` (one line, control characters written out) for `kind`, replacing the kind's
  // earlier line, and reports it as a failure of the run. O(kinds). Main thread.
  static void Show(std::string_view kind, std::string_view line);
  // Takes the kind's line off the screen and clears its failure. O(kinds). Main thread.
  static void Hide(std::string_view kind);
  // The line to show now: the newest standing notice, or empty. O(kinds).
  static std::string Current();
  // Rises with every change, so a label can tell that it must redraw. O(1).
  static std::uint64_t Version();
};

}  // namespace BV
