#include "engine/scene3d/mesh.h"

#include "engine/core/log.h"

namespace eng {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  ++_revision;
  RecalculateBounds();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  bool valid = triangles.size() % 3 == 0;
  for (int i : triangles) valid = valid && i >= 0 && i < vertexCount();
  if (!valid) {
    Log::Error("Mesh '" + _name + "': triangle indices out of range or not a multiple of 3");
    return false;
  }
  _triangles = std::move(triangles);
  ++_revision;
  return true;
}

void Mesh::Clear() {
  _vertices.clear();
  _triangles.clear();
  _colors.clear();
  _uv.clear();
  _uv2.clear();
  _normals.clear();
  ++_revision;
  _bounds = Bounds();
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  _bounds = Bounds(_vertices.front(), Vector3::zero());
  for (const Vector3& v : _vertices) _bounds.Encapsulate(v);
}

}  // namespace eng
