#pragma once
// The parts every machine built in a test is made of: its collecting areas, the inactive
// template of what it makes, and loose goods handed to it. Shared by the machine, worker and
// carrying tests and the worker benchmark. Call inside a live scene.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/collecting_area.h"

namespace testing_support {

// An area of a machine: a 2 x 1 x 2 trigger box at `local` under the machine, with the hidden
// "Full" indicator the area shows when it cannot take more.
inline game::CollectingArea* MakeArea(engine::GameObject* machine, const std::string& name,
                                      const glm::vec3& local, const char* tag) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(machine->transform(), false);
  go->transform()->SetLocalPosition(local);
  go->SetTag(tag);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {2, 1, 2};
  auto* area = go->AddComponent<game::CollectingArea>();
  engine::GameObject* full = engine::GameObject::Create("Full");
  full->transform()->SetParent(go->transform(), false);
  full->SetActive(false);
  area->maxIndicator = full;
  return area;
}

// The inactive template of what a machine makes, under `machine`; without the good's component
// when `withItem` is false (for the refusal of a bad template).
inline engine::GameObject* MakeTemplate(engine::GameObject* machine,
                                        game::ECollectableItemType kind, bool withItem = true) {
  engine::GameObject* go = engine::GameObject::Create("Template");
  go->transform()->SetParent(machine->transform(), false);
  go->transform()->SetLocalPosition({0, 2, 0});
  go->SetTag("CollectableItem");
  go->SetActive(false);
  if (withItem) go->AddComponent<game::CollectableItem>()->itemData.itemType = kind;
  return go;
}

// A good lying loose, as a carrier hands it over.
inline engine::GameObject* MakeGood(game::ECollectableItemType kind) {
  engine::GameObject* go = engine::GameObject::Create("Good");
  go->SetTag("CollectableItem");
  go->AddComponent<game::CollectableItem>()->itemData.itemType = kind;
  return go;
}

}  // namespace testing_support
