/*
 * Loads sprite atlas descriptions from JSON resources and keeps them by name for the whole
 * process. Get looks in the shared cache first; on a miss it reads the text, has Parse check it
 * and build the atlas, and stores the outcome, failures included. Parse stops at the first fault
 * and returns its reason, so an atlas is complete or not there at all. Find then serves sprites
 * out of the finished atlas.
 */
#include "engine/graphics/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Built on first use. The transparent std::less<> lets Get search with a string_view without
// making a string.
std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> cache;
  return cache;
}

// Four whole numbers from `value`, or false.
bool ReadFour(const nlohmann::json& value, glm::vec4& out) {
  if (!value.is_array() || value.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    // Negative numbers and numbers written with a fraction, even 3.0, are refused. `out` may be
    // partly filled by then, so callers use it only on success.
    if (!value[i].is_number_integer() || value[i].get<long long>() < 0) return false;
    out[static_cast<glm::length_t>(i)] = static_cast<float>(value[i].get<long long>());
  }
  return true;
}

}  // namespace

Result<std::unique_ptr<SpriteAtlas>> SpriteAtlas::Parse(std::string_view name,
                                                        std::string_view file,
                                                        std::string_view json) {
  auto fail = [&](const std::string& why) { return Fail(std::string(file) + ": " + why); };
  // With exceptions turned off, bad syntax gives a discarded value, which the next line tests.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  const auto image = doc.find("image");
  if (image == doc.end() || !image->is_string() || image->get<std::string>().empty())
    return fail("field \"image\": expected the picture's file name");
  const std::string picture = image->get<std::string>();
  // The name is appended to "Sprites/" below, so it must stay a plain file name.
  if (picture.find('/') != std::string::npos || picture.find("..") != std::string::npos)
    return fail("field \"image\": a file name beside the description, without folders");
  glm::vec4 sizeBox;
  const auto size = doc.find("size");
  // The length is checked before the elements are read. Two zeros pad the pair so ReadFour can
  // check it: [64, 32] becomes [64, 32, 0, 0].
  if (size == doc.end() || !size->is_array() || size->size() != 2 ||
      !ReadFour(nlohmann::json::array({(*size)[0], (*size)[1], 0, 0}), sizeBox) || sizeBox.x <= 0 ||
      sizeBox.y <= 0)
    return fail("field \"size\": expected [width, height] in pixels");
  const auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object())
    return fail("field \"sprites\": expected an object of named sprites");
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->name_ = std::string(name);
  atlas->imagePath_ = "Sprites/" + picture;
  atlas->size_ = {static_cast<int>(sizeBox.x), static_cast<int>(sizeBox.y)};
  for (const auto& [key, entry] : sprites->items()) {
    const std::string where = "sprite \"" + key + "\": ";
    glm::vec4 r;
    if (!entry.is_object() || !entry.contains("rect") || !ReadFour(entry["rect"], r))
      return fail(where + "field \"rect\": expected [x, y, width, height] in pixels");
    // Touching the edge is allowed: in a picture 64 wide, x 48 with width 16 fits, width 17 does
    // not.
    if (r.z <= 0 || r.w <= 0 || r.x + r.z > sizeBox.x || r.y + r.w > sizeBox.y)
      return fail(where + "field \"rect\": outside the " + std::to_string(atlas->size_.x) + "x" +
                  std::to_string(atlas->size_.y) + " picture");
    Sprite s;
    s.atlas = atlas->name_;
    s.name = key;
    s.rect = {r.x, r.y, r.z, r.w};
    // Without a border the sprite keeps its default of zeros. Opposite borders may meet but not
    // overlap: left 8 and right 8 fit a width of 16.
    if (entry.contains("border")) {
      if (!ReadFour(entry["border"], s.border) || s.border.x + s.border.z > r.z ||
          s.border.y + s.border.w > r.w)
        return fail(where +
                    "field \"border\": expected [left, bottom, right, top] inside the rect");
    }
    // Pixels become fractions of the picture: x 16 and width 16 of 64 give u from 0.25 to 0.5. No
    // flip is needed, as v also runs down from the top row.
    s.uv0 = {r.x / sizeBox.x, r.y / sizeBox.y};
    s.uv1 = {(r.x + r.z) / sizeBox.x, (r.y + r.w) / sizeBox.y};
    atlas->sprites_.emplace(key, std::move(s));
  }
  return atlas;
}

const SpriteAtlas* SpriteAtlas::Get(std::string_view name) {
  auto& cache = Cache();
  // A hit may hold null, the mark of an earlier failure.
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  const std::string path = "Sprites/" + std::string(name) + ".json";
  // An empty name or one with a slash skips the read and ends in the same error as a missing
  // resource.
  std::optional<std::string> text = name.empty() || name.find('/') != std::string_view::npos
                                        ? std::nullopt
                                        : Resources::LoadText(path);
  Result<std::unique_ptr<SpriteAtlas>> atlas =
      text ? Parse(name, (Resources::Root() / path).string(), *text)
           : Fail("sprite atlas \"" + std::string(name) + "\": no resource " + path);
  // A missing atlas is remembered too, so a widget drawn every frame reports it once.
  if (!atlas) Debug::LogError(atlas.error());
  return cache.emplace(std::string(name), std::move(atlas).ValueOr(nullptr)).first->second.get();
}

void SpriteAtlas::ClearCache() {
  // Pointers handed out by Get, and sprites found through them, dangle after this. Remembered
  // failures go too, so the next Get reads the file again.
  Cache().clear();
}

const Sprite* SpriteAtlas::Find(std::string_view sprite) const {
  auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
