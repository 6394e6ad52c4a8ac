#include "engine/render/shader_source.h"

namespace engine::render {

std::string_view ShaderHeader(ShaderDialect dialect) {
  switch (dialect) {
    case ShaderDialect::kGlslEs300:
      // highp in both stages: positions and the distance-field edges need the full range, and
      // every WebGL2 device offers highp fragments.
      return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
             "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    case ShaderDialect::kGlsl330Core:
      break;
  }
  return "#version 330 core\n";
}

std::string ShaderSource(ShaderDialect dialect, std::string_view body) {
  std::string_view header = ShaderHeader(dialect);
  std::string source;
  source.reserve(header.size() + body.size());
  source.append(header);
  source.append(body);
  return source;
}

}  // namespace engine::render
