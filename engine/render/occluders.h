#pragma once
// What the opaque meshes of a frame hide from the camera. The boxes that meshes mark under their shielded runs
// are solid (sides and top drawn, see ShieldedRun); a part of another mesh's run whose every sight line passes
// through such a box, far enough behind it for the depth buffer to tell them apart, cannot show, so a painter
// may leave it out. Judged on parts of runs down to pairs of triangles (Mesh::runSpans).
#include <utility>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/render/mat4.h"
#include "engine/scene3d/mesh.h"

namespace eng::render {

// The camera as far as hiding is concerned.
struct Sight {
  Vector3 eye;
  float near = 0, far = 0;
  float cosEdge = 0;  // of the widest angle between a sight line in the view and the view axis
  bool operator==(const Sight&) const = default;
};

// The inverse of a matrix's linear part A, and bounds of how much A stretches and shrinks lengths.
struct LinearPart {
  float inverse[3][3];
  float stretch, shrink;
};
bool Invert(const Mat4& m, LinearPart& out);
float DistanceToBox(Vector3 p, const Bounds& box);
// Whether a surface `gap` nearer than one at most `farthest` from the eye wins the depth test by a margin.
bool DepthApart(const Sight& sight, float gap, float farthest);

class Occluders {
 public:
  // How far inside a box's faces every sight line it hides must pass, in world units: room for the
  // rasteriser's snapping of vertices and for rounding.
  static constexpr float kSlack = 0.05f;

  void Begin(const Sight& sight, const Mat4& viewProjection);
  // A mesh drawn opaque in this frame, by its owner (the renderer), model matrix and world bounds.
  void Add(const void* owner, const Mesh& mesh, const Mat4& model, const Bounds& worldBounds);
  // Appends to `hidden`, in order, the ranges [begin, end) of the run's triangle indices that a box of another
  // owner hides; the mesh is drawn with `model`.
  void Hidden(const void* owner, const Mesh& mesh, size_t run, const Mat4& model, std::vector<std::pair<int, int>>& hidden);
  int boxes() const { return static_cast<int>(_boxes.size()); }

 private:
  struct Box {
    const void* owner;
    LinearPart linear;
    Vector3 origin;  // the model's translation
    Bounds box, inner;  // in the mesh's space; inner is kSlack inside
    Vector3 eye;        // in the mesh's space
    float x0, y0, x1, y1, wNear;  // on the screen (normalised device coordinates), the nearest view depth
  };
  // A box of a mesh's space on the screen: its corners' bounding rectangle and farthest view depth.
  struct Span {
    Vector3 corners[8];  // in the mesh's space
    int count;
    float x0, y0, x1, y1, wFar;
  };
  struct Walk {
    const void* owner;
    const Mesh& mesh;
    size_t run;
    const Mat4& model;
    Mat4 clip;  // the mesh's space to clip space
    std::vector<std::pair<int, int>>& hidden;
  };
  static constexpr int kGrid = 16;
  bool Measure(const Bounds& local, const Mat4& clip, Span& out) const;
  bool Proves(const Box& b, const Span& s, const Mat4& model) const;
  void Visit(Walk& walk, size_t node, int lo, int hi, int level);

  Sight _sight;
  Mat4 _viewProjection;
  std::vector<Box> _boxes;
  std::vector<int> _cells[kGrid * kGrid];
  std::vector<int> _seen;
  int _stamp = 0;
  std::vector<std::vector<int>> _levels;  // candidate boxes per depth of the span tree
};

}  // namespace eng::render
