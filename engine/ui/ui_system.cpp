#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

// Input-phase order: after the pointer (0) samples.
constexpr int kRoutingOrder = 10;
// Render-phase order: before any drawing system.
constexpr int kLayoutBeforeDrawOrder = -1000;

// Every active and enabled widget of type T in the active root canvases whose rectangle
// overlaps the screen, canvases topmost first.
template <class T>
std::vector<T*> WidgetsOnScreen(const std::vector<Canvas*>& canvases) {
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
  std::vector<T*> out;
  for (Canvas* c : canvases) {
    for (T* widget : c->gameObject()->GetComponentsInChildren<T>()) {
      const RectTransform* rt =
          widget->isActiveAndEnabled() ? widget->template GetComponent<RectTransform>() : nullptr;
      if (rt && rt->ScreenRect().Overlaps(screen)) out.push_back(widget);
    }
  }
  return out;
}

// `parentRect`: the rectangle of the parent object's RectTransform, null when it has none. A
// pass only moves local positions, never sizes, so each rectangle is worked out once for all
// its children. Nothing below a root canvas is one.
void LayoutBelow(GameObject* object, const Rect* parentRect) {
  if (!object->activeInHierarchy()) return;
  RectTransform* rt = object->GetComponent<RectTransform>();
  if (rt) rt->SyncToParent(parentRect, false);
  if (object->children().empty()) return;
  Rect own;
  if (rt) own = rt->RectIn(parentRect, false);
  for (auto& child : object->children()) LayoutBelow(child.get(), rt ? &own : nullptr);
}

// The pass from a root canvas's object down; `size`: the canvas's size() as just laid out.
void LayoutTree(GameObject* root, glm::vec2 size) {
  if (!root->activeInHierarchy()) return;
  RectTransform* rt = root->GetComponent<RectTransform>();
  if (rt) rt->SyncToParent(nullptr, true);  // a root canvas's anchor point is its origin
  if (root->children().empty()) return;
  Rect own;
  if (rt) own = rt->RootRect(size);
  for (auto& child : root->children()) LayoutBelow(child.get(), rt ? &own : nullptr);
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  runtime_.GetService<Pointer>();  // routing needs the pointer sampled before it
  systems_.push_back(runtime_.AddSystem(FramePhase::Input, kRoutingOrder, [this] {
    // The pre-render pass of the last frame left the layout current unless the screen changed.
    if (glm::ivec2(Screen::width(), Screen::height()) != laidOutScreen_) RefreshLayout();
    RoutePointer();
  }));
  systems_.push_back(
      runtime_.AddSystem(FramePhase::Render, kLayoutBeforeDrawOrder, [this] { RefreshLayout(); }));
}

UiSystem::~UiSystem() {
  // The registered callbacks capture this object, so they must not outlive it.
  for (auto id : systems_) runtime_.RemoveSystem(id);
}

UiSystem& UiSystem::Current() {
  return Runtime::Instance().GetService<UiSystem>();
}

void UiSystem::AddCanvas(Canvas* canvas) {
  // Removing first prevents duplicates and moves a canvas that is enabled again to the end, where
  // it counts as the latest.
  RemoveCanvas(canvas);
  canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesTopFirst() const {
  std::vector<Canvas*> out;
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    if (i >= canvases_.size()) continue;
    Canvas* c = canvases_[i].Get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return out;
}

void UiSystem::RefreshLayout() {
  laidOutScreen_ = {Screen::width(), Screen::height()};
  // Every canvas is laid out alone, so their order does not matter here: no list is made.
  for (std::size_t i = canvases_.size(); i-- > 0;) {
    if (i >= canvases_.size()) continue;
    Canvas* c = canvases_[i].Get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    const glm::vec2 size = c->ApplyRootLayout();
    LayoutTree(c->gameObject(), size);
  }
}

Graphic* UiSystem::Raycast(glm::vec2 screen) const {
  for (Canvas* c : CanvasesTopFirst()) {
    auto graphics = c->gameObject()->GetComponentsInChildren<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Graphic* g = *it;
      if (!g->IsRaycastable()) continue;
      const RectTransform* rt = g->rectTransform();
      if (rt && rt->ScreenRect().Contains(screen)) return g;
    }
  }
  return nullptr;
}

std::vector<Button*> UiSystem::ButtonsOnScreen() const {
  return WidgetsOnScreen<Button>(CanvasesTopFirst());
}

std::vector<Toggle*> UiSystem::TogglesOnScreen() const {
  return WidgetsOnScreen<Toggle>(CanvasesTopFirst());
}

bool UiSystem::TakesPressAt(const Selectable& widget, glm::vec2 screen) const {
  return widget.IsInteractable() && SelectableFor(Raycast(screen)) == &widget;
}

bool UiSystem::IsPointerOverUI() const {
  const Pointer* pointer = runtime_.FindService<Pointer>();
  return pointer && IsPointerOverUI(pointer->position());
}

Selectable* SelectableFor(Graphic* graphic) {
  // Disabled widgets are passed over in favour of an ancestor, but one that is merely not
  // interactable is still returned.
  for (GameObject* o = graphic ? graphic->gameObject() : nullptr; o; o = o->parent())
    for (Selectable* s : o->GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

void UiSystem::RoutePointer() {
  const Pointer& pointer = runtime_.GetService<Pointer>();
  PointerEventData data{pointer.position(), pressPosition_};
  if (pointer.began()) {
    pressPosition_ = data.pressPosition = pointer.position();
    Selectable* target = SelectableFor(Raycast(pointer.position()));
    // A non-interactable target therefore ends the search without becoming the pressed widget, and
    // nothing behind it gets the press.
    pressed_ = target && target->IsInteractable() ? target : nullptr;
    if (Selectable* s = pressed_.Get()) s->OnPointerDown(data);
  }
  // Read again through the reference, since OnPointerDown may have destroyed the widget. A press
  // and release in the same frame continues from here to the release steps.
  Selectable* s = pressed_.Get();
  if (!s) return;
  if (pointer.held() && !pointer.began() && s->IsInteractable()) s->OnDrag(data);
  if (!pointer.ended()) return;
  // Cleared before the callbacks, so pressed() is already null inside them. A widget that stopped
  // being interactable loses the press with neither an up nor a click.
  pressed_ = nullptr;
  if (!s->IsInteractable()) return;
  s->OnPointerUp(data);
  Ref<Selectable> alive(s);  // OnPointerUp may destroy it
  if (alive && SelectableFor(Raycast(pointer.position())) == s) s->OnPointerClick(data);
}

}  // namespace engine
