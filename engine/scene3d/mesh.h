#pragma once
// Triangle mesh data built at run time: vertices, triangle indices, per-vertex colours, two sets of
// texture coordinates and normals, and the bounds of the vertices. Every change raises the revision,
// so a renderer knows when to upload the mesh again. Runs of triangles that the mesh's own boxes hide
// from some eyes (windows on the far walls of a building) may be marked, so that a painter can leave
// them out; a change of vertices or triangles drops the marks.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace eng {

// Triangles that stand just in front of one face of a box in the same mesh (windows on a wall). The box
// has its side and top faces and none below; the face is a side or the top.
struct ShieldedRun {
  int first = 0, count = 0;  // a range of the mesh's triangle indices
  Bounds box;
  Vector3 normal;  // the face's outward axis
  // A sphere around the run's vertices; how far they stand in front of the face at most, and how far inside
  // its edges they stand at least (0 when one stands behind it or beside it).
  Vector3 center;
  float radius = 0, depth = 0, margin = 0;

  // For an eye in the mesh's space: how far in front of every point of the run, along the sight line to it,
  // the box's surface lies at least; 0 when the box may leave some point of the run in sight.
  float Shielding(Vector3 eye) const;
};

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
  // Runs outside the triangles or not of whole triangles are refused with an error line; kept in order.
  bool SetShieldedRuns(std::vector<ShieldedRun> runs);
  // The bounds of a run's triangles taken two at a time, as a binary tree over their order: node 1 holds the
  // whole run, node k's halves are nodes 2k and 2k + 1, down to single pairs (see RunSpanIndices).
  const std::vector<Bounds>& runSpans(size_t run) const { return _runSpans[run]; }
  // The pairs of triangles of a run and the triangle indices of pairs [lo, hi) of it.
  static int RunSpanPairs(const ShieldedRun& run) { return (run.count + 5) / 6; }
  static int RunSpanIndex(const ShieldedRun& run, int pair) { return run.first + std::min(run.count, 6 * pair); }

  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<int>& triangles() const { return _triangles; }
  const std::vector<Color>& colors() const { return _colors; }
  const std::vector<Vector2>& uv() const { return _uv; }
  const std::vector<Vector2>& uv2() const { return _uv2; }
  const std::vector<Vector3>& normals() const { return _normals; }
  const std::vector<ShieldedRun>& shieldedRuns() const { return _shieldedRuns; }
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
  std::vector<ShieldedRun> _shieldedRuns;
  std::vector<std::vector<Bounds>> _runSpans;
  Bounds _bounds;
  uint64_t _revision = 0;
};

}  // namespace eng
