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
  else if (v_fill == 2) c.a *= texture(u_font, v_uv).r;
  if (c.a <= 0.0) discard;
  o_color = c;
}
)";

// Modes: 0 lit, 1 lit with the uv2 masks, 2 the same with a sheen, 3 unlit, 4 edge band, 5 planar
// shadow (u_color, faded by the fog).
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
uniform vec3 u_cameraPosition;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform float u_fogStart;
uniform float u_fogEnd;
uniform int u_grade;
uniform vec3 u_gradeScale;
uniform vec3 u_gradeOffset;
uniform float u_gradeSaturation;
out vec4 o_color;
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
  float fogged = 1.0;
  if (u_fog == 1) {
    float d = distance(u_cameraPosition, v_world);
    fogged = clamp((u_fogEnd - d) / max(u_fogEnd - u_fogStart, 0.001), 0.0, 1.0);
    lit = mix(u_fogColor, lit, fogged);
  }
  if (u_grade == 1) {
    // Exposure, filter and contrast per channel, then saturation around the luminance.
    lit = lit * u_gradeScale + u_gradeOffset;
    lit = clamp(mix(vec3(dot(lit, vec3(0.2126, 0.7152, 0.0722))), lit, u_gradeSaturation), 0.0, 1.0);
  }
  o_color = u_mode == 5 ? vec4(u_color.rgb, u_color.a * fogged) : vec4(lit, alpha);
}
)";

}  // namespace eng::render::shaders
