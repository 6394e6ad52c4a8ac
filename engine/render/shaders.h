#pragma once
// GLSL bodies of the renderer's programs. They carry no #version line: shader_source.h
// puts the header of the build's dialect (GLSL 330 core or GLSL ES 300) in front, so keep them
// in the subset both accept.
namespace engine::render::shaders {

// Instanced flat-coloured meshes lit by one sun, its shadow map and the sky. The sun's view is
// orthographic, so where a point falls in the shadow map is linear across a triangle: it is
// found per vertex, bias and all, and the fragments only look it up. A software rasteriser pays
// for every instruction of every pixel, and runs both sides of a branch, so the fragment stage
// has none.
inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec3 uLightDir;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadowCoord;
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  gl_Position = uViewProj * world;
  // The inverse transpose of a rotation-times-scale matrix is the matrix divided by the squared
  // scale: exact for scaled shapes without a matrix inverse per vertex.
  mat3 m = mat3(iModel);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vColor = iColor;
  // Faces turned from the sun need a larger bias against their own depth.
  float slope = 1.0 - clamp(dot(normalize(vNormal), -uLightDir), 0.0, 1.0);
  vec3 s = (uShadowViewProj * world).xyz * 0.5 + 0.5;
  vShadowCoord = vec3(s.xy, s.z - (0.0015 + 0.004 * slope));
}
)";

inline constexpr const char* kMeshFragment = R"(in vec3 vNormal;
in vec4 vColor;
in vec3 vShadowCoord;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSky;
uniform vec3 uGround;
uniform sampler2DShadow uShadowMap;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  // Wrapped diffuse: the terminator is softened so shapes read clearly on a phone screen.
  float d = clamp(dot(n, -uLightDir) * 0.8 + 0.2, 0.0, 1.0);
  // The part of the sun that reaches this point: one filtered lookup blends the four nearest
  // comparisons, so shadow edges are soft. Outside the map the lookup reads its rim, which the
  // depth pass leaves at the far plane: lit. Without shadows a one-texel map stands in.
  float sun = mix(0.3, 1.0, texture(uShadowMap, vShadowCoord));
  // Sky from above, the floor's bounce from below.
  vec3 sky = mix(uGround, uSky, n.y * 0.5 + 0.5) * uAmbient;
  vec3 lit = vColor.rgb * (sky + (1.0 - uAmbient) * d * sun * uLightColor);
  outColor = vec4(lit, vColor.a);
}
)";

// The sun's depth pass: each caster's depth as the sun sees it, into the shadow map.
inline constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uShadowViewProj;
void main() {
  gl_Position = uShadowViewProj * (iModel * vec4(aPos, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(out vec4 outColor;
void main() {
  outColor = vec4(1.0);
}
)";

// Silhouettes: the hidden parts of the player, workers and goods, drawn flat and pale where a
// solid shape in front of them already wrote a nearer depth.
inline constexpr const char* kSilhouetteVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vColor;
void main() {
  gl_Position = uViewProj * (iModel * vec4(aPos, 1.0));
  vColor = iColor.rgb;
}
)";

inline constexpr const char* kSilhouetteFragment = R"(in vec3 vColor;
uniform float uStrength;
out vec4 outColor;
void main() {
  outColor = vec4(mix(vColor, vec3(1.0), 0.45), uStrength);
}
)";

// Glyphs from the distance-field atlas, in world or screen space.
inline constexpr const char* kTextVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uMatrix * vec4(aPos, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

inline constexpr const char* kTextFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uOutline;
out vec4 outColor;
void main() {
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d) * 0.75, 0.02);
  float a = smoothstep(0.5 - w, 0.5 + w, d);
  // A dark rim two atlas pixels wide keeps light labels readable over light floors and goods.
  float rim = uOutline * smoothstep(0.28 - w, 0.28 + w, d);
  float alpha = max(a, rim * 0.85);
  if (alpha <= 0.0) discard;
  vec3 edge = vColor.rgb * 0.18;
  outColor = vec4(mix(edge, vColor.rgb, a), vColor.a * alpha);
}
)";

// Screen-space UI in one pass: plain rectangles, rounded sprite placeholders, radial fills and
// glyphs from the distance-field atlas, so widgets and their labels share a single draw call.
// aParams: x 0 plain, 1 sprite placeholder, 2 sprite from the atlas; y radial fill (1 = whole);
// z fill origin (glyphs: rim strength); w glyph flag. aSize: pixels.
inline constexpr const char* kUiVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec2 aUv;
uniform mat4 uMatrix;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vParams;
out vec2 vSize;
void main() {
  gl_Position = uMatrix * vec4(aPos, 0.0, 1.0);
  vLocal = aLocal;
  vColor = aColor;
  vParams = aParams;
  vSize = aSize;
  vUv = aUv;
}
)";

inline constexpr const char* kUiFragment = R"(in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
in vec4 vParams;
in vec2 vSize;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 outColor;
const float TAU = 6.28318530718;
void main() {
  float alpha = vColor.a;
  if (vParams.w > 0.5) {
    // Glyphs; vParams.z is the strength of their dark rim.
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.02);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    float rim = vParams.z * smoothstep(0.3 - w, 0.3 + w, d);
    float cover = max(a, rim * 0.8);
    if (cover <= 0.0) discard;
    outColor = vec4(mix(vColor.rgb * 0.18, vColor.rgb, a), alpha * cover);
    return;
  }
  if (vParams.y < 1.0) {
    // Clockwise from the origin side: 0 top, 1 right, 2 bottom, 3 left.
    vec2 p = vLocal - 0.5;
    float a = atan(p.x, p.y) - vParams.z * (TAU / 4.0);
    a = mod(a + TAU, TAU) / TAU;
    if (a > vParams.y) discard;
  }
  if (vParams.x > 1.5) {
    // A sprite from its atlas, tinted by the widget's colour.
    vec4 texel = texture(uSprites, vUv);
    outColor = vec4(vColor.rgb * texel.rgb, alpha * texel.a);
  } else if (vParams.x > 0.5) {
    // A sprite stands in as a rounded tile with a lighter rim, so it is clearly a placeholder.
    vec2 p = (vLocal - 0.5) * vSize;
    float r = 0.2 * min(vSize.x, vSize.y);
    vec2 q = abs(p) - (0.5 * vSize - vec2(r));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    alpha *= clamp(0.5 - dist, 0.0, 1.0);
    float rim = smoothstep(-0.12 * r, -0.02 * r, dist);
    outColor = vec4(mix(vColor.rgb, vec3(1.0), 0.35 * rim), alpha);
  } else {
    outColor = vec4(vColor.rgb, alpha);
  }
  if (outColor.a <= 0.0) discard;
}
)";

}  // namespace engine::render::shaders
