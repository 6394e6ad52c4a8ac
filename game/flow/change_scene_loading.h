#pragma once
// The loading screen of the loading scene: owns the progress slider and a small state machine
// that the scene changer drives (StartIn ... Stay while loading, StartOut ... OutFinish once the
// slider is full).
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/enum_traits.h"
#include "engine/core/component.h"
#include "engine/ui/slider.h"

namespace game {

class ChangeSceneLoading : public engine::Component {
 public:
  enum class ELoadingSceneState : std::int32_t {
    None = 0,
    StartIn = 1,
    In = 2,
    InFinish = 3,
    Stay = 4,
    StartOut = 5,
    Outing = 6,
    OutFinish = 7,
  };

  engine::Ref<engine::Slider> m_loadSlider;
  ELoadingSceneState m_loadingSceneState = ELoadingSceneState::None;

  // Starts the way in (state StartIn). O(1).
  void StartIn() { m_loadingSceneState = ELoadingSceneState::StartIn; }
  // Starts the way out (state StartOut). O(1).
  void StartOut() { m_loadingSceneState = ELoadingSceneState::StartOut; }
  // Sets the slider's value (nothing without a slider). O(slider listeners).
  void SetSliderValue(float v);

  // The slider starts empty.
  void Awake() override { SetSliderValue(0.0f); }
  // StartIn -> InFinish -> Stay, one step a frame; StartOut -> OutFinish once the slider is
  // full (or missing). O(1).
  void Update() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("m_loadSlider", &ChangeSceneLoading::m_loadSlider)
        .Field("m_loadingSceneState", &ChangeSceneLoading::m_loadingSceneState);
  }
};

}  // namespace game

template <>
struct engine::EnumTraits<game::ChangeSceneLoading::ELoadingSceneState> {
  using E = game::ChangeSceneLoading::ELoadingSceneState;
  static constexpr std::array<std::pair<std::string_view, E>, 8> entries{{
      {"None", E::None},
      {"StartIn", E::StartIn},
      {"In", E::In},
      {"InFinish", E::InFinish},
      {"Stay", E::Stay},
      {"StartOut", E::StartOut},
      {"Outing", E::Outing},
      {"OutFinish", E::OutFinish},
  }};
};
