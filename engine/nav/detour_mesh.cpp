/*
 * Turns flat rectangles into a Detour navigation mesh and answers nearest-point and path queries
 * on it. Build triangulates the rectangles, carries them through Recast's height field, regions,
 * contours and polygons, and packs the result into one tile that the mesh owns. Each stage reads
 * the output of earlier ones, and a failed stage or a stop request ends the build with null.
 * Sample and Path are const, yet both work through the one query object, whose search state a call
 * overwrites.
 */
#include "engine/nav/detour_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Detour refuses to create tile data with more than six vertices per polygon.
constexpr int kMaxVertsPerPoly = 6;
// A search that uses up these nodes ends with the best partial path found so far.
constexpr int kMaxQueryNodes = 8192;
// Caps both the polygon corridor and the corner list in Path, so their buffers are sized from it
// together.
constexpr int kMaxPathPolys = 4096;
constexpr unsigned short kWalkFlag = 1;

// Frees what a Recast step allocated when the build leaves, or as soon as no later step reads it.
template <typename T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* p) : p(p) {}
  ~Owned() { Free(p); }
  // Nulls the pointer so that the destructor's second call gets null, which the Recast free
  // functions ignore.
  void Reset() {
    Free(p);
    p = nullptr;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
};

// Starts from an inverted box and grows it, so an empty list would leave it inverted; Build
// returns before that. A rectangle centred at (10, 0, 5) with size (4, 6) and margin 0.8 gives x
// 7.2 to 12.8, y -0.8 to 0.8 and z 1.2 to 8.8: size.y runs along z.
void Bounds(const std::vector<WalkableRect>& rects, float margin, float* bmin, float* bmax) {
  for (int i = 0; i < 3; ++i) {
    bmin[i] = std::numeric_limits<float>::max();
    bmax[i] = std::numeric_limits<float>::lowest();
  }
  for (const WalkableRect& r : rects) {
    const float lo[3] = {r.centre.x - r.size.x / 2, r.centre.y, r.centre.z - r.size.y / 2};
    const float hi[3] = {r.centre.x + r.size.x / 2, r.centre.y, r.centre.z + r.size.y / 2};
    for (int i = 0; i < 3; ++i) {
      bmin[i] = std::min(bmin[i], lo[i] - margin);
      bmax[i] = std::max(bmax[i], hi[i] + margin);
    }
  }
}

const dtQueryFilter& WalkFilter() {
  static const dtQueryFilter filter = [] {
    dtQueryFilter f;
    f.setIncludeFlags(kWalkFlag);
    return f;
  }();
  return filter;
}

}  // namespace

// The query points into the mesh, so it goes first. Both calls accept null, which lets Build drop
// a half-made object.
DetourMesh::~DetourMesh() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

std::shared_ptr<DetourMesh> DetourMesh::Build(const std::vector<WalkableRect>& rects, const NavBuildSettings& s,
                                              const std::atomic<bool>* stop) {
  // Relaxed order is enough, because the flag guards no other data.
  auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  if (rects.empty() || stopped()) return nullptr;
  std::vector<float> verts;
  std::vector<int> tris;
  for (const WalkableRect& r : rects) {
    const float hx = r.size.x / 2, hz = r.size.y / 2;
    // Index of the first of the four corners about to be appended; both triangles count from it.
    const int base = static_cast<int>(verts.size() / 3);
    for (auto [dx, dz] : {std::pair{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}})
      verts.insert(verts.end(), {r.centre.x + dx, r.centre.y, r.centre.z + dz});
    // Wound so that the normal points up.
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = 45;
  // Converts the agent to whole cells. Height and radius round up and climb rounds down, so the
  // grid does not grant the agent more than its settings do: the defaults give ceil(1.8 / 0.2) =
  // 9, floor(0.4 / 0.2) = 2 and ceil(0.3 / 0.4) = 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells: isolated regions under 4 cells are removed, and those under 400 are
  // merged into neighbours where possible. At 0.4 per cell, 400 cells cover 64 square units.
  cfg.minRegionArea = 4;
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  Bounds(rects, 2 * cfg.cs, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
  // Zero is Recast's unwalkable area; the marking step only raises triangles within the slope
  // limit, so the others stay out.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb)) return nullptr;
  // Ground with too little headroom stops being walkable. At the defaults, a rectangle one unit
  // below another has about 5 free cells where 9 are needed, and loses the covered part.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  if (stopped()) return nullptr;

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
  // Neighbouring cells are linked here only if their heights differ by at most the climb, which
  // decides whether rectangles at different heights join.
  if (!compact.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) return nullptr;
  // The span grid is the build's largest part; what follows reads the compact copy only.
  solid.Reset();
  // Pulls the edges in by the agent's radius, so that its centre may follow the mesh border.
  // Strips too narrow to survive this vanish.
  if (stopped() || !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return nullptr;
  // Monotone partitioning: the pavements are long thin strips, which it cuts cleanly, and it needs no
  // distance field.
  if (stopped() || !rcBuildRegionsMonotone(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (stopped() || !contours.p || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return nullptr;
  Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
  if (stopped() || !poly.p || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) || poly->npolys == 0) return nullptr;
  contours.Reset();
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (stopped() || !detail.p || !rcBuildPolyMeshDetail(&ctx, *poly, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return nullptr;
  compact.Reset();
  // Recast leaves the flags for the caller to fill. WalkFilter passes only polygons with
  // kWalkFlag, so without this loop the queries would find nothing.
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (stopped() || !dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;

  // The constructor is private, which rules out make_shared. From here on, an early return also
  // runs the destructor.
  std::shared_ptr<DetourMesh> mesh(new DetourMesh());
  mesh->_mesh = dtAllocNavMesh();
  if (!mesh->_mesh || dtStatusFailed(mesh->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    if (!mesh->_mesh) dtFree(data);
    return nullptr;
  }
  // Sample needs these bounds to limit its search box.
  rcVcopy(mesh->_bmin, poly->bmin);
  rcVcopy(mesh->_bmax, poly->bmax);
  mesh->_query = dtAllocNavMeshQuery();
  if (!mesh->_query || dtStatusFailed(mesh->_query->init(mesh->_mesh, kMaxQueryNodes))) return nullptr;
  return mesh;
}

bool DetourMesh::Sample(Vector3 p, float maxDistance, Vector3& nearest) const {
  const float centre[3] = {p.x, p.y, p.z};
  // Detour walks the tile grid under its search box: keep the box to what can reach the mesh.
  float far = 0;
  // Finds the largest distance along one axis from p to the far side of the bounds. With p.x = 0
  // and bounds 10 to 50 it is 50, so even an infinite maxDistance gives a finite reach of 51.
  for (int i = 0; i < 3; ++i) {
    const float c = i == 0 ? p.x : i == 1 ? p.y : p.z;
    far = std::max(far, std::max(c - _bmin[i], _bmax[i] - c));
  }
  const float reach = std::min(maxDistance, far + 1);
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float found[3];
  // An empty search box is a success with a zero reference, hence the second test.
  if (dtStatusFailed(_query->findNearestPoly(centre, extents, &WalkFilter(), &ref, found)) || !ref) return false;
  const Vector3 point{found[0], found[1], found[2]};
  // The box reaches further at its corners than maxDistance: an offset of (4, 4, 4) fits a reach
  // of 5 but is 6.93 away.
  if (Vector3::Distance(point, p) > maxDistance) return false;
  nearest = point;
  return true;
}

bool DetourMesh::Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
  corners.clear();
  // Half extents of the search box: each end must have mesh within 2 units along every axis, or
  // Path fails with no corners.
  constexpr float kNear[3] = {2, 2, 2};
  const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  if (dtStatusFailed(_query->findNearestPoly(start, kNear, &WalkFilter(), &startRef, startPos)) || !startRef) return false;
  if (dtStatusFailed(_query->findNearestPoly(end, kNear, &WalkFilter(), &endRef, endPos)) || !endRef) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  const dtStatus status = _query->findPath(startRef, endRef, startPos, endPos, &WalkFilter(), polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // The second test also catches a corridor cut off by a full buffer, which does not end in
  // endRef.
  const bool complete = !dtStatusDetail(status, DT_PARTIAL_RESULT) && polys[count - 1] == endRef;
  // Moves the end onto the last polygon reached, so that the corners stay within the corridor.
  if (!complete) _query->closestPointOnPoly(polys[count - 1], end, endPos, nullptr);
  std::vector<float> points(3 * kMaxPathPolys);
  int n = 0;
  if (dtStatusFailed(_query->findStraightPath(startPos, endPos, polys.data(), count, points.data(), nullptr, nullptr, &n,
                                              kMaxPathPolys)))
    return false;
  // The first corner is the start itself, snapped to the mesh.
  for (int i = 0; i < n; ++i) corners.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
  return complete;
}

// The mesh is initialised from a single tile, so tile 0 holds all its polygons.
int DetourMesh::polygonCount() const {
  const dtNavMesh& mesh = *_mesh;
  const dtMeshTile* tile = mesh.getTile(0);
  return tile && tile->header ? tile->header->polyCount : 0;
}

}  // namespace eng
