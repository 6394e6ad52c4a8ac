#pragma once
// Builds small UI trees in code for the UI tests.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

// A root canvas scaled from a 1080x1920 reference, matching the width.
inline engine::Canvas* MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<engine::RectTransform>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->matchWidthOrHeight = 0.0f;
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

// A child rectangle with its anchors at `anchor`, pivot `pivot`, size and anchored position.
inline engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name,
                                       glm::vec2 size, glm::vec2 anchored = {0, 0},
                                       glm::vec2 anchor = {0.5f, 0.5f},
                                       glm::vec2 pivot = {0.5f, 0.5f}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(anchored);
  return rt;
}

// Adds a component to the object of `rt`.
template <class T>
T* Add(engine::RectTransform* rt) {
  return rt->gameObject()->AddComponent<T>();
}

}  // namespace ui_test
