#pragma once
// Image: a sprite from a sprite atlas drawn over the object's rectangle, tinted by colour.
// A Filled image draws only fillAmount (0..1, clamped when drawn) of itself along fillMethod;
// fill tweens write fillAmount directly.
#include <cstdint>
#include <string>

#include "engine/base/enum_traits.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : std::int32_t { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image final : public Graphic {
 public:
  std::string spriteAtlas;  // atlas resource name; empty: a plain coloured rectangle
  std::string sprite;       // sprite name inside the atlas
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0 starts at the left / bottom / top for horizontal / vertical / radial
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  template <class F>
  static void Describe(F& f) {
    Graphic::Describe(f);
    f.Field("spriteAtlas", &Image::spriteAtlas)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
  }

  // The fraction drawn: fillAmount clamped to 0..1 for Filled images, else 1. O(1).
  float VisibleFill() const;
};

template <>
struct EnumTraits<ImageType> {
  static constexpr std::array<std::pair<std::string_view, ImageType>, 3> entries{{
      {"Simple", ImageType::Simple},
      {"Sliced", ImageType::Sliced},
      {"Filled", ImageType::Filled},
  }};
};

template <>
struct EnumTraits<FillMethod> {
  static constexpr std::array<std::pair<std::string_view, FillMethod>, 3> entries{{
      {"Horizontal", FillMethod::Horizontal},
      {"Vertical", FillMethod::Vertical},
      {"Radial360", FillMethod::Radial360},
  }};
};

}  // namespace engine
