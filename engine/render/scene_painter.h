#pragma once
// Draws the 3D scene from the main camera with depth: mesh renderers with their materials (lit by one
// directional light and the ambient colour, fogged as the render settings say), transparent surfaces
// after opaque ones from far to near, then line renderers with their gradients, particle bursts as
// camera-facing billboards, sprites and 3D texts. With the camera's render data asking for them, the main
// light's shadows fall on the ground as flat projections (not at the "Low" quality level), and
// post-processing grades the city's colours by the enabled volumes. Opaque meshes leave out the runs of
// triangles that their own boxes hide from the camera (windows on the far walls).
#include "engine/render/mat4.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader_program.h"

#include <vector>

namespace eng {
class Camera;
class Material;
class MeshRenderer;
}  // namespace eng

namespace eng::render {

class FontAtlas;
class MeshCache;
class QuadBatch;
class TextureCache;

class ScenePainter {
 public:
  // Sky colour behind the city when fog is off.
  static constexpr Color kSky{0.56f, 0.72f, 0.88f, 1};
  // How long a particle of a burst lives, in seconds of game time.
  static constexpr float kParticleLifetime = 1.2f;

  ScenePainter(MeshCache& meshes, QuadBatch& batch, FontAtlas& font, TextureCache& textures);
  // Clears the bound framebuffer and draws; false (after clearing to black) without a main camera.
  bool Paint(int width, int height, RenderStats& stats);

 private:
  struct Draw;
  void SetupFrame(const Camera& camera, bool grade);
  void DrawShadows(const std::vector<Draw>& opaque, RenderStats& stats);
  // Whether some of the mesh is hidden; then _counts and _offsets hold the index ranges to draw.
  bool LeaveOutHidden(const Draw& d);
  void DrawSurface(const Draw& d, bool opaque, RenderStats& stats);
  void DrawOverlays(const Camera& camera, RenderStats& stats);
  void DrawLines(Vector3 cameraPosition);
  void DrawParticles(Vector3 right, Vector3 up);
  void DrawSprites();
  void DrawTextMeshes();

  MeshCache& _meshes;
  QuadBatch& _batch;
  FontAtlas& _font;
  TextureCache& _textures;
  ShaderProgram _surface;
  Mat4 _viewProjection;
  struct Sight {
    Vector3 eye;
    float near = 0, far = 0;
    float cosEdge = 0;  // of the widest angle between a sight line in the view and the view axis
  } _sight;
  std::vector<GLsizei> _counts;
  std::vector<const void*> _offsets;
};

}  // namespace eng::render
