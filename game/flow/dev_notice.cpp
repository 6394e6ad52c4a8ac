/*
 * Shows one line of text in a strip over the game and reports that line to other code.
 * ShowDevNotice stores the line in a per-runtime slot, builds the canvas the first time there is
 * something to show, and afterwards only changes its text and visibility. DevNotice and
 * AppendDevNoticeState read the stored line, not the label, so they work without a canvas.
 */
#include "game/flow/dev_notice.h"

#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr int kOverEverything = 1000;  // sorting order above every panel of the game

// The notice of this run: kept with the runtime, so a new run starts without one.
struct NoticeSlot : engine::Service {
  explicit NoticeSlot(engine::Runtime&) {}
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Text> text;
  std::string line;
};

NoticeSlot& Slot() {
  return engine::Runtime::Instance().GetService<NoticeSlot>();
}

engine::RectTransform* Stretch(engine::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  // With no extra size and no offset, the rectangle is exactly the area between its anchors, given
  // as fractions of the parent.
  rect->sizeDelta = {0.0f, 0.0f};
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// The canvas: a dark strip across the top with the line in it, never hit by the pointer.
void MakeCanvas(NoticeSlot& slot) {
  engine::GameObject* root = engine::GameObject::Create("DevNotice");
  Stretch(root, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 1920.0f};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<engine::Canvas>()->sortingOrder = kOverEverything;
  engine::GameObject* strip = engine::GameObject::Create("Strip");
  strip->transform()->SetParent(root->transform(), false);
  // Covers the top 7 percent of the canvas, about 134 of 1920 units at the reference resolution.
  Stretch(strip, {0.0f, 0.93f}, {1.0f, 1.0f});
  auto* shade = strip->AddComponent<engine::Image>();
  shade->color = {0.35f, 0.0f, 0.0f, 0.85f};
  shade->raycastTarget = false;
  engine::GameObject* label = engine::GameObject::Create("Line");
  label->transform()->SetParent(strip->transform(), false);
  Stretch(label, {0.02f, 0.0f}, {0.98f, 1.0f});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 30;
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  engine::DontDestroyOnLoad(root);
  slot.canvas = root;
  slot.text = text;
}

}  // namespace

void ShowDevNotice(const std::string& line) {
  NoticeSlot& slot = Slot();
  // Stored before the early return, so an empty line also clears what DevNotice reports.
  slot.line = line;
  if (!slot.canvas) {
    if (line.empty()) return;
    MakeCanvas(slot);
  }
  if (engine::Text* text = slot.text.Get()) text->text = line;
  // An empty line hides the canvas but keeps it for the next notice.
  slot.canvas->SetActive(!line.empty());
}

std::string DevNotice() {
  return Slot().line;
}

void AppendDevNoticeState(nlohmann::ordered_json& line) {
  const std::string& notice = Slot().line;
  // The key is left out when there is no notice, so a reader must treat its absence as none.
  if (!notice.empty()) line["devNotice"] = notice;
}

}  // namespace game
