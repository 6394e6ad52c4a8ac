// The per-frame cost of the UI: the layout pass and the pointer hit test, on a screen of
// panels the size of the game's (a few hundred widgets), and a whole frame with a press.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/pointer.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

engine::RectTransform* Child(engine::GameObject* parent, glm::vec2 size, glm::vec2 pos) {
  engine::GameObject* go = engine::GameObject::Create("w");
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

// `panels` panels of 10 buttons, each button an image with a label: 21 widgets a panel.
void BuildUi(int panels) {
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  engine::Screen::SetSize(1080, 1920);
  engine::Scenes().CreateScene("UI");
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::Canvas>();
  for (int p = 0; p < panels; ++p) {
    auto* panel = Child(root, {1000, 1800}, {0, 0});
    engine::GameObject* po = panel->gameObject();
    po->AddComponent<engine::Image>()->raycastTarget = false;
    for (int b = 0; b < 10; ++b) {
      auto* button = Child(po, {300, 120}, {0, -800.0f + 160.0f * static_cast<float>(b)});
      button->gameObject()->AddComponent<engine::Image>();
      button->gameObject()->AddComponent<engine::Button>();
      auto* label = Child(button->gameObject(), {280, 100}, {0, 0});
      label->gameObject()->AddComponent<engine::Text>()->raycastTarget = false;
    }
  }
  engine::UiSystem::Current().RefreshLayout();
}

void BM_UiLayoutPass(benchmark::State& state) {
  BuildUi(static_cast<int>(state.range(0)));
  auto& ui = engine::UiSystem::Current();
  for (auto _ : state) ui.RefreshLayout();
  state.counters["widgets"] = static_cast<double>(state.range(0) * 21);
}

void BM_UiHitTest(benchmark::State& state) {
  BuildUi(static_cast<int>(state.range(0)));
  auto& ui = engine::UiSystem::Current();
  // A point over no button: the test has to look at every raycast target.
  for (auto _ : state) benchmark::DoNotOptimize(ui.IsPointerOverUI({20, 20}));
  state.counters["widgets"] = static_cast<double>(state.range(0) * 21);
}

}  // namespace

BENCHMARK(BM_UiLayoutPass)->Arg(5)->Arg(20);
BENCHMARK(BM_UiHitTest)->Arg(5)->Arg(20);
BENCHMARK_MAIN();
