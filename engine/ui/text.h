#pragma once
// Text: a label drawn inside the object's rectangle. The text may hold colour markup
// ("<color=green>...</color>"); the renderer interprets it, layout does not.
#include <cstdint>
#include <string>

#include "engine/base/enum_traits.h"
#include "engine/base/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

class Text final : public Graphic {
 public:
  std::string text;
  std::string font;  // font resource name; empty: the default font
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  template <class F>
  static void Describe(F& f) {
    Graphic::Describe(f);
    f.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
  }
};

// Where a line of `lineSize` sits inside `rect` for `alignment`: the line's minimum corner.
// O(1). The renderer calls it with the measured size of the text.
glm::vec2 AlignInRect(const Rect& rect, glm::vec2 lineSize, TextAnchor alignment);

template <>
struct EnumTraits<TextAnchor> {
  static constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> entries{{
      {"UpperLeft", TextAnchor::UpperLeft},
      {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},
      {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter},
      {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},
      {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight},
  }};
};

}  // namespace engine
