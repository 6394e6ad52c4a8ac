/*
 * Builds the notice overlay in code and keeps it in step with the current notice. Create makes a
 * root canvas holding a strip, with the text label inside it; Update polls the notice version and,
 * on a change, rewrites the label and shows or hides the strip. The component sits on the root,
 * not on the strip, so it keeps polling while the strip is hidden.
 */
#include "game/ui/ui_notice.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/game_notice.h"

namespace game {
namespace {

constexpr const char* kObjectName = "GameNotice";
// Above every panel of the UI scene and the loading screen.
constexpr int kSortingOrder = 1000;

// Makes a child as wide as its parent, hung from the parent's top edge. The label is made inside
// the strip with the same height of 56, so it covers the strip exactly.
engine::RectTransform* StretchedChild(engine::GameObject* parent, const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->pivot = {0.5f, 1.0f};
  rect->sizeDelta = {0.0f, 56.0f};  // a strip above the gold counter
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

}  // namespace

void UINotice::Create() {
  // The overlay outlives scene loads, so a repeated call must find it and leave it alone.
  if (engine::FindObjectOfType<UINotice>()) return;
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  root->AddComponent<engine::RectTransform>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->matchWidthOrHeight = 0.0f;
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;

  engine::RectTransform* strip = StretchedChild(root, "Bar");
  auto* bar = strip->gameObject()->AddComponent<engine::Image>();
  bar->color = {0.1f, 0.05f, 0.05f, 0.85f};
  bar->raycastTarget = false;  // the line never takes a press meant for the game
  auto* label = StretchedChild(strip->gameObject(), "Line")->gameObject()->AddComponent<engine::Text>();
  label->fontSize = 26;  // a long line still fits the width of a phone held upright
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = {1.0f, 0.85f, 0.4f, 1.0f};
  label->raycastTarget = false;

  auto* notice = root->AddComponent<UINotice>();
  notice->m_bar = bar;
  notice->m_label = label;
  strip->gameObject()->SetActive(false);
  engine::DontDestroyOnLoad(root);
}

void UINotice::AppendState(nlohmann::ordered_json& line) {
  const std::string current = BV::GameNotice::Current();
  // A default-made JSON value is null, so no notice is reported as null, not as an empty string.
  line["notice"] = current.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(current);
}

void UINotice::Update() {
  const std::uint64_t version = BV::GameNotice::Version();
  // shownVersion_ starts with all bits set, so the first Update redraws and picks up a notice
  // posted before the overlay existed.
  if (version == shownVersion_) return;
  shownVersion_ = version;
  const std::string current = BV::GameNotice::Current();
  if (engine::Text* label = m_label.Get()) label->text = current;
  if (engine::Image* bar = m_bar.Get()) bar->gameObject()->SetActive(!current.empty());
}

}  // namespace game
