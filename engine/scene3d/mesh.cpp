#include "engine/scene3d/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

float ShieldedRun::Shielding(Vector3 eye) const {
  const float reach = std::fabs(Vector3::Dot(normal, box.extents));
  const float behind = Vector3::Dot(normal, box.center) + reach - Vector3::Dot(normal, eye);
  if (!(margin > 0) || !(behind > 0) || !(eye.y > box.min().y) || box.Contains(eye)) return 0;
  // A sight line from the eye to a point of the run crosses the face's plane at most this far from where the
  // point stands over the face.
  const float drift = ((eye - center).magnitude() + radius) * depth / (depth + behind);
  if (!(drift < margin)) return 0;
  // It crosses inside the face, so before that it entered the box through another face, at least as far back
  // as the crossing lies from the face's edges or from the opposite face.
  return std::min(margin - drift, 2 * reach);
}

namespace {

// Node k of a run's span tree holds pairs [lo, hi) of its triangles.
Bounds FillSpans(const Mesh& mesh, const ShieldedRun& run, std::vector<Bounds>& nodes, size_t k, int lo, int hi) {
  Bounds b;
  if (hi - lo == 1) {
    const auto& t = mesh.triangles();
    const int from = Mesh::RunSpanIndex(run, lo), to = Mesh::RunSpanIndex(run, hi);
    b = Bounds(mesh.vertices()[static_cast<size_t>(t[static_cast<size_t>(from)])], Vector3::zero());
    for (int i = from; i < to; ++i) b.Encapsulate(mesh.vertices()[static_cast<size_t>(t[static_cast<size_t>(i)])]);
  } else {
    const int mid = (lo + hi) / 2;
    b = FillSpans(mesh, run, nodes, 2 * k, lo, mid);
    b.Encapsulate(FillSpans(mesh, run, nodes, 2 * k + 1, mid, hi));
  }
  nodes[k] = b;
  return b;
}

}  // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  _shieldedRuns.clear();
  _runSpans.clear();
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
  _shieldedRuns.clear();
  _runSpans.clear();
  ++_revision;
  return true;
}

bool Mesh::SetShieldedRuns(std::vector<ShieldedRun> runs) {
  for (const ShieldedRun& r : runs)
    if (r.first < 0 || r.count < 0 || r.first % 3 || r.count % 3 || r.first + r.count > static_cast<int>(_triangles.size())) {
      Log::Error("Mesh '" + _name + "': shielded run outside the triangles");
      return false;
    }
  std::sort(runs.begin(), runs.end(), [](const ShieldedRun& a, const ShieldedRun& b) { return a.first < b.first; });
  for (size_t i = 1; i < runs.size(); ++i)
    if (runs[i].first < runs[i - 1].first + runs[i - 1].count) {
      Log::Error("Mesh '" + _name + "': shielded runs overlap");
      return false;
    }
  _shieldedRuns = std::move(runs);
  ++_revision;
  _runSpans.assign(_shieldedRuns.size(), {});
  for (size_t i = 0; i < _shieldedRuns.size(); ++i) {
    const int pairs = RunSpanPairs(_shieldedRuns[i]);
    if (pairs == 0) continue;
    _runSpans[i].resize(4 * static_cast<size_t>(pairs));
    FillSpans(*this, _shieldedRuns[i], _runSpans[i], 1, 0, pairs);
  }
  return true;
}

void Mesh::Clear() {
  _vertices.clear();
  _triangles.clear();
  _colors.clear();
  _uv.clear();
  _uv2.clear();
  _normals.clear();
  _shieldedRuns.clear();
  _runSpans.clear();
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
