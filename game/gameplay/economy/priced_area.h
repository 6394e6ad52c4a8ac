#pragma once
// What an upgrade area pays into: the owner of the remaining price on the same scene object
// (an unlock area, or a machine's upgrade area). The upgrade area drains gold into it.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class PricedArea : public engine::Component {
 public:
  // The price still to pay. O(1).
  virtual std::int32_t RestGoldForUnlock() const = 0;
  // Stores the price still to pay. O(1).
  virtual void SetRestGoldForUnlock(std::int32_t value) = 0;
  // The object that paying this area in full switches on (null: none). O(1).
  virtual engine::GameObject* OpensObject() const { return nullptr; }
};

}  // namespace game
