#pragma once
// Plays the flight of a good by PutTweenData: a one-hop jump of power `jumpPower` or a straight
// move, over `jumpTime` with `ease`, linked to the good so it dies with it.
#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/carry/put_tween_data.h"

namespace game {

enum class PutSpace { World, Local };

// Starts the flight of `good` to `target` (world or local position). O(1).
engine::Tween PlayPutTween(engine::Transform* good, const glm::vec3& target, const PutTweenData& data,
                           PutSpace space);
// The same with the tween library's default ease instead of `data.ease`.
engine::Tween PlayPutTweenDefaultEase(engine::Transform* good, const glm::vec3& target,
                                      const PutTweenData& data, PutSpace space);

}  // namespace game
