#pragma once
// WorldLabel: marks a Text that is not under a canvas (a label in the world, such as a machine's
// counter) as one that always turns to the camera. Without it a world label keeps its object's
// own rotation, so labels laid flat on the floor stay flat.
//
// hiddenAbove keeps a strip at the top of the screen clear for a heads-up display: a label whose
// centre shows above that height (0 bottom, 1 top of the camera's view) is not drawn, and one
// just below it fades in over kLabelFadeBand. 0 leaves the label drawn wherever it is.
//
// wholeOnScreen fades a label out as it nears the left or right edge of the view, gone by the
// time it would touch it, so a label is read whole or not at all, never cut by the edge.
//
// shown scales the label's opacity (1 as its colour says, 0 not drawn); game code sets it to
// fade a label out of the way, e.g. while someone stands on what the label names. Not stored.
#include "engine/core/component.h"

namespace engine {

// How far below hiddenAbove a label starts to fade (viewport height).
inline constexpr float kLabelFadeBand = 0.05f;

class WorldLabel final : public Component {
 public:
  bool faceCamera = true;
  float hiddenAbove = 0.0f;
  bool wholeOnScreen = false;
  float shown = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("faceCamera", &WorldLabel::faceCamera)
        .Field("hiddenAbove", &WorldLabel::hiddenAbove)
        .Field("wholeOnScreen", &WorldLabel::wholeOnScreen);
  }

  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
