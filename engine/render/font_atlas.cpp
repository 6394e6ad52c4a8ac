/*
 * Turns text runs into positioned quads over one distance-field image that fills up as new
 * characters turn up. Load prepares the fonts and the pixel buffer; Layout then asks GetGlyph for
 * its characters, and a first request goes on to Rasterise, which claims room through Reserve and
 * widens the dirty row range. Upload sends those rows to the texture, so it has to run after
 * Layout and before the quads are drawn. The pixels stay in memory, which lets a texture dropped
 * by ReleaseGl be rebuilt in full.
 */
#include "engine/render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl_texture.h"
#include "engine/system/files.h"

namespace engine::render {
namespace {

constexpr int kPadding = 5;  // distance field reach, pixels
constexpr unsigned char kOnEdge = 128;
// Values fall by 128 / 5 = 25.6 per pixel away from the outline, so they go from 128 on the edge
// to 0 exactly where the padding ends.
constexpr float kDistanceScale = 128.0f / kPadding;

std::optional<std::vector<unsigned char>> ReadFile(const std::string& path) {
  Result<std::string> bytes = Files::Read(path);
  if (!bytes) return std::nullopt;
  return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

}  // namespace

// stbtt_fontinfo keeps a pointer into `data` instead of a copy, so the bytes must stay put and
// live as long as `info` is used.
struct FontAtlas::Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;  // font units to bake pixels
};

Result<std::unique_ptr<FontAtlas>> FontAtlas::Load(const std::string& mainFont,
                                                   const std::string& fallbackFont) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  for (const std::string& path : {mainFont, fallbackFont}) {
    if (path.empty()) continue;
    auto data = ReadFile(path);
    auto font = std::make_unique<Font>();
    bool ok = data.has_value();
    if (ok) {
      font->data = std::move(*data);
      int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
      ok = offset >= 0 && stbtt_InitFont(&font->info, font->data.data(), offset) != 0;
    }
    if (!ok) {
      if (atlas->fonts_.empty()) return Fail(path + ": cannot read the font");
      continue;  // labels simply lose the glyphs only the fallback had
    }
    // The scale maps ascent minus descent to kBakePixels: with 1600 and -400 units it is 40 / 2000
    // = 0.02, and ascent_ below becomes 1600 * 0.02 / 40 = 0.8 em.
    font->scale = stbtt_ScaleForPixelHeight(&font->info, kBakePixels);
    atlas->fonts_.push_back(std::move(font));
  }
  const Font& main = *atlas->fonts_.front();
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&main.info, &ascent, &descent, &gap);
  atlas->ascent_ = static_cast<float>(ascent) * main.scale / kBakePixels;
  atlas->pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  return atlas;
}

// Defaulted here because destroying the unique_ptr<Font> elements needs the complete Font.
FontAtlas::~FontAtlas() = default;

// Packs images left to right on shelves as high as their tallest image. At shelfX_ 2030 a 30-pixel
// image would end at 2060, past 2048, so it opens a new shelf. The one-pixel gaps keep linear
// filtering from picking up a neighbour.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
  if (shelfX_ + w > kAtlasSize) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h > kAtlasSize || w > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

FontAtlas::Glyph FontAtlas::Rasterise(char32_t codepoint) {
  Glyph g;
  // The main font stands in when no font has the character, so its glyph 0 supplies the advance.
  const Font* font = fonts_.front().get();
  int index = 0;
  for (const auto& f : fonts_) {
    index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    if (index != 0) {
      font = f.get();
      break;
    }
  }
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * font->scale / kBakePixels;
  if (index == 0 && codepoint != U' ') return g;  // nothing to show for an unknown glyph
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(&font->info, font->scale, index, kPadding, kOnEdge,
                                         kDistanceScale, &w, &h, &xoff, &yoff);
  if (!sdf) return g;  // blank glyphs (space) have no image
  int x = 0, y = 0;
  // When the atlas is full the glyph stays undrawn but keeps its advance, so the text around it
  // does not shift.
  if (Reserve(w, h, x, y)) {
    for (int row = 0; row < h; ++row)
      std::copy_n(sdf + row * w, w,
                  pixels_.begin() + static_cast<std::ptrdiff_t>((y + row) * kAtlasSize + x));
    dirtyMin_ = std::min(dirtyMin_, y);
    dirtyMax_ = std::max(dirtyMax_, y + h);
    const float inv = 1.0f / kAtlasSize;
    // Rows run top-down in the bitmap; the quad's bottom edge takes the bitmap's last row.
    g.uv0 = {static_cast<float>(x) * inv, static_cast<float>(y + h) * inv};
    g.uv1 = {static_cast<float>(x + w) * inv, static_cast<float>(y) * inv};
    // The bitmap's yoff counts downwards from the baseline to its top row; with yoff -30 and h 35
    // the bottom lies 5 pixels below, giving -5 / 40 = -0.125 em.
    g.offset = {static_cast<float>(xoff) / kBakePixels,
                -static_cast<float>(yoff + h) / kBakePixels};
    g.size = {static_cast<float>(w) / kBakePixels, static_cast<float>(h) / kBakePixels};
    g.drawn = true;
  }
  stbtt_FreeSDF(sdf, nullptr);
  return g;
}

// Undrawn results are cached too, so a character is rasterised once. The returned reference
// survives later insertions, as unordered_map does not move its elements.
const FontAtlas::Glyph& FontAtlas::GetGlyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

namespace {

// Chinese, Japanese and Korean text has no spaces: a line may break before any of its
// characters.
bool BreaksBefore(char32_t cp) {
  return cp >= 0x2E80 && cp <= 0xFFEF;
}

}  // namespace

TextBlock FontAtlas::Layout(const std::vector<TextRun>& runs, float hAlign, float maxWidth) {
  struct Line {
    std::size_t first = 0;
    float width = 0.0f;
  };
  // Where the current line may break: quads from `quad` on move to the next line, shifted
  // left by `pen`; the line then ends `width` wide (trailing space left out).
  struct Break {
    std::size_t quad = 0;
    float pen = 0.0f, width = 0.0f;
    bool valid = false;
  };
  TextBlock block;
  std::vector<Line> lines(1);
  Break brk;
  float pen = 0.0f;
  // Quads already placed from `first` on move to the new line's start, and the pen moves back with
  // them. The old break is cleared because its positions belong to the finished line.
  auto newLine = [&](std::size_t first, float shift) {
    for (std::size_t q = first; q < block.quads.size(); ++q) {
      block.quads[q].p0.x -= shift;
      block.quads[q].p1.x -= shift;
    }
    lines.push_back({first, 0.0f});
    pen -= shift;
    brk = Break{};
  };
  for (const TextRun& run : runs) {
    glm::vec4 color{run.color.r, run.color.g, run.color.b, run.color.a};
    for (char32_t cp : DecodeUtf8(run.text)) {
      if (cp == U'\n') {
        newLine(block.quads.size(), pen);
        continue;
      }
      const Glyph& g = GetGlyph(cp);
      if (BreaksBefore(cp) && pen > 0.0f) brk = {block.quads.size(), pen, pen, true};
      // A space never triggers a wrap, and the pen > 0 test lets a character wider than maxWidth
      // stand alone instead of opening empty lines.
      if (maxWidth > 0.0f && cp != U' ' && pen + g.advance > maxWidth && pen > 0.0f) {
        if (brk.valid) {
          lines.back().width = brk.width;
          newLine(brk.quad, brk.pen);
        } else {
          newLine(block.quads.size(), pen);  // one word wider than the line: cut it
        }
      }
      if (g.drawn) {
        // y is relative to the line's baseline for now; lines are stacked below.
        glm::vec2 p0{pen + g.offset.x, g.offset.y};
        block.quads.push_back({p0, p0 + g.size, g.uv0, g.uv1, color});
      }
      // With the pen at 3.0 and a space 0.3 wide, the line would end 3.0 wide while the next word
      // shifts left by 3.3.
      if (cp == U' ') brk = {block.quads.size(), pen + g.advance, pen, true};
      pen += g.advance;
      if (cp != U' ') lines.back().width = pen;
    }
  }
  for (const Line& l : lines) block.size.x = std::max(block.size.x, l.width);
  block.size.y = static_cast<float>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t last = i + 1 < lines.size() ? lines[i + 1].first : block.quads.size();
    float baseline = block.size.y - static_cast<float>(i) - ascent_;
    float shift = (block.size.x - lines[i].width) * hAlign;
    for (std::size_t q = lines[i].first; q < last; ++q) {
      block.quads[q].p0 += glm::vec2(shift, baseline);
      block.quads[q].p1 += glm::vec2(shift, baseline);
    }
  }
  return block;
}

GLuint FontAtlas::Upload() {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    SampleLinearClamped();
    // The full upload covers all earlier changes. An empty range is stored as min above max, so
    // the next glyph's min and max set both ends.
    dirtyMin_ = kAtlasSize;
    dirtyMax_ = 0;
    return texture_;
  }
  if (dirtyMax_ > dirtyMin_) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source rows are as long as the buffer's and need no row-length
    // setting.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, kAtlasSize, dirtyMax_ - dirtyMin_, GL_RED,
                    GL_UNSIGNED_BYTE,
                    pixels_.data() + static_cast<std::ptrdiff_t>(dirtyMin_) * kAtlasSize);
  }
  dirtyMin_ = kAtlasSize;
  dirtyMax_ = 0;
  return texture_;
}

void FontAtlas::ReleaseGl() {
  if (texture_) glDeleteTextures(1, &texture_);
  // Zero makes the next Upload create the texture anew, and a repeated release does nothing.
  texture_ = 0;
}

}  // namespace engine::render
