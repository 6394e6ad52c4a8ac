/*
 * Builds one anchor per carry place and swings the anchors with short tweens, so goods parented to
 * them move along. Start creates the anchors and then launches the swing coroutine, which loops
 * for as long as it is left running and starts one tween per moving anchor in each phase.
 * RearrangeBoxes stops that coroutine, parents the held goods to their anchors and launches a
 * fresh one. The anchor list and the routine handle are the state these steps share, and an
 * anchor's index equals the place of the good it carries.
 */
#include "game/gameplay/carry/sway_boxes.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/running_level.h"

namespace game {

void SwayBoxes::Start() {
  Init();
  if (!isUse) return;
  // Speed following is set up before the swing starts, so that the first phase of a player
  // standing still is already flat.
  if (isFollowSpeed) {
    // Without a collector isPlayer_ stays false, and SpeedFactor then returns 1, so the stack
    // swings at full width.
    if (Collector* c = collector.Get()) isPlayer_ = c->IsPlayer();
    const RunningLevel* level = RunningLevel::Current();
    if (Player* player = level ? level->GetPlayer() : nullptr) {
      playerMove2_ = player->PlayerMove();
      // The player's own start may not have run yet.
      if (!playerMove2_) playerMove2_ = player->GetComponent<PlayerMove2>();
    }
  }
  swayRoutine = StartCoroutine(SwayBoxesMethod());
}

void SwayBoxes::Init() {
  Collector* c = collector.Get();
  if (!c) return;
  rootGo = c->CollectedItemParent();
  const auto& rows = c->CollectorDataList();
  // The last row's capacity sets the number of anchors, so that row has to hold the largest count;
  // an empty table gives no anchors.
  maxCollectedItem = rows.empty() ? 0 : rows.back().maxCollectCount;
  engine::Transform* root = rootGo.Get();
  if (!root) return;
  const glm::vec3 base = root->position();
  for (std::int32_t i = 0; i < maxCollectedItem; ++i) {
    engine::GameObject* anchor =
        engine::GameObject::CreateIn(root->gameObject()->scene(), "Anchor" + std::to_string(i));
    anchor->transform()->SetParent(root, true);
    childrenList.push_back(anchor->transform());
    // Spaced in world units from the base: with the default interval of 0.3 upwards, anchor 2
    // stands 0.6 above the root.
    anchor->transform()->SetPosition(base + swayData.boxesInterval * static_cast<float>(i));
    anchor->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
  }
}

// Growth by a power of the index: with the default amplitude 0.1 and exponent 1, anchor 3 with d =
// -1 and f = 1 gets -0.3, and f = 0 brings any anchor back to the centre.
float SwayBoxes::SwayTarget(std::int32_t index, int d, int f) const {
  return swayData.swayAmplitude * std::pow(static_cast<float>(index), swayData.subObjOffset) *
         static_cast<float>(d) * static_cast<float>(f);
}

float SwayBoxes::SpeedFactor() const {
  if (!isFollowSpeed || !isPlayer_) return 1.0f;
  const PlayerMove2* move = playerMove2_.Get();
  // A player whose mover cannot be found counts as standing still, which keeps the stack flat.
  return move ? move->NormalizedMoveSpeed() : 0.0f;
}

engine::Routine SwayBoxes::SwayBoxesMethod() {
  // The pair (d, f) runs through (1, 1), (1, 0), (-1, 1), (-1, 0): forward, centre, back, centre.
  // At the default 0.5 seconds per phase a full swing takes about two seconds.
  int d = 1;
  int f = 1;
  for (;;) {
    if (maxCollectedItem <= 0) {
      // Yielding here matters: without it the loop would spin for ever inside one frame while
      // there are no anchors.
      co_await engine::NextFrame();
      continue;
    }
    const float speed = SpeedFactor();
    // Anchor 0 is left out, so the bottom good stays still on the carry base.
    for (std::int32_t i = 1;
         i < maxCollectedItem && i < static_cast<std::int32_t>(childrenList.size()); ++i) {
      engine::Ref<engine::Transform> anchor = childrenList[i];
      if (!anchor) continue;
      engine::TweenManager::Get()
          .DoFloat(
              [anchor] {
                const engine::Transform* a = anchor.Get();
                return a ? a->localPosition().z : 0.0f;
              },
              [anchor](float z) {
                // Every frame of every sway: the anchor is looked up once.
                engine::Transform* a = anchor.Get();
                if (!a) return;
                glm::vec3 p = a->localPosition();
                p.z = z;
                a->SetLocalPosition(p);
              },
              SwayTarget(i, d, f) * speed, swayData.swayTime, anchor->gameObject())
          .SetEase(engine::Ease::Linear)
          .SetLink(anchor->gameObject());
    }
    co_await engine::WaitForSeconds(swayData.swayTime);
    if (f == 1) {
      f = 0;
    } else {
      f = 1;
      d = -d;
    }
    co_await engine::NextFrame();
  }
}

void SwayBoxes::RearrangeBoxes(std::int32_t index) {
  // The old routine must end before a new one starts, or two would drive the same anchors in
  // different phases.
  if (swayRoutine.IsRunning()) StopCoroutine(swayRoutine);
  swayRoutine = {};
  if (Collector* c = collector.Get()) {
    const auto& goods = c->CollectedItemList();
    // index must not be negative, as it is used directly as a subscript; one at or above the count
    // in hand moves nothing.
    for (std::int32_t j = index; j < c->ItemsCountInHand(); ++j) {
      if (j >= static_cast<std::int32_t>(childrenList.size())) break;
      engine::GameObject* good = goods[j].Get();
      engine::Transform* anchor = childrenList[j].Get();
      if (good && anchor) good->transform()->SetParent(anchor, false);
    }
  }
  if (isUse) swayRoutine = StartCoroutine(SwayBoxesMethod());
}

}  // namespace game
