#pragma once
// Registration of the components that only make the factory look alive (poses, puffs, labels).
namespace game {

// Registers AnimatorPose, WorkPuff, LabelSwap, CoinSpin, CashPopup and CarryCountLabel with the
// component registry. O(1).
void RegisterLookComponents();

}  // namespace game
