#pragma once
// The machine tests' scene: a level with the goods' template manager, the producer manager and
// the game manager. The machines themselves are built from support/machine_parts.h.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "support/machine_parts.h"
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

  engine::GameObject* managers = nullptr;
  engine::GameObject* goods = nullptr;
  game::ProducerManager* producerManager = nullptr;
};

}  // namespace production_test
