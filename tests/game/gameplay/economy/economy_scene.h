#pragma once
// Small floors for the spending tests: the gold counter, a player (with the level's game
// manager) and areas that take gold while the player stands on them.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/text.h"
#include "game/gameplay/carry/carry_scene.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/upgrade_area.h"

namespace economy_test {

// The gold counter with `gold` and no label; made before the player so the registry finds it.
inline game::GoldManager* MakeGold(int gold) {
  auto* counter = engine::GameObject::Create("GoldManager")->AddComponent<game::GoldManager>();
  counter->nowMoney = gold;
  return counter;
}

struct AreaRig {
  engine::GameObject* go = nullptr;
  game::UpgradeArea* upgrade = nullptr;
  engine::Text* label = nullptr;
  engine::TweenAnimation* ring = nullptr;
};

// An area of 2 x 1 x 2 at `at` under a parent named "Factory", built inactive: the caller adds
// its pair component and then activates it.
inline AreaRig MakeArea(const glm::vec3& at, int perFrame) {
  AreaRig a;
  engine::GameObject* parent = engine::GameObject::Create("Factory");
  a.go = engine::GameObject::Create("UnlockArea");
  a.go->SetActive(false);
  a.go->transform()->SetParent(parent->transform(), false);
  a.go->transform()->SetPosition(at);
  auto* box = a.go->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = glm::vec3(2.0f, 1.0f, 2.0f);
  box->center = glm::vec3(0.0f, 0.5f, 0.0f);
  engine::GameObject* labelGo = engine::GameObject::Create("Price");
  labelGo->transform()->SetParent(a.go->transform(), false);
  a.label = labelGo->AddComponent<engine::Text>();
  engine::GameObject* ringGo = engine::GameObject::Create("Ring");
  ringGo->transform()->SetParent(a.go->transform(), false);
  a.ring = ringGo->AddComponent<engine::TweenAnimation>();
  a.ring->kind = engine::TweenAnimationKind::Scale;
  a.ring->endValue = glm::vec3(2.0f);
  a.ring->duration = 1.0f;
  a.ring->autoPlay = false;
  a.upgrade = a.go->AddComponent<game::UpgradeArea>();
  a.upgrade->minusMoneyPerFrame = perFrame;
  a.upgrade->tMP_Text = a.label;
  a.upgrade->payTween = a.ring;
  return a;
}

}  // namespace economy_test
