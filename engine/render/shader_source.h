#pragma once
// Shaders are written once, without a #version line; the header of the GL dialect the build
// targets is put in front when they are compiled. Desktop GL takes GLSL 330 core, WebGL2
// takes GLSL ES 300, which also needs default precisions. Write bodies in the common subset:
// explicit float literals (1.0, not 1), no implicit int-to-float conversions, no double.
#include <string>
#include <string_view>

namespace engine::render {

enum class ShaderDialect { kGlsl330Core, kGlslEs300 };

// The dialect of the GL context this build creates: ES 300 in the browser, 330 core elsewhere.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kBuildShaderDialect = ShaderDialect::kGlslEs300;
#else
inline constexpr ShaderDialect kBuildShaderDialect = ShaderDialect::kGlsl330Core;
#endif

// The version line and, for ES, the precision lines that open every shader of the dialect.
// Costs nothing; safe at any time.
std::string_view ShaderHeader(ShaderDialect dialect);

// The full source of a shader: the dialect's header followed by the body. O(body length).
std::string ShaderSource(ShaderDialect dialect, std::string_view body);

}  // namespace engine::render
