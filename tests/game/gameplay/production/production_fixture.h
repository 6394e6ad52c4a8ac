#pragma once
// Small factory floors built in code for the machine tests.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_setup.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/collecting_area.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "support/runtime_fixture.h"

namespace production_test {

class ProductionTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    game::RegisterGameComponents();
    engine::Scenes().CreateScene("Level");
    // The game manager looks its managers up when it wakes: they come first.
    goods = engine::GameObject::Create("Goods");
    goods->AddComponent<game::TemplateObjectManager>();
    managers = engine::GameObject::Create("Managers");
    producerManager = managers->AddComponent<game::ProducerManager>();
    managers->AddComponent<game::GameManager>();
  }

  // An area object (trigger box + CollectingArea) with a hidden "Full" indicator child.
  game::CollectingArea* MakeArea(engine::GameObject* machine, const std::string& name, const glm::vec3& local,
                                 const char* tag) {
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

  // An inactive good template of a kind, under `parent`.
  engine::GameObject* MakeTemplate(engine::GameObject* parent, game::ECollectableItemType kind, bool withItem = true) {
    engine::GameObject* go = engine::GameObject::Create("Template");
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({0, 2, 0});
    go->SetTag("CollectableItem");
    go->SetActive(false);
    if (withItem) go->AddComponent<game::CollectableItem>()->itemData.itemType = kind;
    return go;
  }

  // A good lying loose (as a carrier would hand it over).
  engine::GameObject* MakeGood(game::ECollectableItemType kind) {
    engine::GameObject* go = engine::GameObject::Create("Good");
    go->SetTag("CollectableItem");
    go->AddComponent<game::CollectableItem>()->itemData.itemType = kind;
    return go;
  }

  engine::GameObject* managers = nullptr;
  engine::GameObject* goods = nullptr;
  game::ProducerManager* producerManager = nullptr;
};

}  // namespace production_test
