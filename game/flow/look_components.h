#pragma once
// Registration of the components that only make the factory look alive (poses, puffs, labels).
namespace game {

// Registers AnimatorPose, WorkPuff and LabelSwap with the component registry. O(1).
void RegisterLookComponents();

}  // namespace game
