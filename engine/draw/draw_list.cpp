#include "engine/draw/draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "engine/core/find.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/draw/shadow_frame.h"
#include "engine/graphics/light.h"
#include "engine/graphics/sprite_atlas.h"
#include "engine/graphics/world_label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

glm::vec4 ToVec4(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}

struct SceneMesh {
  int layer;
  PrimitiveType primitive;
  bool silhouette;
  MeshInstance instance;
};

// The drawn spin: a turn about the world's up axis through the object's origin.
glm::mat4 Spun(const glm::mat4& model, const MeshRenderer& r) {
  const double turned = double(r.spinDegreesPerSecond) * (double(Time::time()) - r.spinSince);
  const float angle = glm::radians(static_cast<float>(std::fmod(turned, 360.0)));
  const glm::vec3 origin(model[3]);
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0.0f, 1.0f, 0.0f));
  return glm::translate(glm::mat4(1.0f), origin) * turn * glm::translate(glm::mat4(1.0f), -origin) *
         model;
}

std::vector<SceneMesh> CollectMeshes() {
  std::vector<SceneMesh> out;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    glm::mat4 model = r->transform()->localToWorldMatrix();
    if (r->spinDegreesPerSecond != 0.0f) model = Spun(model, *r);
    model = glm::scale(glm::translate(model, r->center), r->size);
    out.push_back(
        {r->gameObject()->layer(), r->primitive, r->silhouette, {model, ToVec4(r->color)}});
  }
  return out;
}

std::vector<MeshBatch> BatchFor(const Camera& camera, const std::vector<SceneMesh>& meshes) {
  // Key: plain opaque, silhouette, see-through, then primitive order, so the GL side draws in
  // list order. A see-through shape shows what is behind it already and needs no silhouette.
  std::map<std::pair<int, int>, MeshBatch> byKey;
  for (const SceneMesh& m : meshes) {
    if (!camera.Sees(m.layer)) continue;
    bool transparent = m.instance.color.a < 0.999f;
    bool silhouette = m.silhouette && !transparent;
    int group = transparent ? 2 : silhouette ? 1 : 0;
    MeshBatch& batch = byKey[{group, static_cast<int>(m.primitive)}];
    batch.primitive = m.primitive;
    batch.transparent = transparent;
    batch.silhouette = silhouette;
    batch.instances.push_back(m.instance);
  }
  std::vector<MeshBatch> out;
  glm::vec3 eye = camera.transform()->position();
  for (auto& [key, batch] : byKey) {
    if (batch.transparent) {
      // Far ones first, so nearer see-through shapes blend over them.
      auto distance = [&](const MeshInstance& i) {
        return glm::distance(eye, glm::vec3(i.model[3]));
      };
      std::stable_sort(
          batch.instances.begin(), batch.instances.end(),
          [&](const MeshInstance& a, const MeshInstance& b) { return distance(a) > distance(b); });
    } else if (batch.primitive == PrimitiveType::Plane) {
      // Flat shapes lie on the floor in layers (the ground, a hall's floor, its tiles, pads):
      // the highest first, so the depth test turns away the layers beneath before they are
      // shaded, which a software rasteriser pays for pixel by pixel. Layers at one height keep
      // the scene's order, so the picture is the same.
      std::stable_sort(
          batch.instances.begin(), batch.instances.end(),
          [](const MeshInstance& a, const MeshInstance& b) { return a.model[3].y > b.model[3].y; });
    }
    out.push_back(std::move(batch));
  }
  return out;
}

std::vector<LabelItem> LabelsFor(const Camera& camera) {
  std::vector<LabelItem> out;
  for (Text* t : FindObjectsOfType<Text>()) {
    if (!t->enabled() || t->text.empty() || t->canvas() != nullptr) continue;
    if (!camera.Sees(t->gameObject()->layer())) continue;
    const Transform* tf = t->transform();
    LabelItem item;
    item.position = tf->position();
    const WorldLabel* marker = t->GetComponent<WorldLabel>();
    bool face = marker && marker->enabled() && marker->faceCamera;
    item.rotation = face ? camera.transform()->rotation() : tf->rotation();
    item.lineHeight = static_cast<float>(t->fontSize) / 50.0f * std::abs(tf->lossyScale().y);
    item.text = t->text;
    item.color = ToVec4(t->color);
    if (marker && marker->enabled()) {
      if (marker->shown <= 0.0f) continue;  // faded out: colour markup would still show
      item.color.a *= std::min(marker->shown, 1.0f);
    }
    if (marker && marker->enabled() && marker->hiddenAbove > 0.0f) {
      float y = camera.WorldToViewportPoint(item.position).y;
      float shown = std::clamp((marker->hiddenAbove - y) / kLabelFadeBand, 0.0f, 1.0f);
      if (shown <= 0.0f) continue;  // under the top strip: colour markup would still show
      item.color.a *= shown;
    }
    item.alignment = t->alignment;
    item.wholeOnScreen = marker && marker->enabled() && marker->wholeOnScreen;
    out.push_back(std::move(item));
  }
  return out;
}

ViewItem MakeView(const Camera& camera, const std::vector<SceneMesh>& meshes,
                  const DirectionalLight& light) {
  ViewItem v;
  v.camera = &camera;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.pixelRect = camera.pixelRect();
  v.clear = camera.renderType == CameraRenderType::Overlay ? CameraClearFlags::DepthOnly
                                                           : camera.clearFlags;
  v.clearColor = ToVec4(camera.backgroundColor);
  v.batches = BatchFor(camera, meshes);
  v.labels = LabelsFor(camera);
  v.shadows = light.direction.y < -kShadowMinSunHeight &&
              std::any_of(v.batches.begin(), v.batches.end(),
                          [](const MeshBatch& b) { return !b.transparent; });
  if (v.shadows)
    v.shadowViewProj =
        ShadowViewProjection(v.view, v.projection, light.direction, kShadowMapTexels);
  return v;
}

DirectionalLight SceneLight() {
  DirectionalLight light;
  light.direction = glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f));
  for (Light* l : FindObjectsOfType<Light>()) {
    if (!l->enabled()) continue;
    light.direction = glm::normalize(l->transform()->forward());
    light.color = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    light.ambient = std::clamp(l->ambient, 0.0f, 1.0f);
    light.sky = glm::vec3(l->skyColor.r, l->skyColor.g, l->skyColor.b);
    light.ground = glm::vec3(l->groundColor.r, l->groundColor.g, l->groundColor.b);
    break;
  }
  return light;
}

// Horizontal and vertical fills are cut here; radial ones are left to the shader.
Rect CutFill(Rect r, const Image& image, float& fill) {
  fill = image.VisibleFill();
  if (image.type != ImageType::Filled || image.fillMethod == FillMethod::Radial360) return r;
  bool horizontal = image.fillMethod == FillMethod::Horizontal;
  // The references point into the by-value copy r, so one piece of code cuts either axis and the
  // result is what gets returned.
  float& extent = horizontal ? r.width : r.height;
  float& start = horizontal ? r.x : r.y;
  // Width 200 at fill 0.25 gives a cut of 150: the quad becomes 50 wide, and with origin 1 its x
  // also moves right by 150.
  float cut = extent * (1.0f - fill);
  if (image.fillOrigin == 1) start += cut;  // filling from the right / top
  extent -= cut;
  // The rectangle already carries the cut, so a fill below 1 would apply it a second time.
  fill = 1.0f;
  return r;
}

// Points the quad at its sprite in the atlas; leaves it a placeholder when either is missing.
void UseSprite(const Image& image, const RectTransform& rt, UiItem& item) {
  const SpriteAtlas* atlas =
      image.spriteAtlas.empty() ? nullptr : SpriteAtlas::Get(image.spriteAtlas);
  const Sprite* sprite = atlas ? atlas->Find(image.sprite) : nullptr;
  if (!sprite) return;
  item.atlas = sprite->atlas;
  item.uv0 = sprite->uv0;
  item.uv1 = sprite->uv1;
  if (image.type == ImageType::Sliced) {
    // Borders grow with the canvas's scale, as the widget itself does, and never overlap.
    glm::vec2 local = rt.size();
    // A sliced image is not cut by CutFill, so its height still shows the true scale: 50 local
    // units drawn 100 pixels high give 2. A zero height falls back to 1 to avoid dividing by zero.
    float scale = local.y > 0.0f ? item.rect.height / local.y : 1.0f;
    glm::vec4 b = sprite->border * scale;
    // Left and right borders of 30 each in a width of 40 are multiplied by 40 / 60, so they become
    // 20 each and just meet.
    float fitX = b.x + b.z > item.rect.width ? item.rect.width / (b.x + b.z) : 1.0f;
    float fitY = b.y + b.w > item.rect.height ? item.rect.height / (b.y + b.w) : 1.0f;
    item.border = {b.x * fitX, b.y * fitY, b.z * fitX, b.w * fitY};
    glm::vec2 px = glm::vec2(atlas->size());
    // Taken from the unscaled border, since it measures the picture and not the screen: 16 pixels
    // of a 256-pixel atlas are 0.0625.
    item.borderUv = sprite->border / glm::vec4(px.x, px.y, px.x, px.y);
  }
}

void AddWidget(Component* c, std::vector<UiItem>& out) {
  if (auto* image = dynamic_cast<Image*>(c)) {
    const RectTransform* rt = image->rectTransform();
    if (!rt) return;
    UiItem item;
    item.kind = UiItemKind::Quad;
    // The rectangle has to be set before UseSprite, which sizes the borders from it.
    item.rect = CutFill(rt->ScreenRect(), *image, item.fill);
    item.color = WidgetColor(*image);
    item.sprite = !image->sprite.empty();
    if (item.sprite) UseSprite(*image, *rt, item);
    item.imageType = image->type;
    item.fillMethod = image->fillMethod;
    item.fillOrigin = image->fillOrigin;
    // An image filled to zero along an axis has no width or height left and is dropped here, as is
    // a fully clear one.
    if (item.rect.width > 0.0f && item.rect.height > 0.0f && item.color.a > 0.0f)
      out.push_back(item);
  } else if (auto* text = dynamic_cast<Text*>(c)) {
    const RectTransform* rt = text->rectTransform();
    if (!rt || text->text.empty()) return;
    UiItem item;
    item.kind = UiItemKind::Text;
    item.rect = rt->ScreenRect();
    // The label grows with its rectangle's on-screen scale (canvas scaler, pop-in tweens).
    glm::vec2 local = rt->size();
    // Font size 20 in a rectangle 40 units high that is drawn 60 pixels high gives 20 * 1.5 = 30
    // pixels.
    float scale = local.y > 0.0f ? item.rect.height / local.y : 1.0f;
    item.fontPixels = static_cast<float>(text->fontSize) * scale;
    item.color = WidgetColor(*text);
    item.text = text->text;
    item.alignment = text->alignment;
    out.push_back(std::move(item));
  }
}

// A parent's widgets are added before its children's, so children draw on top. An inactive object
// hides its whole subtree, while a disabled component hides only itself.
void WalkUi(GameObject* go, std::vector<UiItem>& out) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components())
    if (c->enabled()) AddWidget(c.get(), out);
  for (const auto& child : go->children()) WalkUi(child.get(), out);
}

std::vector<UiItem> CollectUi() {
  std::vector<UiItem> out;
  UiSystem* ui = Runtime::Instance().FindService<UiSystem>();
  if (!ui) return out;
  std::vector<Canvas*> canvases = ui->CanvasesTopFirst();
  // The canvases come top first; walking them backwards puts the top one last, where it covers the
  // others.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) WalkUi((*it)->gameObject(), out);
  return out;
}

}  // namespace

// A mesh seen by two cameras counts twice, as it is drawn once per view.
std::size_t DrawList::InstanceCount() const {
  std::size_t n = 0;
  for (const ViewItem& v : views)
    for (const MeshBatch& b : v.batches) n += b.instances.size();
  return n;
}

float SideEdgeAlpha(const glm::mat4& clip, const std::vector<glm::vec3>& corners) {
  float inside = 1.0f;  // the least distance of a corner from a side edge, as a part of the width
  for (const glm::vec3& c : corners) {
    glm::vec4 p = clip * glm::vec4(c, 1.0f);
    if (p.w <= 1e-6f) return 0.0f;  // behind the camera
    // Maps clip x from -1..1 to 0..1 across the view. A corner at 0.97 is 0.03 from the right
    // edge, and one outside gives a negative distance that ends as 0.
    float x = 0.5f * (p.x / p.w + 1.0f);
    inside = std::min({inside, x, 1.0f - x});
  }
  return std::clamp(inside / kLabelFadeBand, 0.0f, 1.0f);
}

glm::vec4 WidgetColor(const Graphic& graphic) {
  glm::vec4 color = ToVec4(graphic.color);
  Selectable* s = SelectableFor(const_cast<Graphic*>(&graphic));
  if (!s) return color;
  // Only the selectable's target graphic (or, without one, the graphic on its own object)
  // shows its state, as a skin would tint it.
  const Graphic* target = s->targetGraphic.Get();
  bool tinted = target ? target == &graphic : graphic.gameObject() == s->gameObject();
  if (!tinted) return color;
  UiSystem* ui = Runtime::Instance().FindService<UiSystem>();
  // Tested before the pressed state, so a widget that stops being interactable while held shows as
  // disabled: darkened to 0.78 and with its alpha halved.
  if (!s->IsInteractable()) return {glm::vec3(color) * 0.78f, color.a * 0.5f};
  if (ui && ui->pressed() == s) return {glm::vec3(color) * 0.78f, color.a};
  return color;
}

DrawList BuildDrawList() {
  DrawList list;
  std::vector<SceneMesh> meshes = CollectMeshes();
  list.light = SceneLight();
  for (Camera* base : Camera::BaseCamerasInDrawOrder()) {
    list.views.push_back(MakeView(*base, meshes, list.light));
    for (const Ref<Camera>& ref : base->cameraStack) {
      Camera* overlay = ref.Get();
      if (overlay && overlay != base && overlay->isActiveAndEnabled())
        list.views.push_back(MakeView(*overlay, meshes, list.light));
    }
  }
  list.ui = CollectUi();
  return list;
}

}  // namespace engine
