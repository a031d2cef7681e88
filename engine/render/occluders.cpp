#include "engine/render/occluders.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::render {
namespace {

Vector3 ToLocal(const LinearPart& l, Vector3 origin, Vector3 world) {
  const Vector3 e = world - origin;
  auto row = [&](int r) { return l.inverse[r][0] * e.x + l.inverse[r][1] * e.y + l.inverse[r][2] * e.z; };
  return {row(0), row(1), row(2)};
}

float Axis(Vector3 v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// Whether the segment from a to b meets the box (faces included).
bool SegmentMeets(Vector3 a, Vector3 b, const Bounds& box) {
  float t0 = 0, t1 = 1;
  for (int k = 0; k < 3; ++k) {
    const float from = Axis(a, k), d = Axis(b, k) - from, lo = Axis(box.min(), k), hi = Axis(box.max(), k);
    if (d == 0) {
      if (from < lo || from > hi) return false;
      continue;
    }
    float u = (lo - from) / d, v = (hi - from) / d;
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (!(t0 <= t1)) return false;
  }
  return true;
}

}  // namespace

// The square roots of Gershgorin's bounds on the eigenvalues of A^T A (exact for rotations and scales along axes).
bool Invert(const Mat4& m, LinearPart& out) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  const float det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
                    a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
  if (!(std::fabs(det) > 1e-12f)) return false;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The cofactor of (c, r) over the determinant.
      const int r0 = (c + 1) % 3, r1 = (c + 2) % 3, c0 = (r + 1) % 3, c1 = (r + 2) % 3;
      out.inverse[r][c] = (a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0)) / det;
    }
  float most = 0, least = INFINITY;
  for (int i = 0; i < 3; ++i) {
    float diagonal = 0, others = 0;
    for (int j = 0; j < 3; ++j) {
      const float g = a(0, i) * a(0, j) + a(1, i) * a(1, j) + a(2, i) * a(2, j);
      if (i == j) diagonal = g;
      else others += std::fabs(g);
    }
    most = std::max(most, diagonal + others);
    least = std::min(least, diagonal - others);
  }
  if (!(least > 0)) return false;
  // A little slack for the rounding of the bounds themselves.
  out.stretch = std::sqrt(most) * 1.001f;
  out.shrink = std::sqrt(least) * 0.999f;
  return true;
}

float DistanceToBox(Vector3 p, const Bounds& box) {
  const Vector3 d = p - box.center;
  const float x = std::max(0.0f, std::fabs(d.x) - box.extents.x), y = std::max(0.0f, std::fabs(d.y) - box.extents.y),
              z = std::max(0.0f, std::fabs(d.z) - box.extents.z);
  return std::sqrt(x * x + y * y + z * z);
}

bool DepthApart(const Sight& sight, float gap, float farthest) {
  // A few steps of the 24-bit depth buffer at the farther surface, so the nearer one wins whatever the order.
  constexpr float kDepthSteps = 8.0f / (1 << 24);
  if (!(sight.near > 0 && sight.far > sight.near) || !(gap > 0)) return false;
  const float step = gap * sight.cosEdge * sight.far * sight.near / ((sight.far - sight.near) * farthest * farthest);
  return step >= kDepthSteps;
}

void Occluders::Begin(const Sight& sight, const Mat4& viewProjection) {
  _sight = sight;
  _viewProjection = viewProjection;
  _boxes.clear();
  for (auto& cell : _cells) cell.clear();
}

bool Occluders::Measure(const Bounds& local, const Mat4& clip, Span& out) const {
  // A flat box (a wall's windows) has four distinct corners.
  const Vector3 lo = local.min(), hi = local.max();
  out.count = 0;
  for (int i = 0; i < 8; ++i) {
    if (((i & 1) && lo.x == hi.x) || ((i & 2) && lo.y == hi.y) || ((i & 4) && lo.z == hi.z)) continue;
    out.corners[out.count++] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  }
  out.x0 = out.y0 = INFINITY;
  out.x1 = out.y1 = -INFINITY;
  out.wFar = 0;
  for (int i = 0; i < out.count; ++i) {
    const Vector3 c = out.corners[i];
    const float w = clip.at(3, 0) * c.x + clip.at(3, 1) * c.y + clip.at(3, 2) * c.z + clip.at(3, 3);
    if (!(w > _sight.near)) return false;
    const float inverse = 1 / w;
    const float x = (clip.at(0, 0) * c.x + clip.at(0, 1) * c.y + clip.at(0, 2) * c.z + clip.at(0, 3)) * inverse;
    const float y = (clip.at(1, 0) * c.x + clip.at(1, 1) * c.y + clip.at(1, 2) * c.z + clip.at(1, 3)) * inverse;
    out.x0 = std::min(out.x0, x);
    out.x1 = std::max(out.x1, x);
    out.y0 = std::min(out.y0, y);
    out.y1 = std::max(out.y1, y);
    out.wFar = std::max(out.wFar, w);
  }
  return true;
}

void Occluders::Add(const void* owner, const Mesh& mesh, const Mat4& model, const Bounds& worldBounds) {
  const auto& runs = mesh.shieldedRuns();
  if (runs.empty() || !(DistanceToBox(_sight.eye, worldBounds) * _sight.cosEdge > _sight.near)) return;
  LinearPart linear;
  if (!Invert(model, linear)) return;
  const Vector3 origin{model.at(0, 3), model.at(1, 3), model.at(2, 3)};
  const Vector3 eye = ToLocal(linear, origin, _sight.eye);
  const Mat4 clip = _viewProjection * model;
  for (size_t r = 0; r < runs.size(); ++r) {
    const Bounds& box = runs[r].box;
    bool again = false;
    for (size_t q = 0; q < r; ++q) again = again || runs[q].box == box;
    if (again) continue;
    // A sight line from an eye outside the box and above its floor enters it through a face that is drawn.
    if (box.Contains(eye) || !(eye.y > box.min().y)) continue;
    Bounds inner = box;
    inner.extents = box.extents - Vector3::one() * (kSlack / linear.shrink);
    if (!(inner.extents.x > 0 && inner.extents.y > 0 && inner.extents.z > 0)) continue;
    Span s;
    if (!Measure(inner, clip, s)) continue;
    float wNear = INFINITY;
    for (int i = 0; i < s.count; ++i) {
      const Vector3 c = s.corners[i];
      wNear = std::min(wNear, clip.at(3, 0) * c.x + clip.at(3, 1) * c.y + clip.at(3, 2) * c.z + clip.at(3, 3));
    }
    const int index = static_cast<int>(_boxes.size());
    _boxes.push_back({owner, linear, origin, box, inner, eye, s.x0, s.y0, s.x1, s.y1, wNear});
    auto cell = [](float v) { return std::clamp(static_cast<int>(std::floor((v + 1) * 0.5f * kGrid)), 0, kGrid - 1); };
    for (int y = cell(s.y0); y <= cell(s.y1); ++y)
      for (int x = cell(s.x0); x <= cell(s.x1); ++x) _cells[y * kGrid + x].push_back(index);
  }
}

bool Occluders::Proves(const Box& b, const Span& s, const Mat4& model) const {
  float lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  float farthest = 0;
  for (int i = 0; i < s.count; ++i) {
    const Vector3 world = model.MultiplyPoint(s.corners[i]);
    farthest = std::max(farthest, (world - _sight.eye).sqrMagnitude());
    const Vector3 c = ToLocal(b.linear, b.origin, world);
    // Every sight line to the span lies in the hull of those to its corners, so it meets the box too.
    if (!SegmentMeets(b.eye, c, b.inner)) return false;
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], Axis(c, k));
      hi[k] = std::max(hi[k], Axis(c, k));
    }
  }
  // A plane of the box's axes parts the span from the box: a sight line crosses the slab between them after it
  // met the box and before it reaches the span.
  float apart = 0;
  for (int k = 0; k < 3; ++k) apart = std::max({apart, lo[k] - Axis(b.box.max(), k), Axis(b.box.min(), k) - hi[k]});
  return DepthApart(_sight, apart * b.linear.shrink - kSlack, std::sqrt(farthest));
}

void Occluders::Hidden(const void* owner, const Mesh& mesh, size_t run, const Mat4& model, std::vector<std::pair<int, int>>& hidden) {
  if (_boxes.empty()) return;
  const int pairs = Mesh::RunSpanPairs(mesh.shieldedRuns()[run]);
  if (pairs == 0) return;
  Walk walk{owner, mesh, run, model, _viewProjection * model, hidden};
  Span root;
  if (!Measure(mesh.runSpans(run)[1], walk.clip, root)) return;
  // One list of candidates per depth of the tree, made before the walk so that none moves during it.
  size_t depth = 2;
  for (int n = 1; n < pairs; n *= 2) ++depth;
  if (_levels.size() < depth) _levels.resize(depth);
  // The boxes that may cover the run: those in the grid cells under it.
  if (_seen.size() < _boxes.size()) _seen.resize(_boxes.size(), 0);
  ++_stamp;
  std::vector<int>& candidates = _levels[0];
  candidates.clear();
  auto cell = [](float v) { return std::clamp(static_cast<int>(std::floor((v + 1) * 0.5f * kGrid)), 0, kGrid - 1); };
  for (int y = cell(root.y0); y <= cell(root.y1); ++y)
    for (int x = cell(root.x0); x <= cell(root.x1); ++x)
      for (int i : _cells[y * kGrid + x])
        if (_seen[static_cast<size_t>(i)] != _stamp) {
          _seen[static_cast<size_t>(i)] = _stamp;
          const Box& b = _boxes[static_cast<size_t>(i)];
          if (b.owner != owner && b.wNear < root.wFar) candidates.push_back(i);
        }
  if (!candidates.empty()) Visit(walk, 1, 0, pairs, 0);
}

void Occluders::Visit(Walk& walk, size_t node, int lo, int hi, int level) {
  Span s;
  if (!Measure(walk.mesh.runSpans(walk.run)[node], walk.clip, s)) return;
  std::vector<int>& next = _levels[static_cast<size_t>(level) + 1];
  next.clear();
  for (int i : _levels[static_cast<size_t>(level)]) {
    const Box& b = _boxes[static_cast<size_t>(i)];
    // Only a box nearer than some of the span, over some of it on the screen, can hide a part of it.
    if (b.wNear >= s.wFar || b.x0 > s.x1 || b.x1 < s.x0 || b.y0 > s.y1 || b.y1 < s.y0) continue;
    if (b.x0 <= s.x0 && b.x1 >= s.x1 && b.y0 <= s.y0 && b.y1 >= s.y1 && Proves(b, s, walk.model)) {
      const ShieldedRun& r = walk.mesh.shieldedRuns()[walk.run];
      const int begin = Mesh::RunSpanIndex(r, lo), end = Mesh::RunSpanIndex(r, hi);
      if (!walk.hidden.empty() && walk.hidden.back().second == begin) walk.hidden.back().second = end;
      else walk.hidden.emplace_back(begin, end);
      return;
    }
    next.push_back(i);
  }
  if (next.empty() || hi - lo == 1) return;
  const int mid = (lo + hi) / 2;
  Visit(walk, 2 * node, lo, mid, level + 1);
  Visit(walk, 2 * node + 1, mid, hi, level + 1);
}

}  // namespace eng::render
