/*
 * Draws a camera's view of the scene in passes: sky, opaque meshes, their shadows on the ground,
 * transparent meshes, then lines, particles, sprites and text. Paint leads: it culls the
 * renderers, turns them into Draw records, finds the triangle ranges that need no drawing and
 * hands the records to the passes. It also sets the view matrix, the sight and the pixel size that
 * the helpers read, so they work only within a frame it has begun. The culled list and the hidden
 * ranges outlive the frame and are reused while their keys still match. Each pass relies on the GL
 * state left by the one before, so their order cannot be changed freely.
 */
#include "engine/render/scene_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/color_grade.h"
#include "engine/render/font_atlas.h"
#include "engine/render/glyph_sheet.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/quad_batch.h"
#include "engine/render/shader_catalogue.h"
#include "engine/render/shader_sources.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_cache.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"
#include "engine/scene3d/cull_stamp.h"
#include "engine/scene3d/far_batch.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_system.h"
#include "engine/scene3d/quality_settings.h"
#include "engine/scene3d/render_settings.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "engine/ui/rich_text.h"

namespace eng::render {
namespace {

// The values are passed to the surface program as u_mode, so a change here needs the same change
// in the shader.
enum Mode { kLit = 0, kMasked = 1, kMaskedSheen = 2, kUnlit = 3, kEdgeBand = 4 };

// The whole pixels inside a cover: x0, y0, x1, y1, from its bottom-left corner.
std::array<int, 4> PixelsOf(const Rect& c) {
  // Rounds inwards, so that a pixel covered only in part keeps its scene: 10.2 to 20.7 becomes 11
  // to 20. A cover thinner than a pixel can come out reversed, 3.2 to 3.8 as 4 to 3, so callers
  // skip those with x1 <= x0 or y1 <= y0.
  return {static_cast<int>(std::ceil(c.xMin())), static_cast<int>(std::ceil(c.yMin())), static_cast<int>(std::floor(c.xMax())),
          static_cast<int>(std::floor(c.yMax()))};
}

// Shadows fall on this height, just above the ground's slabs; lower, flatter meshes cast none.
constexpr float kShadowPlane = 0.06f;
constexpr float kMinCasterHeight = 0.5f;
// A soft shadow's directions around the light's, and how far they lean from it (radians, about).
constexpr int kSoftShadowSamples = 4;
constexpr float kSoftShadowSpread = 0.035f;

// Projects world points along the light's direction onto the plane y = kShadowPlane. A low light is
// raised so that shadows stay at most about three times as long as their casters are high.
Mat4 ShadowProjection(Vector3 light) {
  // Also keeps the divisions below from zero, and turns a light that points upwards into a low one
  // from above.
  const float ly = std::min(light.y, -0.3f);
  // The sideways shift per unit of fall. The light (0.6, -0.8, 0) gives ax = -0.75, so a point at
  // height 2.06 falls by 2 and moves 0.75 * 2.06 - 0.75 * 0.06 = 1.5 along x.
  const float ax = light.x / ly, az = light.z / ly;
  Mat4 p = Mat4::Identity();
  p.at(0, 1) = -ax;
  p.at(0, 3) = ax * kShadowPlane;
  p.at(1, 1) = 0;
  p.at(1, 3) = kShadowPlane;
  p.at(2, 1) = -az;
  p.at(2, 3) = az * kShadowPlane;
  return p;
}

// The volumes' colour adjustments as the programs' grade uniforms.
void SetGrade(ShaderProgram& program, bool grade) {
  // Exposure counts in powers of two, so 1 doubles the colour. Contrast turns around middle grey:
  // 20 gives the factor 1.2 and the offset -0.1, and 0.5 * 1.2 - 0.1 is 0.5 again. Callers put the
  // program in use first.
  const ColorGrade g = grade ? ColorGrade::FromVolumes() : ColorGrade();
  const float gain = std::pow(2.0f, g.exposure), contrast = 1 + g.contrast / 100;
  program.Set("u_grade", grade ? 1 : 0);
  program.Set("u_gradeScale", Vector3{g.filter.r, g.filter.g, g.filter.b} * (gain * contrast));
  program.Set("u_gradeOffset", Vector3::one() * (0.5f * (1 - contrast)));
  program.Set("u_gradeSaturation", 1 + g.saturation / 100);
}

Mode ModeOf(ShaderDeclaration::Program program) {
  // Without a default case the compiler can warn when a program is added. A sky material on a mesh
  // is drawn as lit.
  switch (program) {
    case ShaderDeclaration::Program::LitMasked: return kMasked;
    case ShaderDeclaration::Program::LitMaskedSheen: return kMaskedSheen;
    case ShaderDeclaration::Program::Unlit: return kUnlit;
    case ShaderDeclaration::Program::EdgeBand: return kEdgeBand;
    case ShaderDeclaration::Program::Lit:
    case ShaderDeclaration::Program::Sky: break;
  }
  return kLit;
}

// The fallback serves both a shader that declares no such property, given as an empty name, and a
// material that does not have it.
Color ColorOr(const Material& m, const std::string& property, Color fallback) {
  return !property.empty() && m.HasProperty(property) ? m.GetColor(property) : fallback;
}
float FloatOr(const Material& m, const std::string& property, float fallback) {
  return !property.empty() && m.HasProperty(property) ? m.GetFloat(property) : fallback;
}

// Decides the pass: blended and sorted by distance, or opaque with depth writes and shadows. A
// material without a base colour counts as opaque white.
bool IsTransparent(const Material& m, const ShaderDeclaration& shader, Mode mode) {
  return mode == kEdgeBand || shader.transparent || ColorOr(m, shader.baseColor, Color::white()).a < 1;
}

// The first enabled directional light tagged MainLight wins wherever it stands in the registry;
// failing that, the first enabled directional one. Null when there is none, which each caller
// handles.
const Light* MainLight() {
  const Light* first = nullptr;
  for (Component* c : Light::Enabled().All()) {
    auto* l = static_cast<Light*>(c);
    if (!l->enabled() || l->type != LightType::Directional) continue;
    if (l->gameObject()->CompareTag("MainLight")) return l;
    if (!first) first = l;
  }
  return first;
}

// Deterministic spread of a burst's particles: a direction on the upper half sphere per index, and a share
// of the full speed (0.4 to 1), so that a burst fills its disc rather than drawing a ring.
Vector3 ParticleDirection(int index, float seed) {
  float a = std::fmod(static_cast<float>(index) * 2.39996f + seed * 7.31f, 6.2831853f);
  // With an index and seed that are not negative, h stays in [0, 1) and the root below is real.
  float h = std::fmod(static_cast<float>(index) * 0.618034f + seed, 1.0f);
  float r = std::sqrt(1 - h * h);
  // Not a unit vector: the added 0.3 lifts it off the horizon and makes it 1.04 long at h = 0,
  // nearly 1.3 as h nears 1, so a burst reaches further upwards than sideways.
  return {std::cos(a) * r, 0.3f + h, std::sin(a) * r};
}
float ParticleSpeedShare(int index, float seed) {
  return 0.4f + 0.6f * std::fmod(static_cast<float>(index) * 0.754878f + seed * 3.17f + 0.5f, 1.0f);
}

}  // namespace

// One mesh, or one group of a far batch, to be drawn in this frame. The pointers are borrowed, so
// the renderers, materials and far groups behind them must stay put until Paint is done.
struct ScenePainter::Draw {
  const MeshRenderer* renderer;
  // The owning pointer itself, from which FindHidden keeps a reference that can tell when the mesh
  // is gone.
  const MeshPtr* owned;
  const Mesh* source;
  const GpuMesh* mesh;
  const Material* material;
  const ShaderDeclaration* shader;
  Mode mode;
  Mat4 model;
  // Squared, from the eye to the centre of the bounds; set for transparent draws alone, which are
  // sorted by it.
  float distance;
  // Stays -1 for a mesh without shielded runs and for transparent draws, which are then drawn
  // without leaving parts out.
  int parts = -1;  // this frame's entry in _found.parts
  // A far batch's group: its runs, drawn with the material of its members (renderer: the first of them).
  const std::vector<std::pair<int, int>>* runs = nullptr;
  bool closed = false;   // the back faces may be left out
  bool covered = false;  // casts its shadow only
};

ScenePainter::ScenePainter(MeshCache& meshes, QuadBatch& batch, FontAtlas& font, TextureCache& textures)
    : _meshes(meshes), _batch(batch), _font(font), _textures(textures),
      _surface("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment),
      _shadow("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
      _sky("sky", shaders::kSkyVertex, shaders::kSkyFragment) {
  glGenVertexArrays(1, &_skyVao);
  glGenBuffers(1, &_skyVbo);
  glBindVertexArray(_skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
  glEnableVertexAttribArray(0);
  // The vertex array keeps the buffer's name, not its contents, so DrawSky can upload new vertices
  // each frame without describing them again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

ScenePainter::~ScenePainter() {
  glDeleteBuffers(1, &_skyVbo);
  glDeleteVertexArrays(1, &_skyVao);
}

// Sets what all surfaces of the frame share; DrawSurface adds what differs per mesh. It needs this
// frame's _viewProjection.
void ScenePainter::SetupFrame(const Camera& camera, bool grade) {
  _surface.Use();
  _surface.Set("u_viewProjection", _viewProjection);
  _surface.Set("u_cameraPosition", camera.transform()->position());
  const Light* light = MainLight();
  // With no directional light the scene is lit in white from a fixed slant, rather than by the
  // ambient light alone.
  Vector3 direction = light ? light->transform()->forward() : Quaternion::Euler(50, -30, 0) * Vector3::forward();
  Color lightColor = light ? light->color * light->intensity : Color::white();
  _surface.Set("u_lightDirection", direction.normalized());
  _surface.Set("u_lightColor", Vector3{lightColor.r, lightColor.g, lightColor.b});
  Color ambient = RenderSettings::ambientLight;
  _surface.Set("u_ambient", Vector3{ambient.r, ambient.g, ambient.b});
  _surface.Set("u_fog", RenderSettings::fog ? 1 : 0);
  Color fog = RenderSettings::fogColor;
  _surface.Set("u_fogColor", Vector3{fog.r, fog.g, fog.b});
  _surface.Set("u_fogStart", RenderSettings::fogStartDistance);
  _surface.Set("u_fogEnd", RenderSettings::fogEndDistance);
  _surface.Set("u_texture", 0);
  SetGrade(_surface, grade);
}

// True means that the sky is drawn and the covers' depth is laid with it. On false nothing was
// drawn, and Paint must close the covers with ShutOut.
bool ScenePainter::DrawSky(const Camera& camera, bool grade, const std::vector<Rect>& covers) {
  const Material* sky = RenderSettings::skybox.get();
  if (!sky) return false;
  const ShaderDeclaration& shader = ShaderCatalogue::Find(sky->shader());
  if (shader.program != ShaderDeclaration::Program::Sky) return false;
  _sky.Use();
  const Transform& eye = *camera.transform();
  _sky.Set("u_forward", eye.forward());
  _sky.Set("u_right", eye.right());
  _sky.Set("u_up", eye.up());
  // Half the view's size at unit distance: 60 degrees at 16:9 give 0.577 high and 1.026 wide.
  const float tanHalf = std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  _sky.Set("u_halfExtent", Vector2{tanHalf * camera.aspect(), tanHalf});
  auto rgb = [](Color c) { return Vector3{c.r, c.g, c.b}; };
  _sky.Set("u_zenith", rgb(ColorOr(*sky, shader.baseColor, kSky)));
  _sky.Set("u_horizon", rgb(ColorOr(*sky, shader.tint, kSky)));
  const Light* light = MainLight();
  _sky.Set("u_sunColor", light ? rgb(ColorOr(*sky, shader.emissionColor, Color::black())) : Vector3::zero());
  _sky.Set("u_toSun", light ? light->transform()->forward().normalized() * -1.0f : Vector3::up());
  _sky.Set("u_fog", RenderSettings::fog ? 1 : 0);
  _sky.Set("u_fogColor", rgb(RenderSettings::fogColor));
  SetGrade(_sky, grade);
  // The triangle over the view at the far plane, as cleared, then the covers at the near plane (painted over
  // later anyway): one draw, where clearing rectangles of depth would make the driver build a program of its own.
  _skyVertices.assign({-1, -1, 1, 3, -1, 1, -1, 3, 1});
  // Pixel edges to -1 to 1: in a view 800 wide, 0 becomes -1, 200 becomes -0.5 and 800 becomes 1.
  auto ndc = [](int pixel, int size) { return 2.0f * static_cast<float>(pixel) / static_cast<float>(size) - 1; };
  for (const Rect& c : covers) {
    const auto [x0, y0, x1, y1] = PixelsOf(c);
    if (x1 <= x0 || y1 <= y0) continue;
    const float l = ndc(x0, _width), r = ndc(x1, _width), b = ndc(y0, _height), t = ndc(y1, _height);
    _skyVertices.insert(_skyVertices.end(), {l, b, -1, r, b, -1, r, t, -1, l, b, -1, r, t, -1, l, t, -1});
  }
  glEnable(GL_DEPTH_TEST);
  // The depth test must be on for depth to be written at all, and GL_ALWAYS lets the covers' depth
  // replace that of the sky triangle whatever is stored.
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glBindVertexArray(_skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_skyVertices.size() * sizeof(float)), _skyVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_skyVertices.size() / 3));
  glDisable(GL_DEPTH_TEST);
  return true;
}

// Runs after the opaque surfaces, because it darkens the colours they left and is tested against
// their depth. Draws marked covered take part too: a mesh behind the interface can cast its shadow
// into the open view.
void ScenePainter::DrawShadows(const std::vector<Draw>& opaque, RenderStats& stats) {
  const Light* light = MainLight();
  if (!light || light->shadows == LightShadows::None || !QualitySettings::DrawsShadows()) return;
  const bool soft = light->shadows == LightShadows::Soft && QualitySettings::DrawsSoftShadows();
  const Vector3 direction = light->transform()->forward().normalized();
  // A soft shadow is the hard one cast from a few directions around the light's: where all of them fall it
  // is as dark as a hard one (the umbra), towards its edge ever fewer do (the penumbra).
  std::vector<Vector3> directions{direction};
  if (soft) {
    const Vector3 side = Vector3::Cross(direction, Vector3::up()).normalized(), lift = Vector3::Cross(side, direction);
    directions.clear();
    for (int k = 0; k < kSoftShadowSamples; ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / kSoftShadowSamples;
      directions.push_back((direction + (side * std::cos(a) + lift * std::sin(a)) * kSoftShadowSpread).normalized());
    }
  }
  const float alpha = 0.6f * Mathf::Clamp01(light->shadowStrength);
  // The darkness of one layer, chosen so that all layers together reach alpha. At full strength
  // alpha is 0.6; four directions get 1 - 0.4^(1/4) = 0.205 each, and 0.795 to the fourth leaves
  // 0.4 of the ground's colour.
  const float share = 1 - std::pow(1 - alpha, 1.0f / static_cast<float>(directions.size()));
  // Each ground pixel darkens once per direction however many shadows overlap there: the first shadow of
  // direction k marks its pixels k + 1, and a direction passes only pixels marked lower. The stencil state
  // stays the same for every direction but its reference value, so the driver needs a single variant.
  glEnable(GL_STENCIL_TEST);
  // Only a pixel that passes both tests is marked, so a shadow behind a wall does not use up the
  // place of a later one.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glStencilMask(0xFF);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The stored depth stays that of the opaque surfaces, against which the later passes are tested.
  glDepthMask(GL_FALSE);
  _shadow.Use();
  _shadow.Set("u_viewProjection", _viewProjection);
  _shadow.Set("u_cameraPosition", _sight.eye);
  _shadow.Set("u_fog", RenderSettings::fog ? 1 : 0);
  _shadow.Set("u_fogStart", RenderSettings::fogStartDistance);
  _shadow.Set("u_fogEnd", RenderSettings::fogEndDistance);
  _shadow.Set("u_color", Color(0.02f, 0.03f, 0.08f, share));
  for (size_t k = 0; k < directions.size(); ++k) {
    // Relies on the stencil cleared to 0 by Paint. Reference 1 passes on 0 and writes 1, so a
    // second shadow of that direction fails; reference 2 then passes on 0 and on 1.
    glStencilFunc(GL_GREATER, static_cast<GLint>(k + 1), 0xFF);
    const Mat4 projection = ShadowProjection(directions[k]);
    for (const Draw& d : opaque) {
      if (d.mode != kLit && d.mode != kMasked && d.mode != kMaskedSheen) continue;
      // For a far group the bounds of its first member decide for the whole group.
      if (d.renderer->bounds().extents.y * 2 < kMinCasterHeight) continue;
      // The model places the mesh in the world first, then the projection flattens it.
      _shadow.Set("u_model", projection * d.model);
      glBindVertexArray(d.mesh->vao);
      if (d.runs) {
        // Takes the triangle count that DrawRuns adds, since the branch below does not count
        // shadow triangles either.
        RenderStats uncounted;
        DrawRuns(*d.runs, uncounted);
      } else {
        // The whole mesh, with the ranges hidden from the camera: those can still stand in the
        // light.
        glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      }
      // Counts casters once, however many directions a soft shadow has, while the draw calls count
      // each time.
      if (k == 0) ++stats.shadowsDrawn;
      ++stats.drawCalls;
    }
  }
  stats.softShadows = soft;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  // The transparent pass sets its uniforms without calling Use itself, so the surface program must
  // be current again.
  _surface.Use();
}

// Draws into the framebuffer that is bound. Covers are the screen areas that the interface will
// paint over; the scene is kept out of them. False means that no camera was found and the view is
// only cleared to black.
bool ScenePainter::Paint(int width, int height, RenderStats& stats, Camera* camera, const std::vector<Rect>& covers) {
  glViewport(0, 0, width, height);
  _width = width;
  _height = height;
  // A scissor rectangle left on would also confine the clears.
  glDisable(GL_SCISSOR_TEST);
  if (!camera) camera = ViewCamera();
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return false;
  }
  // Comes before the sky and the projection read the camera's aspect.
  camera->SetPixelSize(width, height);
  // Without render data a camera draws as the data's defaults say.
  const auto* data = camera->gameObject()->GetComponent<CameraRenderData>();
  const bool shadows = data ? data->renderShadows : true;
  const bool grade = data && data->renderPostProcessing;
  stats.postProcessing = grade;
  stats.antialiasing = data ? static_cast<int>(data->antialiasing) : 0;  // drawn by the frame renderer's pass
  Color clear = RenderSettings::fog ? RenderSettings::fogColor : kSky;
  // A clear passes through no shader, so the colour is graded here to match the surfaces graded by
  // the programs.
  if (grade) clear = ColorGrade::FromVolumes().Apply(clear);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepth(1);
  glClearStencil(0);
  // glClear obeys the write masks; with depth or stencil writes off, the last frame's values would
  // stay.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!DrawSky(*camera, grade, covers)) ShutOut(covers);

  _viewProjection = Mat4::Perspective(camera->fieldOfView(), camera->aspect(), camera->nearClipPlane(), camera->farClipPlane()) *
                    Mat4::View(*camera);
  const Vector3 eye = camera->transform()->position();
  // The widest sight line runs to a corner of the view, so the tangent is that of the half
  // diagonal. 60 degrees at 16:9 give 0.577 * 2.04 = 1.178, and the cosine stored below is 0.647.
  const float tanEdge = std::tan(camera->fieldOfView() * Mathf::Deg2Rad / 2) * std::sqrt(1 + camera->aspect() * camera->aspect());
  _sight = {eye, camera->nearClipPlane(), camera->farClipPlane(), 1 / std::sqrt(1 + tanEdge * tanEdge)};
  std::vector<Draw> opaque, transparent;
  Cull(*camera, camera->viewVolume());
  stats.meshesCulled += _culled.outside;
  // A covered transparent mesh is dropped altogether since it casts no shadow; a covered opaque
  // one is kept for DrawShadows. Squared distances sort the same as true ones and save the root.
  auto add = [&](Draw& d) {
    if (IsTransparent(*d.material, *d.shader, d.mode)) {
      if (d.covered) return;
      d.distance = (d.renderer->bounds().center - eye).sqrMagnitude();
      transparent.push_back(d);
    } else {
      opaque.push_back(d);
    }
  };
  _far.Begin(eye, std::tan(camera->fieldOfView() * Mathf::Deg2Rad / 2));
  for (const MeshRenderer* r : _culled.seen) {
    MeshFilter* filter = r->filter();
    const Material* material = r->sharedMaterial().get();
    if (!filter || !material) continue;
    const bool covered = !covers.empty() && Covered(r->bounds(), covers);
    // A renderer taken here is drawn through its batch's group in the loop below, so giving it a
    // Draw as well would draw it twice.
    if (_far.TakeFar(*r, covered)) {
      ++(covered ? stats.meshesCovered : stats.meshesFar);
      continue;
    }
    const GpuMesh* mesh = _meshes.Get(filter->sharedMesh());
    if (!mesh) continue;
    const ShaderDeclaration& shader = ShaderCatalogue::Find(material->shader());
    const Mode mode = ModeOf(shader.program);
    Draw d{r, &filter->sharedMesh(), filter->sharedMesh().get(), mesh, material, &shader, mode, Mat4::LocalToWorld(*r->transform()), 0};
    d.covered = covered;
    if (covered) ++stats.meshesCovered;
    add(d);
  }
  for (const FarLevels::Group& g : _far.groups()) {
    const GpuMesh* mesh = _meshes.Get(g.batch->mesh());
    if (!mesh || !g.material) continue;
    const ShaderDeclaration& shader = ShaderCatalogue::Find(g.material->shader());
    const Mode mode = ModeOf(shader.program);
    // A group is placed by the batch's transform, not by those of its members.
    Draw d{g.first, &g.batch->mesh(), g.batch->mesh().get(), mesh, g.material, &shader, mode, Mat4::LocalToWorld(*g.batch->transform()), 0};
    d.runs = &g.runs;
    d.closed = g.batch->closed;
    d.covered = g.covered;
    add(d);
  }
  // Brings draws of one material together. FindHidden compares its entries in this order, so a
  // changed order costs a new search but gives no wrong result.
  std::sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) { return a.material < b.material; });
  // Far to near, as blending needs: each surface mixes with what already lies behind it.
  std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both faces are drawn by default; DrawSurface turns culling on for closed far batches alone,
  // and only there does the winding below matter.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the scene's triangles are clockwise seen from the front
  glDisable(GL_BLEND);
  SetupFrame(*camera, grade);
  // Needs the final order of the opaque list, and must come before DrawSurface reads the ranges.
  FindHidden(opaque);
  for (const Draw& d : opaque)
    if (!d.covered) DrawSurface(d, true, stats);
  if (shadows) DrawShadows(opaque, stats);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces and overlays are tested against the opaque depth but leave none, so they
  // cannot cut each other out.
  glDepthMask(GL_FALSE);
  for (const Draw& d : transparent) DrawSurface(d, false, stats);
  DrawOverlays(*camera, stats);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
  return true;
}

Camera* ScenePainter::ViewCamera() {
  if (Camera* camera = Camera::main()) return camera;
  auto all = Camera::allCameras();
  return all.empty() ? nullptr : all.front();
}

// The view is compared byte by byte, hence the check that it is trivially copyable. Bytes that
// differ without meaning, such as -0 and 0, merely cause a new cull.
bool ScenePainter::CullKey::operator==(const CullKey& o) const {
  static_assert(std::is_trivially_copyable_v<Camera::ViewVolume>);
  return registry == o.registry && watched == o.watched && layers == o.layers && stamp == o.stamp && mask == o.mask &&
         std::memcmp(&view, &o.view, sizeof view) == 0;
}

// Refills the list of visible renderers only when something in the key has changed. The list holds
// bare pointers, so it may be reused only while the registry's revision is the same.
void ScenePainter::Cull(const Camera& camera, const Camera::ViewVolume& view) {
  ComponentRegistry& registry = MeshRenderer::Enabled();
  const std::vector<Component*>& all = registry.All();
  const CullKey key{registry.revision(), Transform::watchedStamp(Transform::Watcher::kRenderer), GameObject::layerStamp(),
                    CullStamp::now(), camera.cullingMask(), view};
  if (_culled.valid && _culled.key == key) return;
  _culled.valid = true;
  _culled.key = key;
  _culled.seen.clear();
  _culled.outside = 0;
  for (Component* c : all) {
    auto* r = static_cast<MeshRenderer*>(c);
    // Layer 5 is tested with the bit 1 << 5 = 32. Renderers dropped here or on the next line do
    // not count as outside the view.
    if (!r->enabled() || !(key.mask & (1 << r->gameObject()->layer()))) continue;
    if (!r->filter() || !r->sharedMaterial()) continue;
    if (view.Sees(r->bounds()))
      _culled.seen.push_back(r);
    else
      ++_culled.outside;
  }
}

// Numbers the draws that have shielded runs and compares each with last frame's entry of the same
// number. One difference makes all ranges be found anew, since a box that moved may hide or bare
// parts of any other mesh.
void ScenePainter::FindHidden(std::vector<Draw>& opaque) {
  // The last frame's findings hold while the camera, the meshes with runs and their placements stay the same.
  bool same = _found.sight == _sight && _found.viewProjection.m == _viewProjection.m;
  size_t n = 0;
  for (Draw& d : opaque) {
    if (d.source->shieldedRuns().empty()) continue;
    if (same && n < _found.parts.size()) {
      const HiddenParts& p = _found.parts[n];
      // The address alone is not enough: a new mesh may be allocated where a deleted one was,
      // which the expired reference reveals.
      same = p.address == d.source && !p.mesh.expired() && p.revision == d.source->revision() && p.model.m == d.model.m;
    }
    // Assigned even when nothing changed, because the Draw records are new each frame and
    // DrawSurface finds its ranges by this number.
    d.parts = static_cast<int>(n++);
  }
  // Fewer draws than entries means that a mesh has gone, and its box may have hidden something.
  if (same && n == _found.parts.size()) return;
  _found.sight = _sight;
  _found.viewProjection = _viewProjection;
  _found.parts.resize(n);
  _occluders.Begin(_sight, _viewProjection);
  for (const Draw& d : opaque)
    if (d.parts >= 0) {
      HiddenParts& p = _found.parts[static_cast<size_t>(d.parts)];
      p.mesh = *d.owned;
      p.address = d.source;
      p.revision = d.source->revision();
      p.model = d.model;
      _occluders.Add(d.renderer, *d.source, d.model, d.renderer->bounds());
    }
  // A second loop, so that the boxes of all meshes are known before the first one is asked what is
  // hidden.
  for (const Draw& d : opaque)
    if (d.parts >= 0) Hide(d, _found.parts[static_cast<size_t>(d.parts)].ranges);
}

// Fills `hidden` with index ranges [begin, end) in ascending order; DrawSurface draws the gaps
// between them and relies on that order. Leaving early leaves the list empty, and the mesh is
// drawn whole.
void ScenePainter::Hide(const Draw& d, std::vector<std::pair<int, int>>& hidden) {
  hidden.clear();
  const auto& runs = d.source->shieldedRuns();
  // In the test below, the distance to the bounds times cosEdge is the least view depth that a
  // visible point of them can have: a distance of 2 and 0.647 give 1.29. The comparisons are
  // negated so that a NaN also ends in drawing everything.
  LinearPart linear;
  // The hiding surface must lie beyond the near plane, which cuts it away.
  if (runs.empty() || !(_sight.near > 0 && _sight.far > _sight.near) || !Invert(d.model, linear) ||
      !(DistanceToBox(_sight.eye, d.renderer->bounds()) * _sight.cosEdge > _sight.near))
    return;
  // Takes the eye into the mesh's space, first undoing the translation, then the linear part. With
  // a scale of 2 and a translation of (10, 0, 0), an eye at (14, 0, 0) becomes (2, 0, 0).
  const Vector3 e = _sight.eye - Vector3{d.model.at(0, 3), d.model.at(1, 3), d.model.at(2, 3)};
  auto row = [&](int r) { return linear.inverse[r][0] * e.x + linear.inverse[r][1] * e.y + linear.inverse[r][2] * e.z; };
  const Vector3 eye{row(0), row(1), row(2)};
  // Runs that the mesh's own box hides, and parts of the others that a box of another mesh hides.
  for (size_t i = 0; i < runs.size(); ++i) {
    const ShieldedRun& run = runs[i];
    // Lengths in the mesh's space become bounds in the world: the gap is taken at its smallest and
    // the distance below at its largest. Under an uneven scale both err towards drawing the run.
    const float shielding = run.Shielding(eye) * linear.shrink;
    const float farthest = ((eye - run.center).magnitude() + run.radius) * linear.stretch;
    if (shielding > 0 && DepthApart(_sight, shielding, farthest)) {
      // Joins neighbours to save draws: [0, 30) followed by a run of 12 from 30 becomes [0, 42).
      if (!hidden.empty() && hidden.back().second == run.first) hidden.back().second = run.first + run.count;
      else hidden.emplace_back(run.first, run.first + run.count);
    } else {
      // The owner is the same pointer that FindHidden gave to Add, which lets the search pass over
      // the mesh's own boxes.
      _occluders.Hidden(d.renderer, *d.source, i, d.model, hidden);
    }
  }
}

// Expects the surface program in use and SetupFrame done. Uniforms that a mode does not need are
// not reset and keep an earlier draw's values, so the shader may read in each mode only what is
// set for it here.
void ScenePainter::DrawSurface(const Draw& d, bool opaque, RenderStats& stats) {
  const Material& m = *d.material;
  const ShaderDeclaration& shader = *d.shader;
  _surface.Set("u_model", d.model);
  _surface.Set("u_mode", static_cast<int>(d.mode));
  _surface.Set("u_color", ColorOr(m, shader.baseColor, Color::white()));
  // Stays null when the shader names no texture, the material's name is empty or the cache returns
  // none; the base colour then goes without one.
  const Texture* texture = nullptr;
  if (!shader.texture.empty())
    if (std::string name = m.GetTexture(shader.texture); !name.empty()) texture = _textures.Sprite(name);
  _surface.Set("u_hasTexture", texture ? 1 : 0);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->id());
  }
  if (d.mode == kLit || d.mode == kMasked || d.mode == kMaskedSheen) {
    // Where the shader has a switch, it blends from the off colour to this one: 0.25 goes a
    // quarter of the way. A material without the property counts as switched on.
    Color e = ColorOr(m, shader.emissionColor, Color::black());
    if (!shader.emissionSwitch.empty())
      e = Color::Lerp(ColorOr(m, shader.emissionColorOff, Color::black()), e, FloatOr(m, shader.emissionSwitch, 1));
    _surface.Set("u_emissionColor", Vector3{e.r, e.g, e.b});
    _surface.Set("u_emissionPower", FloatOr(m, shader.emissionPower, 1));
  }
  if (d.mode == kMasked || d.mode == kMaskedSheen) {
    _surface.Set("u_tint", ColorOr(m, shader.tint, Color::white()));
    _surface.Set("u_whiten", FloatOr(m, shader.whiten, 0));
  } else if (d.mode == kEdgeBand) {
    _surface.Set("u_fill", FloatOr(m, shader.fill, 0));
  }
  glBindVertexArray(d.mesh->vao);
  const std::vector<std::pair<int, int>>* hidden = opaque && d.parts >= 0 ? &_found.parts[static_cast<size_t>(d.parts)].ranges : nullptr;
  if (d.runs) {
    // Turned off again after the draw, so that the next surface shows both faces.
    if (d.closed) glEnable(GL_CULL_FACE);
    DrawRuns(*d.runs, stats);
    glDisable(GL_CULL_FACE);
  } else if (!hidden || hidden->empty()) {
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    stats.triangles += d.mesh->indexCount / 3;
  } else {
    // Turns the hidden ranges into the kept ones. Of 90 indices with [0, 30) and [60, 75) hidden,
    // [30, 60) comes from the gap and [75, 90) from the rest after the loop.
    _kept.clear();
    int drawn = 0;
    for (const auto& [begin, end] : *hidden) {
      if (begin > drawn) _kept.emplace_back(drawn, begin);
      drawn = end;
    }
    if (d.mesh->indexCount > drawn) _kept.emplace_back(drawn, d.mesh->indexCount);
    DrawRuns(_kept, stats);
  }
  ++stats.meshesDrawn;
  ++stats.drawCalls;
}

// Draws several index ranges of the bound vertex array with one GL call. The two lists are members
// only to keep their memory between calls.
void ScenePainter::DrawRuns(const std::vector<std::pair<int, int>>& runs, RenderStats& stats) {
  _counts.clear();
  _offsets.clear();
  for (const auto& [begin, end] : runs) {
    if (end <= begin) continue;
    _counts.push_back(end - begin);
    // GL wants the start in bytes: index 30 lies at 30 * 4 = 120.
    _offsets.push_back(reinterpret_cast<const void*>(static_cast<uintptr_t>(begin) * sizeof(GLuint)));
    stats.triangles += (end - begin) / 3;
  }
  if (!_counts.empty())
    glMultiDrawElements(GL_TRIANGLES, _counts.data(), GL_UNSIGNED_INT, _offsets.data(), static_cast<GLsizei>(_offsets.size()));
}

// Closes the covers when no sky was drawn. It must follow the full clear in Paint, which would
// undo it.
void ScenePainter::ShutOut(const std::vector<Rect>& covers) {
  if (covers.empty()) return;
  // Depth 0 there: with the scene's depth test (less or equal) nothing behind the near plane passes.
  glEnable(GL_SCISSOR_TEST);
  glClearDepth(0);
  for (const Rect& c : covers) {
    const auto [x0, y0, x1, y1] = PixelsOf(c);
    if (x1 <= x0 || y1 <= y0) continue;
    // Scissor rectangles count from the bottom-left, as the covers do, so no flip is needed.
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // The clear value and the scissor are both restored; otherwise later drawing would be confined
  // to the last cover.
  glClearDepth(1);
  glDisable(GL_SCISSOR_TEST);
}

// True only when the screen rectangle around the whole box fits inside a single cover. Two covers
// that hide it together do not count, so some hidden meshes are still drawn but no visible one is
// dropped.
bool ScenePainter::Covered(const Bounds& box, const std::vector<Rect>& covers) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int k = 0; k < 8; ++k) {
    // The bits of k pick the signs: 5 is +x, -y, +z.
    const Vector3 corner = box.center + Vector3{k & 1 ? box.extents.x : -box.extents.x, k & 2 ? box.extents.y : -box.extents.y,
                                                k & 4 ? box.extents.z : -box.extents.z};
    const Mat4& m = _viewProjection;
    const float w = m.at(3, 0) * corner.x + m.at(3, 1) * corner.y + m.at(3, 2) * corner.z + m.at(3, 3);
    // Dividing by a w near zero or below would throw the corner to a wrong place, so such a box
    // counts as visible.
    if (!(w > 1e-4f)) return false;  // reaches behind the eye
    const float x = (m.at(0, 0) * corner.x + m.at(0, 1) * corner.y + m.at(0, 2) * corner.z + m.at(0, 3)) / w;
    const float y = (m.at(1, 0) * corner.x + m.at(1, 1) * corner.y + m.at(1, 2) * corner.z + m.at(1, 3)) / w;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  const float w = static_cast<float>(_width) / 2, h = static_cast<float>(_height) / 2;
  // In pixels, a pixel's margin around for rasterisation; what lies beyond the view is never drawn.
  x0 = std::max((x0 + 1) * w - 1, 0.0f);
  x1 = std::min((x1 + 1) * w + 1, 2 * w);
  y0 = std::max((y0 + 1) * h - 1, 0.0f);
  y1 = std::min((y1 + 1) * h + 1, 2 * h);
  // Rounds the covers inwards just as PixelsOf does, so a mesh is left out only where the depth
  // was closed as well.
  for (const Rect& c : covers)
    if (x0 >= std::ceil(c.xMin()) && x1 <= std::floor(c.xMax()) && y0 >= std::ceil(c.yMin()) && y1 <= std::floor(c.yMax())) return true;
  return false;
}

// Draws all overlays through one batch, with the blending and depth state that Paint set for the
// transparent pass. The counters start at zero here so that they can be added to the frame's
// totals.
void ScenePainter::DrawOverlays(const Camera& camera, RenderStats& stats) {
  _batch.ResetCounters();
  _batch.Begin(_viewProjection);
  _batch.SetFontTexture(_font.texture().id());
  const Transform& t = *camera.transform();
  DrawLines(t.position());
  DrawParticles(camera);
  DrawSprites();
  DrawTextMeshes();
  // Must come before the counters are read, since the last draw call happens in it.
  _batch.Flush();
  glBindVertexArray(0);
  stats.overlayQuads += _batch.quadCount();
  stats.drawCalls += _batch.drawCalls();
}

// Draws each line as a ribbon turned towards the eye, with its width and colour following the
// length covered so far.
void ScenePainter::DrawLines(Vector3 eye) {
  for (Component* c : LineRenderer::Enabled().All()) {
    auto* line = static_cast<LineRenderer*>(c);
    if (!line->enabled() || line->positionCount() < 2) continue;
    std::vector<Vector3> points;
    for (const Vector3& p : line->positions()) points.push_back(line->useWorldSpace() ? p : line->transform()->TransformPoint(p));
    // Distances from the start: segments of 3 and 1 give 0, 3, 4, so the middle point lies at 0.75
    // of the line, not at half.
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    // 1 when all points coincide, so that nothing is divided by zero.
    float total = along.back() > 0 ? along.back() : 1;
    auto side = [&](size_t i) {
      // The direction runs from the previous point to the next, or along the single segment at an
      // end. Both segments at a bend thus get the same side vector and join without a gap.
      Vector3 dir = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
      float t = along[i] / total;
      float width = (line->startWidth() + (line->endWidth() - line->startWidth()) * t) * line->widthMultiplier();
      // At right angles to both the line and the sight line, which makes the ribbon show its full
      // width to the eye.
      return Vector3::Cross(dir, eye - points[i]).normalized() * (width / 2);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      Vector3 s0 = side(i), s1 = side(i + 1);
      // Split the segment so that gradient keys inside it show.
      constexpr int kSteps = 8;
      for (int k = 0; k < kSteps; ++k) {
        float a = static_cast<float>(k) / kSteps, b = static_cast<float>(k + 1) / kSteps;
        Vector3 pa = Vector3::LerpUnclamped(points[i], points[i + 1], a), pb = Vector3::LerpUnclamped(points[i], points[i + 1], b);
        Vector3 sa = Vector3::LerpUnclamped(s0, s1, a), sb = Vector3::LerpUnclamped(s0, s1, b);
        Color ca = line->colorGradient().Evaluate((along[i] + (along[i + 1] - along[i]) * a) / total);
        Color cb = line->colorGradient().Evaluate((along[i] + (along[i + 1] - along[i]) * b) / total);
        // Two corners at the step's start, then two at its end, matching the colour order below.
        const Vector3 corners[4] = {pa - sa, pa + sa, pb + sb, pb - sb};
        const Color colors[4] = {ca, ca, cb, cb};
        _batch.Quad(corners, colors);
      }
    }
  }
}

// Keeps no state per particle: each position follows from the emission, the index and the age, so
// a frame can be drawn without the ones before it.
void ScenePainter::DrawParticles(const Camera& camera) {
  const float now = Time::time();
  const Transform& eye = *camera.transform();
  const Vector3 right = eye.right(), up = eye.up(), forward = eye.forward();
  // World height of the view at unit distance.
  const float viewHeight = 2 * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  for (Component* c : ParticleSystem::Enabled().All()) {
    auto* ps = static_cast<ParticleSystem*>(c);
    if (!ps->enabled() || ps->particleCount() <= 0) continue;
    const ParticleLook& look = ps->look();
    // Also turns away NaN, and keeps the division by the lifetime below valid.
    if (!(look.lifetime > 0)) continue;
    const Texture* picture = look.sprite.empty() ? nullptr : _textures.Sprite(look.sprite);
    if (picture) _batch.SetTexture(picture->id());
    const QuadFill fill = picture ? QuadFill::Texture : QuadFill::Flat;
    const auto& emissions = ps->emissions();
    // From the newest back, so the first one past its lifetime ends the loop. This needs the
    // emissions to be stored in order of time.
    for (auto it = emissions.rbegin(); it != emissions.rend(); ++it) {
      float age = now - it->time;
      if (age > look.lifetime) break;
      // An emission timed after the present is skipped without ending the loop, as older ones may
      // be alive.
      if (age < 0) continue;
      float life = age / look.lifetime;
      // With fadeFrom 0.6, a life of 0.8 is half faded. From 1 upwards there is no fading and no
      // division by zero.
      float fade = look.fadeFrom < 1 ? Mathf::Clamp01((life - look.fadeFrom) / (1 - look.fadeFrom)) : 0;
      Color color = it->color;
      color.a *= 1 - fade;
      // Bounds the quads of one emission, whatever count it asks for.
      int count = std::min(it->count, 64);
      for (int k = 0; k < count; ++k) {
        Vector3 dir = it->rotation * ParticleDirection(k, it->time);
        float out = look.startOffset + look.speed * ParticleSpeedShare(k, it->time) * age;
        Vector3 p = it->position + dir * out + Vector3::down() * (0.5f * look.gravity * age * age);
        float size = Mathf::Lerp(look.startSize, look.endSize, life);
        if (look.minScreenSize > 0) {
          // Depth along the view axis; the floor keeps the size positive for particles beside or
          // behind the eye. A minScreenSize of 0.02 at 60 degrees and depth 10 gives at least 0.02
          // * 1.155 * 10 = 0.23.
          const float depth = std::max(Vector3::Dot(p - eye.position(), forward), 0.01f);
          size = std::max(size, look.minScreenSize * viewHeight * depth);
        }
        const float half = size / 2;
        const Vector3 corners[4] = {p - right * half - up * half, p - right * half + up * half, p + right * half + up * half,
                                    p + right * half - up * half};
        _batch.Quad(corners, Rect(0, 0, 1, 1), color, fill);
      }
    }
  }
}

// Places each sprite by its own transform, centred on the origin and not turned to the camera. One
// whose texture is not found is drawn as a plain rectangle in its colour.
void ScenePainter::DrawSprites() {
  for (Component* c : SpriteRenderer::Enabled().All()) {
    auto* sprite = static_cast<SpriteRenderer*>(c);
    if (!sprite->enabled()) continue;
    const Vector2 half = sprite->size() * 0.5f;
    Mat4 model = Mat4::LocalToWorld(*sprite->transform());
    auto at = [&](float x, float y) { return model.MultiplyPoint({x, y, 0}); };
    const Vector3 corners[4] = {at(-half.x, -half.y), at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y)};
    const Texture* texture = sprite->sprite().empty() ? nullptr : _textures.Sprite(sprite->sprite());
    if (texture) {
      _batch.SetTexture(texture->id());
      _batch.Quad(corners, Rect(0, 0, 1, 1), sprite->color(), QuadFill::Texture);
    } else {
      _batch.Quad(corners, Rect(0, 0, 1, 1), sprite->color(), QuadFill::Flat);
    }
  }
}

void ScenePainter::DrawTextMeshes() {
  constexpr float kRasterSize = 48;
  for (Component* c : TextMesh::Enabled().All()) {
    auto* tm = static_cast<TextMesh*>(c);
    if (!tm->enabled() || tm->text().empty() || !_font.loaded()) continue;
    // The height of an em in the world: characterSize 1 and fontSize 40 give 4, so the scale below
    // is 4 / 48. A font size of 0 or less counts as 13.
    float em = tm->characterSize() * static_cast<float>(tm->fontSize() > 0 ? tm->fontSize() : 13) / 10;
    float scale = em / kRasterSize;
    // Laid out at kRasterSize and scaled afterwards, so that constant sets the glyphs' sharpness
    // and not their size in the scene.
    auto runs = ui::RichText::Parse(tm->text(), kRasterSize);
    // The boxes are far larger than a text, so it has practically no edge to wrap at. The
    // left-aligned one starts at x = 0 and the other is centred on it; both have their middle at y
    // = 0.
    TextLayoutResult layout =
        tm->leftAligned() ? LayoutText(_font, runs, tm->color(), 1, Rect(0, -1e5f, 2e5f, 2e5f), ui::TextAnchor::MiddleLeft)
                          : LayoutText(_font, runs, tm->color(), 1, Rect(-1e5f, -1e5f, 2e5f, 2e5f), ui::TextAnchor::MiddleCenter);
    Mat4 model = Mat4::LocalToWorld(*tm->transform());
    for (const PlacedGlyph& g : layout.glyphs) {
      auto at = [&](float x, float y) { return model.MultiplyPoint({x * scale, y * scale, 0}); };
      const Vector3 corners[4] = {at(g.box.xMin(), g.box.yMin()), at(g.box.xMin(), g.box.yMax()), at(g.box.xMax(), g.box.yMax()),
                                  at(g.box.xMax(), g.box.yMin())};
      // Inline pictures come from the glyph sheet and keep their own colours unless they are to be
      // tinted. Letters use the font texture set in DrawOverlays, so both kinds can share a batch.
      if (g.sprite) {
        _batch.SetTexture(_textures.Glyphs().id());
        _batch.Quad(corners, GlyphSheet::CellUV(g.spriteIndex), g.tint ? g.color : Color::white(), QuadFill::Texture);
      } else {
        _batch.Quad(corners, Rect::MinMaxRect(g.u0, g.v0, g.u1, g.v1), g.color, QuadFill::Font);
      }
    }
  }
}

}  // namespace eng::render
