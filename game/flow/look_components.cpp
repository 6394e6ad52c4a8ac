/*
 * Adds the visual component types to the engine's shared component registry in a single call. A
 * new type of this kind has to join the template list to be registered here.
 */
#include "game/flow/look_components.h"

#include "engine/assets/fields.h"
#include "game/flow/animator_pose.h"
#include "game/flow/carry_count_label.h"
#include "game/flow/cash_popup.h"
#include "game/flow/coin_spin.h"
#include "game/flow/counter_pulse.h"
#include "game/flow/label_swap.h"
#include "game/flow/rise_in.h"
#include "game/flow/truck_trip.h"
#include "game/flow/work_puff.h"

namespace game {

void RegisterLookComponents() {
  engine::ComponentRegistry::Instance()
      .RegisterAll<AnimatorPose, WorkPuff, LabelSwap, CoinSpin, CashPopup, CarryCountLabel, RiseIn,
                   CounterPulse, TruckTrip>();
}

}  // namespace game
