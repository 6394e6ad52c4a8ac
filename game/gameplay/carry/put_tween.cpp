/*
 * Builds the flight of a good as one tween. Both entry points share one builder, which picks among
 * four tween calls by jump or straight move and by world or local space; they differ only in
 * whether the ease from the data is then applied.
 */
#include "game/gameplay/carry/put_tween.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"

namespace game {
namespace {
engine::Tween Flight(engine::Transform* good, const glm::vec3& target, const PutTweenData& data, PutSpace space) {
  auto& tweens = engine::TweenManager::Get();
  const bool local = space == PutSpace::Local;
  // jumpTime is the whole duration in all four cases, while jumpPower counts for the jumps only.
  engine::Tween t = data.useJump
                        ? (local ? tweens.DoLocalJump(good, target, data.jumpPower, 1, data.jumpTime)
                                 : tweens.DoJump(good, target, data.jumpPower, 1, data.jumpTime))
                        : (local ? tweens.DoLocalMove(good, target, data.jumpTime) : tweens.DoMove(good, target, data.jumpTime));
  t.SetLink(good->gameObject());
  return t;
}
}  // namespace

engine::Tween PlayPutTween(engine::Transform* good, const glm::vec3& target, const PutTweenData& data, PutSpace space) {
  engine::Tween t = Flight(good, target, data, space);
  t.SetEase(data.ease);
  return t;
}

engine::Tween PlayPutTweenDefaultEase(engine::Transform* good, const glm::vec3& target, const PutTweenData& data,
                                      PutSpace space) {
  return Flight(good, target, data, space);
}

}  // namespace game
