#pragma once
// The start-up component of the first scene: adopts the application object, fixes the frame
// rate, starts the services and loads the saved level.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class SetupGame : public engine::Component {
 public:
  // The application object that must exist in the start-up scene.
  static constexpr const char* m_gameObjName = "_AppObject";

  // The start-up step (see the class comment); without the application object it logs one
  // error and starts nothing. Runs once per scene load; main thread.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  // The application object found by the start-up step (null before it, or without one).
  static engine::GameObject* AppObject();

  template <class F>
  static void Describe(F&) {}
};

}  // namespace game
