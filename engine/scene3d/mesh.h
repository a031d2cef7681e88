#pragma once
// Triangle mesh data built at run time: vertices, triangle indices, per-vertex colours, two sets of
// texture coordinates and normals, and the bounds of the vertices. Every change raises the revision,
// so a renderer knows when to upload the mesh again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  explicit Mesh(std::string name = "") : _name(std::move(name)) {}
  static MeshPtr Create(std::string name = "") { return std::make_shared<Mesh>(std::move(name)); }

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Setting the vertices recalculates the bounds.
  void SetVertices(std::vector<Vector3> vertices);
  // Indices outside the vertex list, or a count that is not a multiple of 3, are refused with an
  // error line and leave the triangles unchanged.
  bool SetTriangles(std::vector<int> triangles);
  void SetColors(std::vector<Color> colors) { _colors = std::move(colors); ++_revision; }
  void SetUVs(std::vector<Vector2> uv) { _uv = std::move(uv); ++_revision; }
  // Second texture coordinates: shader masks (the team-colour shaders read them).
  void SetUV2(std::vector<Vector2> uv) { _uv2 = std::move(uv); ++_revision; }
  void SetNormals(std::vector<Vector3> normals) { _normals = std::move(normals); ++_revision; }
  void Clear();
  void RecalculateBounds();

  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<int>& triangles() const { return _triangles; }
  const std::vector<Color>& colors() const { return _colors; }
  const std::vector<Vector2>& uv() const { return _uv; }
  const std::vector<Vector2>& uv2() const { return _uv2; }
  const std::vector<Vector3>& normals() const { return _normals; }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }
  const Bounds& bounds() const { return _bounds; }
  uint64_t revision() const { return _revision; }

 private:
  std::string _name;
  std::vector<Vector3> _vertices;
  std::vector<int> _triangles;
  std::vector<Color> _colors;
  std::vector<Vector2> _uv;
  std::vector<Vector2> _uv2;
  std::vector<Vector3> _normals;
  Bounds _bounds;
  uint64_t _revision = 0;
};

}  // namespace eng
