#pragma once
// The player's collector: the shared carrying behaviour with nothing added, so scenes can name
// the player's carrier by its own type.
#include "game/gameplay/carry/collector.h"

namespace game {

class PlayerCollector : public Collector {
 public:
  template <class F>
  static void Describe(F& f) {
    Collector::Describe(f);
  }
};

}  // namespace game
