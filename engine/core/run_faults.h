#pragma once
// Failures of a run that the player and the caller must learn of, by kind ("save", "level"): a
// kind stands from its report until it is cleared (the next save that works, say), and a run
// that ends with one standing has failed. Each report goes to one reporter line (the command
// writes it to standard error); the same line again for the same kind is counted, not repeated,
// and the count is told when the kind clears, changes its line or the run ends.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class RunFaults {
 public:
  // Records that `kind` failed now, with the one-line `line` saying why. O(kinds).
  static void Report(std::string_view kind, std::string_view line);
  // `kind` works again: it no longer stands; a repeat count still untold is told. O(kinds).
  static void Clear(std::string_view kind);
  // True while any kind stands: the run has failed (exit code 1). O(kinds).
  static bool AnyStanding();
  // The line of `kind` while it stands, else empty. O(kinds).
  static std::string LineOf(std::string_view kind);
  // Tells every repeat count not yet told (call once as a run ends). O(kinds).
  static void TellRepeats();
  // Where the lines go; none by default (tests read the state instead). A launch setting: a
  // runtime reset keeps it. Main thread.
  static void SetReporter(std::function<void(const std::string&)> reporter);
};

}  // namespace engine
