#include "engine/render/shader_sources.h"

namespace eng::render::shaders {

const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_fill;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
flat out int v_fill;
void main() {
  gl_Position = u_matrix * vec4(a_position, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_fill = int(a_fill + 0.5);
}
)";

const char* const kQuadFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
flat in int v_fill;
uniform sampler2D u_texture;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (v_fill == 1) c *= texture(u_texture, v_uv);
  else if (v_fill == 2) c.a *= texture(u_font, v_uv / vec2(textureSize(u_font, 0))).r;
  if (c.a <= 0.0) discard;
  o_color = c;
}
)";

// Modes: 0 lit, 1 lit with the uv2 masks, 2 the same with a sheen, 3 unlit, 4 edge band.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec2 a_uv2;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_uv2;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_model) * a_normal;
  v_color = a_color;
  v_uv = a_uv;
  v_uv2 = a_uv2;
  gl_Position = u_viewProjection * world;
}
)";

// The fog's uniforms and how much of a world point's colour stays in it: 1 up to the fog's start, 0 from its
// end; the programs that fade with the fog put it after their own declarations.
#define FOG_FACTOR \
  "uniform vec3 u_cameraPosition;\n" \
  "uniform int u_fog;\n" \
  "uniform float u_fogStart;\n" \
  "uniform float u_fogEnd;\n" \
  "float Fogged(vec3 world) {\n" \
  "  float d = distance(u_cameraPosition, world);\n" \
  "  return clamp((u_fogEnd - d) / max(u_fogEnd - u_fogStart, 0.001), 0.0, 1.0);\n" \
  "}\n"

const char* const kSurfaceFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec2 v_uv2;
uniform int u_mode;
uniform vec4 u_color;
uniform vec4 u_tint;
uniform float u_whiten;
uniform vec3 u_emissionColor;
uniform float u_emissionPower;
uniform float u_fill;
uniform int u_hasTexture;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform int u_grade;
uniform vec3 u_gradeScale;
uniform vec3 u_gradeOffset;
uniform float u_gradeSaturation;
out vec4 o_color;
)" FOG_FACTOR R"(
void main() {
  vec4 base = v_color * u_color;
  if (u_hasTexture == 1) base *= texture(u_texture, v_uv);
  vec3 rgb = base.rgb;
  float alpha = base.a;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, -u_lightDirection), 0.0);
  vec3 emission = u_mode == 0 ? u_emissionColor * u_emissionPower : vec3(0.0);
  if (u_mode == 1 || u_mode == 2) {
    // uv2.x: how much of the surface wears the tint; uv2.y: where emission glows.
    rgb = mix(rgb, rgb * u_tint.rgb, v_uv2.x);
    rgb = mix(rgb, vec3(0.93), clamp(u_whiten, 0.0, 1.0));
    emission = u_emissionColor * u_emissionPower * v_uv2.y;
  }
  if (u_mode == 4) {
    // The vertex alpha is the band's edge weight: 1 on the edge, 0 inside, where the fill shows.
    alpha = u_color.a * mix(u_fill, 1.0, clamp(v_color.a, 0.0, 1.0));
  }
  vec3 lit = rgb;
  if (u_mode <= 2) {
    lit = rgb * (u_ambient + u_lightColor * diffuse);
    if (u_mode == 2) {
      vec3 view = normalize(u_cameraPosition - v_world);
      vec3 halfway = normalize(view - u_lightDirection);
      lit += vec3(1.0, 0.84, 0.45) * pow(max(dot(n, halfway), 0.0), 48.0) * 0.25;
    }
    lit += emission;
  }
  if (u_fog == 1) lit = mix(u_fogColor, lit, Fogged(v_world));
  if (u_grade == 1) {
    // Exposure, filter and contrast per channel, then saturation around the luminance.
    lit = lit * u_gradeScale + u_gradeOffset;
    lit = clamp(mix(vec3(dot(lit, vec3(0.2126, 0.7152, 0.0722))), lit, u_gradeSaturation), 0.0, 1.0);
  }
  o_color = vec4(lit, alpha);
}
)";

// Planar shadows: the casters' points placed as the surface program places them, and only the world point
// passed on (each varying adds to what the rasteriser keeps per triangle); u_color faded by the fog.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
out vec3 v_world;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  gl_Position = u_viewProjection * world;
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec3 v_world;
uniform vec4 u_color;
out vec4 o_color;
)" FOG_FACTOR R"(
void main() {
  o_color = vec4(u_color.rgb, u_color.a * (u_fog == 1 ? Fogged(v_world) : 1.0));
}
)";

const char* const kFullScreenVertex = R"(#version 330 core
out vec2 v_ndc;
out vec2 v_uv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = p;
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
out vec2 v_ndc;
void main() {
  v_ndc = a_position.xy;
  gl_Position = vec4(a_position, 1.0);
}
)";

// The view direction of each pixel from the camera's axes; a gradient from the horizon up, the sun's disc
// and glow around the light, the fog's colour near the horizon, graded as the surfaces are.
const char* const kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform vec3 u_forward;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec2 u_halfExtent;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_sunColor;
uniform vec3 u_toSun;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform int u_grade;
uniform vec3 u_gradeScale;
uniform vec3 u_gradeOffset;
uniform float u_gradeSaturation;
out vec4 o_color;
void main() {
  vec3 dir = normalize(u_forward + v_ndc.x * u_halfExtent.x * u_right + v_ndc.y * u_halfExtent.y * u_up);
  float height = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(u_horizon, u_zenith, pow(height, 0.55));
  float sun = max(dot(dir, u_toSun), 0.0);
  sky += u_sunColor * (smoothstep(0.9985, 0.9992, sun) * 1.5 + pow(sun, 16.0) * 0.3);
  if (u_fog == 1) sky = mix(u_fogColor, sky, smoothstep(0.0, 0.3, dir.y));
  if (u_grade == 1) {
    sky = sky * u_gradeScale + u_gradeOffset;
    sky = clamp(mix(vec3(dot(sky, vec3(0.2126, 0.7152, 0.0722))), sky, u_gradeSaturation), 0.0, 1.0);
  }
  o_color = vec4(sky, 1.0);
}
)";

// Fast approximate anti-aliasing: where the luma around a pixel varies enough, blend along the edge's
// direction (across the luma gradient), keeping the wider blend unless it leaves the neighbourhood's range.
const char* const kFxaaFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_texel;
out vec4 o_color;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 at(vec2 offset) { return texture(u_scene, v_uv + offset * u_texel).rgb; }
void main() {
  vec3 m = at(vec2(0.0));
  float lm = luma(m);
  float nw = luma(at(vec2(-1.0, 1.0))), ne = luma(at(vec2(1.0, 1.0)));
  float sw = luma(at(vec2(-1.0, -1.0))), se = luma(at(vec2(1.0, -1.0)));
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.125)) {
    o_color = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0);
  vec3 narrow = 0.5 * (at(dir * (1.0 / 3.0 - 0.5)) + at(dir * (2.0 / 3.0 - 0.5)));
  vec3 wide = narrow * 0.5 + 0.25 * (at(dir * -0.5) + at(dir * 0.5));
  float lw = luma(wide);
  o_color = vec4(lw < lo || lw > hi ? narrow : wide, 1.0);
}
)";

// Subpixel morphological anti-aliasing in two passes. Weights: a pixel's edge marks are luma steps to its
// left neighbour (r) and to the one above (g), found from the scene's texels as the pass needs them (the
// view's border pixels repeat beyond it). Along each edge run through the pixel (up to kReach pixels each
// way) the edge is taken as the staircase of a line from one end of the run to the other, so the pixels near
// the run's ends share half their colour across the edge and those at its middle none (steps of a pixel or two
// a quarter); a run longer than the reach both ways is a straight edge and keeps its pixels. r: the weight
// across the left edge, g: across the top edge.
const char* const kSmaaWeightsFragment = R"(#version 330 core
uniform sampler2D u_scene;
out vec4 o_color;
const int kReach = 8;
float luma(ivec2 p) {
  return dot(texelFetch(u_scene, clamp(p, ivec2(0), textureSize(u_scene, 0) - 1), 0).rgb, vec3(0.299, 0.587, 0.114));
}
// Whether the pixel's luma steps by enough to its left neighbour (channel 0) or to the one above (channel 1).
bool edge(ivec2 p, int channel) {
  p = clamp(p, ivec2(0), textureSize(u_scene, 0) - 1);
  return abs(luma(p) - luma(p + (channel == 0 ? ivec2(-1, 0) : ivec2(0, 1)))) >= 0.08;
}
float run(ivec2 along, int channel) {
  ivec2 p = ivec2(gl_FragCoord.xy);
  float n = 0.0;
  for (int i = 1; i <= kReach; ++i) {
    if (!edge(p + along * i, channel)) break;
    n += 1.0;
  }
  return n;
}
float weight(float a, float b) {
  if (a >= float(kReach) && b >= float(kReach)) return 0.0;
  float w = 0.5 * abs(a - b) / (a + b + 1.0);
  // A step of one or two pixels lies on a steep diagonal, which this run alone does not show.
  return a + b < 2.0 ? max(w, 0.25) : w;
}
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec2 w = vec2(0.0);
  if (edge(p, 0)) w.r = weight(run(ivec2(0, 1), 0), run(ivec2(0, -1), 0));
  if (edge(p, 1)) w.g = weight(run(ivec2(-1, 0), 1), run(ivec2(1, 0), 1));
  o_color = vec4(w, 0.0, 1.0);
}
)";

// Blending: each pixel mixes with the neighbour across its most weighted edge.
const char* const kSmaaBlendFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_weights;
uniform vec2 u_texel;
out vec4 o_color;
void main() {
  float left = texture(u_weights, v_uv).r;
  float right = texture(u_weights, v_uv + vec2(u_texel.x, 0.0)).r;
  float top = texture(u_weights, v_uv).g;
  float bottom = texture(u_weights, v_uv - vec2(0.0, u_texel.y)).g;
  vec2 offset = vec2(0.0);
  float w = 0.0;
  if (left > w) { w = left; offset = vec2(-1.0, 0.0); }
  if (right > w) { w = right; offset = vec2(1.0, 0.0); }
  if (top > w) { w = top; offset = vec2(0.0, 1.0); }
  if (bottom > w) { w = bottom; offset = vec2(0.0, -1.0); }
  vec3 c = texture(u_scene, v_uv).rgb;
  o_color = vec4(mix(c, texture(u_scene, v_uv + offset * u_texel).rgb, w), 1.0);
}
)";

}  // namespace eng::render::shaders
