#pragma once
// Glyphs for labels: signed-distance images rasterised on demand from the UI font (Latin) and a
// fallback font (Chinese), packed into one texture. Distance images scale cleanly, so one bake
// size serves 12-pixel buttons and metre-high world labels alike.
//
// Text is laid out in "em" units: 1 is one line of text (the bake pixel height). Callers scale
// the result to their pixel or world size.
#include "engine/render/gl_api.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/result.h"
#include "engine/base/text_markup.h"

namespace engine::render {

struct GlyphQuad {
  glm::vec2 p0, p1;    // em units, relative to the block's bottom-left, y up
  glm::vec2 uv0, uv1;  // texture coordinates of the same corners
  glm::vec4 color;
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  glm::vec2 size{0.0f};  // em units
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 2048;
  static constexpr float kBakePixels = 40.0f;

  // Loads the font files (the first must load; the fallback may be missing). Fails with an
  // error line naming the file when the main font cannot be read.
  static Result<std::unique_ptr<FontAtlas>> Load(const std::string& mainFont,
                                                 const std::string& fallbackFont);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Lays out coloured runs: lines split at '\n' and, with a positive `maxWidth` (em), wrapped
  // at spaces (or before Chinese characters) to stay within it; each line placed by `hAlign`
  // (0 left, 0.5 centre, 1 right) inside the block. Rasterises glyphs not seen before.
  // O(characters).
  TextBlock Layout(const std::vector<TextRun>& runs, float hAlign, float maxWidth = 0.0f);

  // Creates or refreshes the GL texture with glyphs added since the last call. Needs a
  // current context; O(atlas rows touched).
  GLuint Upload();
  // Drops the GL texture (before the context goes away).
  void ReleaseGl();

  // Glyphs rasterised so far.
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Font;
  struct Glyph {
    bool drawn = false;
    glm::vec2 offset{0.0f}, size{0.0f};  // em, from the pen position on the baseline
    glm::vec2 uv0{0.0f}, uv1{0.0f};
    float advance = 0.0f;  // em
  };

  FontAtlas() = default;
  const Glyph& GetGlyph(char32_t codepoint);
  Glyph Rasterise(char32_t codepoint);
  bool Reserve(int w, int h, int& x, int& y);

  std::vector<std::unique_ptr<Font>> fonts_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  float ascent_ = 0.8f;  // em
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  int dirtyMin_ = 0, dirtyMax_ = 0;  // rows to upload
  GLuint texture_ = 0;
};

}  // namespace engine::render
