#include "game/gameplay/economy/money_collector.h"

#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/production/collectable_item.h"

namespace game {
namespace {
// A bundle this close to the collector counts as arrived.
constexpr float kArriveDistance = 1.0f;
// Frame times summed in floats fall a hair short of a whole duration; without this slack a
// pull would run one frame past its time now and then.
constexpr double kCollectTimeSlack = 1e-5;
}  // namespace

const PutTweenData& MoneyCollector::PickMoneyData() const {
  static const PutTweenData defaults;
  const Collector* c = collector.Get();
  return c ? c->PickMoneyTweenData() : defaults;
}

void MoneyCollector::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (!go->CompareTag("CollectableItem")) return;
  CollectableItem* item = go->GetComponent<CollectableItem>();
  if (!item || item->CollectableItemType() != ECollectableItemType::Money) return;
  // A bundle already cashed (or being pulled by another pick-up that finished) is left alone.
  if (item->IsCollected()) return;
  if (engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(true))
    if (!c->isTrigger) c->SetEnabled(false);
  StartCoroutine(MoneyJumpOnPerson(item));
}

engine::Routine MoneyCollector::MoneyJumpOnPerson(engine::Ref<CollectableItem> money) {
  engine::Ref<engine::Transform> bundle = money ? money->transform() : nullptr;
  double t = 0.0;
  engine::Tween move;
  engine::Tween shrink;
  for (;;) {
    engine::Transform* tf = bundle.Get();
    const Collector* c = collector.Get();
    const glm::vec3 home = c ? c->transform()->position() : transform()->position();
    if (!tf || glm::distance(tf->position(), home) <= kArriveDistance) break;
    const PutTweenData& data = PickMoneyData();
    const double rest = data.jumpTime - t;
    if (rest <= kCollectTimeSlack) break;
    // Re-aimed every frame so the bundle homes in on a walking player.
    move.Kill();
    shrink.Kill();
    const glm::vec3 offset = c ? c->PickMoneyOffset() : glm::vec3(0.0f);
    auto& tweens = engine::TweenManager::Get();
    move = tweens.DoMove(tf, home + offset, static_cast<float>(rest))
               .SetEase(data.ease)
               .SetLink(tf->gameObject());
    shrink = tweens.DoScale(tf, glm::vec3(0.0f), static_cast<float>(rest))
                 .SetEase(data.ease)
                 .SetLink(tf->gameObject());
    t += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  // A bundle that is gone was cashed already (GetMoney destroys it) or went with its scene.
  if (CollectableItem* item = money.Get()) item->OnMoneyCollected();
}

}  // namespace game
