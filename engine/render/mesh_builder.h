#pragma once
// Builds meshes from flat-shaded quads, boxes and roofs with per-face colours and shader masks (the
// second uv set: x where the tint shows, y where emission glows; see ShaderDeclaration::Program). Faces are listed as seen from
// outside, bottom-left first and clockwise, as the scene's meshes are.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene3d/mesh.h"

namespace eng::render {

struct SurfaceMask {
  float tint = 0;
  float glow = 0;
};

class MeshBuilder {
 public:
  MeshBuilder& Quad(Vector3 bottomLeft, Vector3 topLeft, Vector3 topRight, Vector3 bottomRight, Color color, SurfaceMask mask = {});
  MeshBuilder& Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, SurfaceMask mask = {});
  // An axis-aligned box by its centre and size; without a bottom face unless asked.
  MeshBuilder& Box(Vector3 center, Vector3 size, Color color, SurfaceMask mask = {}, bool bottom = false);
  // A ridge roof over the rectangle of base (centre of the eaves) and size x by z, ridge along x.
  MeshBuilder& GableRoof(Vector3 base, Vector2 size, float height, Color roof, Color gable, SurfaceMask gableMask = {});
  // A four-sided pyramid roof over the rectangle.
  MeshBuilder& PyramidRoof(Vector3 base, Vector2 size, float height, Color roof);

  // Marks the triangles added since indexCount() was `first` as standing in front of the face of a box added
  // before (with Box, without a bottom) whose outward axis is `normal`; see ShieldedRun.
  MeshBuilder& Shielded(int first, Vector3 boxCenter, Vector3 boxSize, Vector3 normal);

  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  int indexCount() const { return static_cast<int>(_triangles.size()); }
  MeshPtr Build(std::string name) const;

 private:
  void Vertex(Vector3 p, Vector3 normal, Color color, SurfaceMask mask);
  std::vector<Vector3> _vertices, _normals;
  std::vector<Color> _colors;
  std::vector<Vector2> _masks;
  std::vector<int> _triangles;
  std::vector<ShieldedRun> _shielded;
};

}  // namespace eng::render
