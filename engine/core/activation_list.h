#pragma once
// The objects one activation change switches on or off, depth first. Handles, as a hook run
// for one object may destroy any other of the list; most changes switch one object or a small
// prefab, so the list stays inside its owner.
#include "engine/base/small_list.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
using ActivationList = SmallList<Ref<GameObject>, 4>;

}  // namespace engine
