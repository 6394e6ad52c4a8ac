#pragma once
// Sprite atlases: one picture holding many sprites, shipped as the resources
// "Sprites/NAME.json" (the sprites' rectangles) and "Sprites/NAME.png" (the picture, which the
// renderer decodes and uploads; this side never touches pixels).
//
// The description: {"image": "NAME.png", "size": [w, h], "sprites": {"coin": {"rect": [x, y,
// w, h], "border": [left, bottom, right, top]}}} with rectangles in image pixels counted from the
// top row, as the picture is stored; border (optional) marks the corners a sliced image keeps
// unstretched.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/result.h"
#include "engine/base/rect.h"

namespace engine {

struct Sprite {
  std::string atlas;  // the atlas's resource name
  std::string name;
  Rect rect;               // image pixels, y from the top row
  glm::vec4 border{0.0f};  // left, bottom, right, top in pixels
  glm::vec2 uv0{0.0f};     // texture coordinates of the top-left corner (v down the picture)
  glm::vec2 uv1{1.0f};     // and of the bottom-right one
};

class SpriteAtlas {
 public:
  // The atlas NAME, read from the resources on first use and kept for the run; null after one
  // error line naming the file and the fault when it is missing or malformed (later asks answer
  // null without a line). One file read the first time, O(log atlases) after.
  static const SpriteAtlas* Get(std::string_view name);
  // Reads a description, or fails with the reason; `file` names it in the error. O(sprites).
  static Result<std::unique_ptr<SpriteAtlas>> Parse(std::string_view name, std::string_view file,
                                                    std::string_view json);
  // Forgets every loaded atlas (tests, a changed resources root). O(atlases).
  static void ClearCache();

  // The sprite named `sprite`, or null. O(log sprites).
  const Sprite* Find(std::string_view sprite) const;
  const std::string& name() const { return name_; }
  // The resources path of the picture ("Sprites/UI.png").
  const std::string& imagePath() const { return imagePath_; }
  glm::ivec2 size() const { return size_; }
  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }

 private:
  std::string name_;
  std::string imagePath_;
  glm::ivec2 size_{0};
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
