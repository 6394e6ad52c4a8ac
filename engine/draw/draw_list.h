#pragma once
// The draw list: everything one frame shows, read from the live scenes into plain values, so the
// GL renderer only uploads and draws, and the decisions (which camera sees what, batching, label
// placement, UI order and looks) are testable without a window.
//
// - Views: the base cameras in drawing order, each followed by the overlay cameras of its stack.
//   A view holds the mesh instances its culling mask lets through, batched by primitive
//   (opaque, silhouette and see-through batches apart, so silhouettes can be drawn where they are
//   hidden and see-through ones last), the frame of the sun's shadow map, and the world labels.
// - World labels: Text components that are not under a canvas. They face the camera: their
//   plane takes the camera's rotation, so every label reads the same way the camera looks.
//   A line is fontSize / 50 world units high, times the object's world y scale: a label of size
//   40 is 0.8 units, about as tall on the phone as a 40-pixel screen label from the usual camera.
// - UI: the widgets of active root canvases, bottom canvas first and depth-first inside one,
//   as screen-pixel quads and texts; they are drawn over every view.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/base/rect.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

struct MeshInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

struct MeshBatch {
  PrimitiveType primitive = PrimitiveType::Box;
  bool transparent = false;
  bool silhouette = false;  // opaque shapes shown through what hides them
  std::vector<MeshInstance> instances;
};

struct LabelItem {
  glm::vec3 position{0.0f};                    // world anchor (the label's centre)
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // label plane: x right, y up, facing along +z
  float lineHeight = 1.0f;                     // world units
  std::string text;                            // may hold colour markup
  glm::vec4 color{1.0f};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wholeOnScreen = false;  // fades out near the view's side edges (SideEdgeAlpha)
};

struct DirectionalLight {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels, normalised
  glm::vec3 color{1.0f};                   // colour times intensity
  float ambient = 0.4f;
  glm::vec3 sky{0.87f, 0.92f, 1.0f};     // ambient from above
  glm::vec3 ground{0.78f, 0.72f, 0.64f};  // ambient from below
};

struct ViewItem {
  const Camera* camera = nullptr;  // valid for the frame the list was built in only
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Rect pixelRect;
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  glm::vec4 clearColor{0.0f};
  // Opaque batches first, then the opaque silhouette ones, then the see-through ones.
  std::vector<MeshBatch> batches;
  bool shadows = false;              // the sun casts shadows in this view
  glm::mat4 shadowViewProj{1.0f};    // the sun's shadow map for this view (shadow_frame.h)
  std::vector<LabelItem> labels;
};

enum class UiItemKind : std::uint8_t { Quad, Text };

struct UiItem {
  UiItemKind kind = UiItemKind::Quad;
  Rect rect;  // screen pixels, origin bottom left
  glm::vec4 color{1.0f};
  // Quads: an image naming a sprite its atlas holds is drawn from the atlas picture (atlas set,
  // uv0 the sprite's top-left corner, uv1 its bottom-right); one naming a sprite that cannot be
  // found is drawn as a rounded placeholder (sprite set, atlas empty). A sliced image keeps
  // `border` screen pixels of the sprite's edges (left, bottom, right, top) unstretched.
  bool sprite = false;
  std::string atlas;
  glm::vec2 uv0{0.0f};
  glm::vec2 uv1{1.0f};
  glm::vec4 border{0.0f};
  glm::vec4 borderUv{0.0f};  // the same borders in texture coordinates
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fill = 1.0f;
  // Texts.
  std::string text;
  float fontPixels = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

struct DrawList {
  std::vector<ViewItem> views;
  DirectionalLight light;
  std::vector<UiItem> ui;
  glm::vec4 backdrop{0.0f, 0.0f, 0.0f, 1.0f};  // screen outside every viewport

  // Instances in every view. O(batches).
  std::size_t InstanceCount() const;
};

// Reads the live scenes into a draw list. O(objects). Call between frames or in the render
// phase, not while objects are being destroyed.
DrawList BuildDrawList();

// How much of a world label a wholeOnScreen label keeps showing, given where the corners of its
// laid-out text land in clip space (`clip`: projection * view): 1 while they are all at least
// kLabelFadeBand of the view's width inside the left and right edges, 0 once one touches an
// edge, in between linearly. O(corners).
float SideEdgeAlpha(const glm::mat4& clip, const std::vector<glm::vec3>& corners);

// The colour a widget's graphic is drawn in: darker while its selectable is pressed, faded
// while it is not interactable. O(depth).
glm::vec4 WidgetColor(const Graphic& graphic);

}  // namespace engine
