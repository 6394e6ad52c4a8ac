/*
 * Tallies one snapshot of the world into made, located and used counts for parts, boxes and money
 * bundles, then reports the first kind whose balance does not hold.
 */
#include "app/autoplay/goods_ledger.h"

#include <array>
#include <string>

namespace app::autoplay {
namespace {

// With 10 parts made, 3 on outputs, 2 on package inputs, 1 carried and 4 taken, located is 6 and
// used 4, which accounts for all 10.
std::array<GoodsBalance, 3> Balances(const WorldFacts& f) {
  GoodsBalance parts{"parts"}, boxes{"boxes"}, money{"money bundles"};
  for (const MachineFacts& m : f.machines) {
    switch (m.kind) {
      case MachineKind::Parts:
        parts.made += m.made;
        parts.located += m.outputGoods;
        break;
      case MachineKind::Package:
        parts.located += m.inputGoods;  // the part on the table stays listed until consumed
        parts.used += m.taken;
        boxes.made += m.made;
        boxes.located += m.outputGoods;
        break;
      case MachineKind::Truck:
        boxes.located += m.inputGoods;
        boxes.used += m.taken;  // pulled in: it shrinks into the truck and goes
        money.made += m.made;
        break;
    }
  }
  for (const CarrierFacts& c : f.carriers) {
    parts.located += c.parts;
    parts.used += c.givenUp;
    boxes.located += c.boxes;
  }
  // Bundles come from one list for the whole world, so they are set once here, not summed per
  // machine.
  money.located = static_cast<long long>(f.money.size());
  money.used = f.cashed;
  return {parts, boxes, money};
}

}  // namespace

std::optional<Broken> CheckLedger(const WorldFacts& f) {
  if (!f.inLevel) return std::nullopt;
  for (const GoodsBalance& b : Balances(f))
    if (!b.Holds())
      return Broken{f.frame, "goods",
                    std::string(b.kind) + ": " + std::to_string(b.made) + " made, " +
                        std::to_string(b.located) + " where they are, " + std::to_string(b.used) +
                        " used"};
  return std::nullopt;
}

}  // namespace app::autoplay
