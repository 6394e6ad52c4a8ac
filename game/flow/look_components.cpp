#include "game/flow/look_components.h"

#include "engine/assets/component_registry.h"
#include "game/flow/animator_pose.h"
#include "game/flow/label_swap.h"
#include "game/flow/work_puff.h"

namespace game {

void RegisterLookComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<AnimatorPose>("AnimatorPose");
  r.Register<WorkPuff>("WorkPuff");
  r.Register<LabelSwap>("LabelSwap");
}

}  // namespace game
