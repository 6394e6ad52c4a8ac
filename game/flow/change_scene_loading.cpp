/*
 * Advances the loading screen by at most one state per Update, so InFinish lasts until the
 * following Update.
 */
#include "game/flow/change_scene_loading.h"

namespace game {

void ChangeSceneLoading::SetSliderValue(float v) {
  if (engine::Slider* slider = m_loadSlider.Get()) slider->SetValue(v);
}

void ChangeSceneLoading::Update() {
  switch (m_loadingSceneState) {
    case ELoadingSceneState::StartIn:
      m_loadingSceneState = ELoadingSceneState::InFinish;
      break;
    case ELoadingSceneState::InFinish:
      m_loadingSceneState = ELoadingSceneState::Stay;
      break;
    case ELoadingSceneState::StartOut: {
      const engine::Slider* slider = m_loadSlider.Get();
      if (!slider || slider->value() >= 1.0f) m_loadingSceneState = ELoadingSceneState::OutFinish;
      break;
    }
    // None, In, Stay, Outing and OutFinish hold until something else sets the state.
    default:
      break;
  }
}

}  // namespace game
