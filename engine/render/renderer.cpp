#include "engine/render/renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>
#include <optional>

#include "engine/graphics/primitive_mesh.h"
#include "engine/base/text_markup.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_api.h"
#include "engine/render/gl_program.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_map.h"
#include "engine/render/sprite_textures.h"
#include "engine/render/world_target.h"

namespace engine::render {
namespace {

constexpr const char* kMainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

constexpr float kUiTextRim = 0.7f;
// How strongly a hidden figure shows through what stands in front of it.
constexpr float kSilhouetteStrength = 0.55f;
// The texture unit the shadow map (or its lit stand-in) is bound to; text and UI use the first two.
constexpr GLint kShadowUnit = 2;

struct TextVertex {
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

// One layout serves widgets and glyphs, so both can share a draw call and keep their painting
// order. In params, x is the quad kind (0 plain, 1 sprite without an atlas, 2 textured), y the
// fill fraction, z the fill origin or text rim, and w is 1 for glyphs and 0 for quads.
struct UiVertex {
  glm::vec2 pos;
  glm::vec2 local;
  glm::vec4 color;
  glm::vec4 params;
  glm::vec2 size;
  glm::vec2 uv;
};

// One uploaded primitive: static vertices and indices plus a per-frame instance buffer.
struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
  GLsizei indexCount = 0;
};

// Records the attribute in the bound vertex array and ties it to the buffer bound to
// GL_ARRAY_BUFFER at this moment, so bind both first. A divisor of 0 steps per vertex, 1 per
// instance.
void Attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset, GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

// Builds the vertex array for one primitive. The mesh must have a normal for each position, since
// both are read with the same index.
GpuMesh Upload(const PrimitiveMesh& mesh) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  std::vector<glm::vec3> interleaved;
  interleaved.reserve(mesh.positions.size() * 2);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    interleaved.push_back(mesh.positions[i]);
    interleaved.push_back(mesh.normals[i]);
  }
  glGenBuffers(1, &g.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(glm::vec3)),
               interleaved.data(), GL_STATIC_DRAW);
  // Position and normal alternate, so a vertex is two vec3: a stride of 24 bytes with the normal
  // at byte 12.
  Attribute(0, 3, 2 * sizeof(glm::vec3), 0);
  Attribute(1, 3, 2 * sizeof(glm::vec3), sizeof(glm::vec3));
  glGenBuffers(1, &g.indices);
  // The vertex array remembers this binding, which is why it has to be made while g.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  glGenBuffers(1, &g.instances);
  // From here the attributes read from the instance buffer instead. It has no storage yet;
  // DrawBatch fills it before each draw.
  glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // A mat4 attribute takes one location per column: the model matrix fills locations 2 to 5, at
  // byte offsets 0, 16, 32 and 48 from its start, and the colour follows at 6.
  for (GLuint col = 0; col < 4; ++col)
    Attribute(2 + col, 4, stride, offsetof(MeshInstance, model) + col * sizeof(glm::vec4), 1);
  Attribute(6, 4, stride, offsetof(MeshInstance, color), 1);
  glBindVertexArray(0);
  return g;
}

// A vertex array over one streamed buffer.
struct Stream {
  GLuint vao = 0, buffer = 0;
};

// Replaces the buffer's whole storage, so the data may grow from frame to frame and draws already
// queued keep the old contents.
template <class V>
void Fill(const Stream& s, const std::vector<V>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(V)), data.data(),
               GL_STREAM_DRAW);
}

// One float attribute of a streamed vertex: its component count and byte offset.
struct StreamAttribute {
  GLint size;
  std::size_t offset;
};

// A vertex array over one streamed buffer of V, attributes numbered in the order given.
template <class V>
Stream MakeStream(std::initializer_list<StreamAttribute> attributes) {
  Stream s;
  glGenVertexArrays(1, &s.vao);
  glBindVertexArray(s.vao);
  glGenBuffers(1, &s.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(V));
  GLuint index = 0;
  // Locations follow list order from 0, so reordering a list means changing the shader inputs to
  // match.
  for (const StreamAttribute& a : attributes) Attribute(index++, a.size, stride, a.offset);
  glBindVertexArray(0);
  return s;
}

Stream MakeTextStream() {
  return MakeStream<TextVertex>({{3, offsetof(TextVertex, pos)},
                                 {2, offsetof(TextVertex, uv)},
                                 {4, offsetof(TextVertex, color)}});
}

Stream MakeUiStream() {
  return MakeStream<UiVertex>({{2, offsetof(UiVertex, pos)},
                               {2, offsetof(UiVertex, local)},
                               {4, offsetof(UiVertex, color)},
                               {4, offsetof(UiVertex, params)},
                               {2, offsetof(UiVertex, size)},
                               {2, offsetof(UiVertex, uv)}});
}

// Relies on anchors being numbered three to a row as left, centre, right: value 5 gives 5 % 3 = 2
// and so 1.0, value 4 gives 0.5.
float HorizontalAlign(TextAnchor a) {
  return 0.5f * static_cast<float>(static_cast<int>(a) % 3);
}

// Two triangles over the corners p0 (bottom left) .. p1 (top right) of a glyph quad placed by
// `place` (em units to output space).
template <class Place>
void AppendGlyph(std::vector<TextVertex>& out, const GlyphQuad& q, Place place) {
  // Corners run counter-clockwise from the bottom left, and the texture corners below follow the
  // same order so that they stay paired.
  const std::array<glm::vec2, 4> p{q.p0, {q.p1.x, q.p0.y}, q.p1, {q.p0.x, q.p1.y}};
  const std::array<glm::vec2, 4> uv{q.uv0, {q.uv1.x, q.uv0.y}, q.uv1, {q.uv0.x, q.uv1.y}};
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({place(p[i]), uv[i], q.color});
}

// Two triangles of a UI quad from screen corner p0 to p1, with local coordinates l0..l1 inside
// the widget and texture coordinates t0..t1 (t0 at p0).
void AppendUiRect(std::vector<UiVertex>& out, const UiItem& item, const glm::vec4& params,
                  glm::vec2 p0, glm::vec2 p1, glm::vec2 l0, glm::vec2 l1, glm::vec2 t0,
                  glm::vec2 t1) {
  // Drops empty and inverted pieces. In a sliced widget 10 wide with side borders of 8, the middle
  // column would run from 8 to 2 and is skipped here.
  if (p1.x <= p0.x || p1.y <= p0.y) return;
  const std::array<glm::vec2, 4> corner{glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}};
  // Each corner component is 0 or 1, so the mix picks a side per axis: corner (1, 0) yields (p1.x,
  // p0.y).
  for (int i : {0, 1, 2, 0, 2, 3}) {
    glm::vec2 c = corner[static_cast<std::size_t>(i)];
    out.push_back({glm::mix(p0, p1, c),
                   glm::mix(l0, l1, c),
                   item.color,
                   params,
                   {item.rect.width, item.rect.height},
                   glm::mix(t0, t1, c)});
  }
}

// Appends a widget's rectangle as one quad, or as nine when a textured sprite is sliced and has a
// border.
void AppendQuad(std::vector<UiVertex>& out, const UiItem& item) {
  const Rect& r = item.rect;
  bool radial = item.imageType == ImageType::Filled && item.fillMethod == FillMethod::Radial360;
  bool textured = !item.atlas.empty();
  float kind = textured ? 2.0f : item.sprite ? 1.0f : 0.0f;
  // Only radial fills hand their fraction to the shader; everything else sends 1.
  glm::vec4 params{kind, radial ? item.fill : 1.0f, static_cast<float>(item.fillOrigin), 0.0f};
  // Texture rows run down the picture: the quad's bottom edge samples the sprite's bottom.
  glm::vec2 t0{item.uv0.x, item.uv1.y}, t1{item.uv1.x, item.uv0.y};
  glm::vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
  const glm::vec4& b = item.border;
  bool sliced = textured && item.imageType == ImageType::Sliced && b != glm::vec4(0.0f);
  if (!sliced) {
    AppendUiRect(out, item, params, p0, p1, {0, 0}, {1, 1}, t0, t1);
    return;
  }
  // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
  const std::array<float, 4> xs{p0.x, p0.x + b.x, p1.x - b.z, p1.x};
  // The border holds left, bottom, right and top in x, y, z and w. A rect from y 10 to 50 with a
  // bottom border of 5 and a top border of 8 is cut at 10, 15, 42 and 50.
  const std::array<float, 4> ys{p0.y, p0.y + b.y, p1.y - b.w, p1.y};
  const glm::vec4& bu = item.borderUv;
  const std::array<float, 4> us{t0.x, t0.x + bu.x, t1.x - bu.z, t1.x};
  // The texture's v falls as screen y rises, hence the opposite signs: with uv0.y 0, uv1.y 1 and
  // borders of 0.25 the cuts are 1, 0.75, 0.25 and 0.
  const std::array<float, 4> vs{t0.y, t0.y - bu.y, t1.y + bu.w, t1.y};
  // Measured against the whole widget, so local coordinates run on unbroken from 0 to 1 across the
  // nine pieces.
  auto local = [&](float x, float y) {
    return glm::vec2((x - r.x) / r.width, (y - r.y) / r.height);
  };
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      AppendUiRect(out, item, params, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, local(xs[i], ys[j]),
                   local(xs[i + 1], ys[j + 1]), {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

}  // namespace

// A view's rectangle in a target `scale` times the framebuffer's size, in whole pixels.
Rect Scaled(const Rect& r, float scale) {
  if (scale >= 1.0f) return r;
  const float x0 = std::round(r.x * scale), y0 = std::round(r.y * scale);
  const float x1 = std::round((r.x + r.width) * scale), y1 = std::round((r.y + r.height) * scale);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

struct Renderer::Impl {
  GlProgram mesh, shadow, silhouette, text, ui;
  ShadowMap shadowMap;
  WorldTarget world;
  // The framebuffer the views draw into: the default one, or the world's offscreen target.
  GLuint viewTarget = 0;
  std::array<GpuMesh, kPrimitiveTypeCount> meshes{};
  Stream textStream, uiStream;
  std::unique_ptr<FontAtlas> font;
  SpriteTextures sprites;
  // Points at the owning Renderer's counter and is set in its constructor; the passes increment it
  // without a null test.
  int* drawCalls = nullptr;

  // Draws `view` inside `rect` of the bound target; its labels too unless `withLabels` is off.
  void DrawView(const ViewItem& view, const Rect& rect, const DirectionalLight& light,
                bool withLabels);
  // The views into a target of `scale` times the framebuffer, stretched over the screen, then
  // their labels at full size; false (nothing drawn) when the target cannot be made.
  bool DrawScaledWorld(const DrawList& list, glm::ivec2 framebuffer, float scale, bool covered);
  void DrawBatch(const MeshBatch& batch);
  void DrawShadowMap(const ViewItem& view);
  void DrawSilhouettes(const ViewItem& view);
  void DrawLabels(const ViewItem& view);
  void DrawUi(const std::vector<UiItem>& items, glm::ivec2 framebuffer);
  void DrawText(const std::vector<TextVertex>& vertices, const glm::mat4& matrix);
  void AppendUiText(std::vector<UiVertex>& out, const UiItem& item);
};

Result<std::unique_ptr<Renderer>> Renderer::Create() {
  auto impl = std::make_unique<Impl>();
  // Each program in turn; the first that fails names the stage.
  struct Program {
    GlProgram& into;
    const char* vertex;
    const char* fragment;
  };
  for (const Program& p : {Program{impl->mesh, shaders::kMeshVertex, shaders::kMeshFragment},
                           Program{impl->shadow, shaders::kShadowVertex, shaders::kShadowFragment},
                           Program{impl->silhouette, shaders::kSilhouetteVertex,
                                   shaders::kSilhouetteFragment},
                           Program{impl->text, shaders::kTextVertex, shaders::kTextFragment},
                           Program{impl->ui, shaders::kUiVertex, shaders::kUiFragment}}) {
    Result<GlProgram> made = GlProgram::Create(p.vertex, p.fragment);
    if (!made) return Fail("renderer shaders: " + made.error());
    p.into = std::move(made).value();
  }
  Result<std::unique_ptr<FontAtlas>> font = FontAtlas::Load(kMainFont, kChineseFont);
  if (!font) return Fail(font.error());
  impl->font = std::move(font).value();
  impl->shadowMap = MakeShadowMap();
  for (int i = 0; i < kPrimitiveTypeCount; ++i)
    impl->meshes[static_cast<std::size_t>(i)] =
        Upload(MakePrimitiveMesh(static_cast<PrimitiveType>(i)));
  impl->textStream = MakeTextStream();
  impl->uiStream = MakeUiStream();
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->drawCalls = &drawCalls_;
}

Renderer::~Renderer() {
  for (GpuMesh& m : impl_->meshes) {
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
    glDeleteBuffers(1, &m.instances);
    glDeleteVertexArrays(1, &m.vao);
  }
  for (Stream* s : {&impl_->textStream, &impl_->uiStream}) {
    glDeleteBuffers(1, &s->buffer);
    glDeleteVertexArrays(1, &s->vao);
  }
  ReleaseWorldTarget(impl_->world);
  ReleaseShadowMap(impl_->shadowMap);
  impl_->font->ReleaseGl();
  impl_->sprites.Release();
}

void Renderer::SetWorldScale(float scale) { worldScale_ = std::clamp(scale, 0.25f, 1.0f); }

void Renderer::Draw(const DrawList& list, glm::ivec2 framebuffer) {
  drawCalls_ = 0;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  // When the first view fills the screen and clears it, clearing the backdrop too would cost a
  // second pass over every pixel, which a software rasteriser feels.
  bool covered = false;
  if (!list.views.empty()) {
    const ViewItem& first = list.views.front();
    covered = first.clear == CameraClearFlags::SolidColor && first.pixelRect.x <= 0.0f &&
              first.pixelRect.y <= 0.0f &&
              first.pixelRect.width >= static_cast<float>(framebuffer.x) &&
              first.pixelRect.height >= static_cast<float>(framebuffer.y);
  }
  const bool scaled = worldScale_ < 1.0f && !list.views.empty() &&
                      impl_->DrawScaledWorld(list, framebuffer, worldScale_, covered);
  if (!scaled) {
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    if (!covered) {
      glClearColor(list.backdrop.r, list.backdrop.g, list.backdrop.b, list.backdrop.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const ViewItem& view : list.views)
      impl_->DrawView(view, view.pixelRect, list.light, true);
  }
  glDisable(GL_SCISSOR_TEST);
  impl_->DrawUi(list.ui, framebuffer);
}

bool Renderer::Impl::DrawScaledWorld(const DrawList& list, glm::ivec2 framebuffer, float scale,
                                     bool covered) {
  const glm::ivec2 size = glm::max(
      glm::ivec2(glm::round(glm::vec2(framebuffer) * scale)), glm::ivec2(1));
  if (!FitWorldTarget(world, size)) return false;
  viewTarget = world.framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, world.framebuffer);
  glViewport(0, 0, size.x, size.y);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClearColor(list.backdrop.r, list.backdrop.g, list.backdrop.b, list.backdrop.a);
  glClear(covered ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const ViewItem& view : list.views)
    DrawView(view, Scaled(view.pixelRect, scale), list.light, false);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, world.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, framebuffer.x, framebuffer.y,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  viewTarget = 0;
  // The labels are drawn over the stretched world at the screen's own resolution.
  for (const ViewItem& view : list.views) {
    const Rect& r = view.pixelRect;
    if (r.width <= 0.0f || r.height <= 0.0f || view.labels.empty()) continue;
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
               static_cast<GLsizei>(r.height));
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
              static_cast<GLsizei>(r.height));
    glEnable(GL_SCISSOR_TEST);
    DrawLabels(view);
  }
  glDepthMask(GL_TRUE);
  return true;
}

void Renderer::Impl::DrawView(const ViewItem& view, const Rect& r, const DirectionalLight& light,
                              bool withLabels) {
  auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
  auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
  if (w <= 0 || h <= 0) return;
  bool shadows = view.shadows && shadowMap.ready;
  if (shadows) DrawShadowMap(view);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (view.clear == CameraClearFlags::SolidColor) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else if (view.clear == CameraClearFlags::DepthOnly) {
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Meshes are wound counter-clockwise in world terms; the view's z flip mirrors them.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  mesh.Use();
  mesh.Set("uViewProj", view.projection * view.view);
  mesh.Set("uShadowViewProj", view.shadowViewProj);
  mesh.Set("uLightDir", light.direction);
  mesh.Set("uLightColor", light.color);
  mesh.Set("uAmbient", light.ambient);
  mesh.Set("uSky", light.sky);
  mesh.Set("uGround", light.ground);
  BindShadowLookup(shadowMap, shadows, kShadowUnit);
  mesh.Set("uShadowMap", kShadowUnit);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshBatch& batch : view.batches)
    if (!batch.transparent && !batch.silhouette) DrawBatch(batch);
  // What hides a figure is all in the depth buffer now, the figures themselves not yet.
  DrawSilhouettes(view);
  mesh.Use();
  for (const MeshBatch& batch : view.batches)
    if (batch.silhouette) DrawBatch(batch);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const MeshBatch& batch : view.batches)
    if (batch.transparent) DrawBatch(batch);
  glDisable(GL_CULL_FACE);
  if (withLabels) DrawLabels(view);
  glDepthMask(GL_TRUE);
}

// Replaces the primitive's instance buffer and draws it. DrawShadows reuses that buffer, so a view
// should hold at most one opaque batch per primitive, and transparent batches must wait until the
// shadows are done.
void Renderer::Impl::DrawBatch(const MeshBatch& batch) {
  if (batch.instances.empty()) return;
  const GpuMesh& g = meshes[static_cast<std::size_t>(batch.primitive)];
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.instances);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
               batch.instances.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instances.size()));
  ++*drawCalls;
}

void Renderer::Impl::DrawShadowMap(const ViewItem& view) {
  BeginShadowPass(shadowMap);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Back faces only (the sun's view is not mirrored, so front faces wind counter-clockwise):
  // half the texels to fill, and a lit face never compares against its own depth.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  // Pushed back along the slope so lit faces do not shadow themselves in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow.Use();
  shadow.Set("uShadowViewProj", view.shadowViewProj);
  // Flat shapes (floors, pads) lie on the floor and would only shade themselves.
  for (const MeshBatch& batch : view.batches)
    if (!batch.transparent && batch.primitive != PrimitiveType::Plane) DrawBatch(batch);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, viewTarget);
}

void Renderer::Impl::DrawSilhouettes(const ViewItem& view) {
  bool any = std::any_of(view.batches.begin(), view.batches.end(),
                         [](const MeshBatch& b) { return b.silhouette && !b.instances.empty(); });
  if (!any) return;
  silhouette.Use();
  silhouette.Set("uViewProj", view.projection * view.view);
  silhouette.Set("uStrength", kSilhouetteStrength);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_GREATER);
  // Each hidden pixel is tinted once, however many hidden shapes lie behind it.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  for (const MeshBatch& batch : view.batches)
    if (batch.silhouette) DrawBatch(batch);
  glDisable(GL_STENCIL_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Gathers the glyphs of all labels in world space, so the view's text goes out in one draw call.
void Renderer::Impl::DrawLabels(const ViewItem& view) {
  if (view.labels.empty()) return;
  std::vector<TextVertex> vertices;
  for (const LabelItem& label : view.labels) {
    glm::vec4 base = label.color;
    TextBlock block = font->Layout(ParseColorMarkup(label.text, {base.r, base.g, base.b, base.a}),
                                   HorizontalAlign(label.alignment));
    glm::vec2 size = block.size * label.lineHeight;
    // The default rect stands for the label's anchor point, which makes corner the bottom left of
    // the block relative to label.position.
    glm::vec2 corner = AlignInRect(Rect{}, size, label.alignment);
    glm::mat3 basis = glm::mat3_cast(label.rotation);
    // Turns a point in the label's plane into world space, rotating around the anchor.
    auto place = [&](glm::vec2 local) { return label.position + basis * glm::vec3(local, 0.0f); };
    float alpha = 1.0f;
    if (label.wholeOnScreen) {
      // Passes the four world-space corners of the block, so the fade is decided for the label as
      // a whole and not glyph by glyph.
      alpha = SideEdgeAlpha(view.projection * view.view,
                            {place(corner), place(corner + glm::vec2(size.x, 0.0f)),
                             place(corner + glm::vec2(0.0f, size.y)), place(corner + size)});
      if (alpha <= 0.0f) continue;
    }
    // Marks where this label's vertices begin, so the fade below leaves earlier labels alone.
    std::size_t first = vertices.size();
    for (const GlyphQuad& q : block.quads)
      AppendGlyph(vertices, q, [&](glm::vec2 em) { return place(corner + em * label.lineHeight); });
    for (std::size_t i = first; i < vertices.size(); ++i) vertices[i].color.a *= alpha;
  }
  // Counters are read over the goods stacked beneath them: no depth test, drawn last.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // The outline is set here, so the program must be in use before DrawText selects it again.
  text.Use();
  text.Set("uOutline", 1.0f);
  DrawText(vertices, view.projection * view.view);
  glEnable(GL_DEPTH_TEST);
}

// Draws glyph triangles with any matrix. Depth state is the caller's business; blending is set
// here.
void Renderer::Impl::DrawText(const std::vector<TextVertex>& vertices, const glm::mat4& matrix) {
  if (vertices.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  text.Use();
  text.Set("uMatrix", matrix);
  text.Set("uAtlas", 0);
  // Binding goes to the active unit, and uAtlas reads unit 0. Upload runs after layout, so it
  // includes the glyphs these vertices refer to.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font->Upload());
  glBindVertexArray(textStream.vao);
  Fill(textStream, vertices);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++*drawCalls;
}

// Lays text out in em units and scales it to pixels: a rect 200 wide with a 20 pixel font wraps at
// 10 em. A font size of 0 or less passes 0, which turns wrapping off.
void Renderer::Impl::AppendUiText(std::vector<UiVertex>& out, const UiItem& item) {
  glm::vec4 base = item.color;
  // Labels wrap to their rectangle's width, as screen texts do by default.
  float maxWidth = item.fontPixels > 0.0f ? item.rect.width / item.fontPixels : 0.0f;
  TextBlock block = font->Layout(ParseColorMarkup(item.text, {base.r, base.g, base.b, base.a}),
                                 HorizontalAlign(item.alignment), maxWidth);
  glm::vec2 corner = AlignInRect(item.rect, block.size * item.fontPixels, item.alignment);
  // Going through TextVertex lets screen text share AppendGlyph with the world labels; the z of 0
  // is dropped again below.
  std::vector<TextVertex> glyphs;
  for (const GlyphQuad& q : block.quads)
    AppendGlyph(glyphs, q,
                [&](glm::vec2 em) { return glm::vec3(corner + em * item.fontPixels, 0.0f); });
  // The last component marks a glyph, and local and size stay zero.
  const glm::vec4 glyphParams{0.0f, 1.0f, kUiTextRim, 1.0f};
  for (const TextVertex& v : glyphs)
    out.push_back({glm::vec2(v.pos), {}, v.color, glyphParams, {}, v.uv});
}

// Builds one vertex list for all widgets, then draws it in runs that each use a single sprite
// atlas.
void Renderer::Impl::DrawUi(const std::vector<UiItem>& items, glm::ivec2 framebuffer) {
  if (items.empty()) return;
  // Widgets keep their order; a new call starts only where a sprite from another atlas comes.
  struct Run {
    std::string atlas;
    std::size_t first = 0;
  };
  std::vector<UiVertex> vertices;
  // Starts with one run that has no atlas, so back() is valid from the first item; the first
  // textured quad gives it its atlas. Plain quads and text never split a run: plain, A, text, B, A
  // makes three runs, with the first two items and the text in the first.
  std::vector<Run> runs{{}};
  for (const UiItem& item : items) {
    if (item.kind == UiItemKind::Quad) {
      if (!item.atlas.empty() && item.atlas != runs.back().atlas) {
        if (runs.back().atlas.empty())
          runs.back().atlas = item.atlas;
        else
          runs.push_back({item.atlas, vertices.size()});
      }
      // Appended after any new run is opened, so the run's first index points at this quad.
      AppendQuad(vertices, item);
    } else {
      AppendUiText(vertices, item);
    }
  }
  if (vertices.empty()) return;
  // The views have set their own viewports; UI positions are in framebuffer pixels.
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Pixels count from the bottom left with y up: at 1280 by 720, (0, 0) maps to (-1, -1) and
  // (1280, 720) to (1, 1).
  glm::mat4 screen =
      glm::ortho(0.0f, static_cast<float>(framebuffer.x), 0.0f, static_cast<float>(framebuffer.y));
  ui.Use();
  ui.Set("uMatrix", screen);
  // Font on unit 0 and sprites on unit 1, so text and sprites can be drawn in the same call.
  ui.Set("uAtlas", 0);
  ui.Set("uSprites", 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font->Upload());  // after the layout added its glyphs
  glBindVertexArray(uiStream.vao);
  Fill(uiStream, vertices);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // A run ends where the next one begins, and the last at the end of the list.
    std::size_t end = i + 1 < runs.size() ? runs[i + 1].first : vertices.size();
    // A run can be empty, because a quad without area opens a run but adds no vertices.
    if (end <= runs[i].first) continue;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprites.Texture(runs[i].atlas));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runs[i].first),
                 static_cast<GLsizei>(end - runs[i].first));
    ++*drawCalls;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

// Returns four bytes per pixel with the bottom row first, the order WritePng expects. It reads the
// back buffer, so call it after Draw and before the buffers are swapped, when the contents become
// undefined.
std::vector<std::uint8_t> Renderer::ReadPixels(glm::ivec2 size) const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) *
                                 static_cast<std::size_t>(size.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

Status WritePng(const std::string& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
  if (size.x <= 0 || size.y <= 0 || rgba.size() < static_cast<std::size_t>(size.x) * size.y * 4)
    return Fail(path + ": no picture to write");
  const auto stride = static_cast<std::size_t>(size.x) * 4;
  // PNG rows run top-down.
  std::vector<std::uint8_t> flipped(rgba.size());
  for (std::size_t row = 0; row < static_cast<std::size_t>(size.y); ++row)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(
                                   (static_cast<std::size_t>(size.y) - 1 - row) * stride),
                stride, flipped.begin() + static_cast<std::ptrdiff_t>(row * stride));
  // The screen shows every pixel opaque whatever alpha blending left in the framebuffer;
  // a viewer would show that alpha as holes.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(stride)))
    return Fail(path + ": cannot write the PNG file");
  return Ok();
}

}  // namespace engine::render
