#pragma once
// Draws the 3D scene from the main camera with depth: mesh renderers with their materials (lit by one
// directional light and the ambient colour, fogged as the render settings say), transparent surfaces
// after opaque ones from far to near, then line renderers with their gradients, particle bursts as
// camera-facing billboards of their systems' look (picture, size, flight and fade), sprites and 3D texts,
// in front of the render settings' skybox (a gradient with the sun, when its shader is declared a sky). With
// the camera's render data asking for them, the main light's shadows fall on the ground as flat projections
// (not at the "Low" quality level; soft, with a penumbra, when the light's are and the level allows), and
// post-processing grades the city's colours by the enabled volumes. Opaque meshes leave out the runs of
// triangles that their own boxes hide from the camera (windows on the far walls) and the parts of runs that
// the boxes of other opaque meshes hide (windows behind the next building). The culling walk's result is
// kept from frame to frame while nothing it reads has changed. Members of far batches that look small are
// drawn as their runs of the batches (see FarBatch). Parts of the view that the interface covers opaquely
// are kept out of the depth test's reach, and meshes that lie wholly inside one of them are not drawn
// (their shadows still are).
#include "engine/render/far_levels.h"
#include "engine/render/mat4.h"
#include "engine/render/occluders.h"
#include "engine/render/render_stats.h"
#include "engine/render/shader_program.h"
#include "engine/scene3d/camera.h"
#include "engine/math/rect.h"
#include "engine/scene3d/mesh.h"

#include <utility>
#include <vector>

namespace eng {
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

  ScenePainter(MeshCache& meshes, QuadBatch& batch, FontAtlas& font, TextureCache& textures);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;
  // Clears the bound framebuffer and draws from the camera, or the main (else the first) camera; false
  // (after clearing to black) without one. covers: rectangles of the framebuffer (pixels, from its
  // bottom-left corner) that will be painted over opaquely.
  bool Paint(int width, int height, RenderStats& stats, Camera* camera = nullptr, const std::vector<Rect>& covers = {});
  // The camera a frame is drawn from: the main camera, else the first enabled one, or none.
  static Camera* ViewCamera();

 private:
  struct Draw;
  void SetupFrame(const Camera& camera, bool grade);
  // The render settings' skybox behind everything, when its shader draws as a sky, with the covers' pixels
  // kept from the depth test; false, drawing nothing, without such a skybox.
  bool DrawSky(const Camera& camera, bool grade, const std::vector<Rect>& covers);
  // Fills _culled for the camera, or keeps it from the last frame.
  void Cull(const Camera& camera, const Camera::ViewVolume& view);
  void DrawShadows(const std::vector<Draw>& opaque, RenderStats& stats);
  // Finds, or keeps from the last frame, the index ranges of the opaque meshes that are hidden.
  void FindHidden(std::vector<Draw>& opaque);
  void Hide(const Draw& d, std::vector<std::pair<int, int>>& hidden);
  void DrawSurface(const Draw& d, bool opaque, RenderStats& stats);
  // The runs [begin, end) of the bound mesh's triangle indices in one call.
  void DrawRuns(const std::vector<std::pair<int, int>>& runs, RenderStats& stats);
  // Keeps the covers' pixels from the depth test (when no sky does).
  void ShutOut(const std::vector<Rect>& covers);
  // Whether the box lies on the screen wholly inside one of the covers.
  bool Covered(const Bounds& box, const std::vector<Rect>& covers) const;
  void DrawOverlays(const Camera& camera, RenderStats& stats);
  void DrawLines(Vector3 cameraPosition);
  void DrawParticles(const Camera& camera);
  void DrawSprites();
  void DrawTextMeshes();

  MeshCache& _meshes;
  QuadBatch& _batch;
  FontAtlas& _font;
  TextureCache& _textures;
  ShaderProgram _surface;
  ShaderProgram _shadow;
  ShaderProgram _sky;
  GLuint _skyVao = 0, _skyVbo = 0;  // the sky's triangles: x, y in normalized device space, depth
  std::vector<float> _skyVertices;
  Mat4 _viewProjection;
  Sight _sight;
  Occluders _occluders;
  // What was found hidden, per opaque mesh with shielded runs in draw order, for the camera and placements
  // it was found with. While the weak pointer lives, no other mesh can stand at the same address.
  struct HiddenParts {
    std::weak_ptr<Mesh> mesh;
    const Mesh* address = nullptr;
    uint64_t revision = 0;
    Mat4 model;
    std::vector<std::pair<int, int>> ranges;  // of triangle indices, in order
  };
  struct {
    Sight sight;
    Mat4 viewProjection;
    std::vector<HiddenParts> parts;
  } _found;
  // The enabled mesh renderers with a filter and a material inside the view, in the registry's order, and
  // how many lay outside it. They hold while the registry's list, the renderers' transforms (watched),
  // the layers, the materials, filters and mesh bounds (CullStamp) and the view stay the same.
  struct CullKey {
    uint64_t registry = 0, watched = 0, layers = 0, stamp = 0;
    int mask = 0;
    Camera::ViewVolume view;
    bool operator==(const CullKey& o) const;
  };
  struct {
    bool valid = false;
    CullKey key;
    std::vector<const MeshRenderer*> seen;
    int outside = 0;
  } _culled;
  FarLevels _far;
  int _width = 0, _height = 0;
  std::vector<std::pair<int, int>> _kept;
  std::vector<GLsizei> _counts;
  std::vector<const void*> _offsets;
};

}  // namespace eng::render
