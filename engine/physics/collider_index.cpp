/*
 * Bins each collider into the grid cells its padded world box covers, and walks a ray over the
 * columns of cells in use, handing the colliders found to a visitor. The ranges Bin stores in the
 * collider's Slot are what Unbin later removes it by. Query and changeStamp run Sync first, which
 * rebins what moved or changed size and raises the change count. A query number stamped into the
 * slots keeps a collider that spans several cells from being visited twice.
 */
#include "engine/physics/collider_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace eng {
namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Wider than the pad of Collider::MayHit, so that every collider that test lets through lies in a cell the
// ray crosses.
double BinPad(const Bounds& box) {
  // Float rounding grows with the size of the coordinates, so the pad does too: a largest value of
  // 99 gives 4e-4 * 100 + 1e-3 = 0.041.
  const float magnitude = std::max({std::fabs(box.center.x), std::fabs(box.center.y), std::fabs(box.center.z),
                                    box.extents.x, box.extents.y, box.extents.z});
  return 4e-4 * (1 + static_cast<double>(magnitude)) + 1e-3;
}

bool CellRange(double lo, double hi, int32_t& first, int32_t& last) {
  const double a = std::floor(lo / ColliderIndex::kCellSize), b = std::floor(hi / ColliderIndex::kCellSize);
  constexpr double kLimit = 1 << 30;
  // Written as a negated test so that NaN fails it as well; the limit keeps the casts below within
  // int32_t. With cells of 16, the range -0.5 to 20 gives cells -1 to 1.
  if (!(a >= -kLimit && b <= kLimit && a <= b)) return false;
  first = static_cast<int32_t>(a);
  last = static_cast<int32_t>(b);
  return true;
}

// The ray's coordinate on one axis at t; an axis the ray does not move along stays put (also at t = inf).
double At(double origin, double direction, double t) { return direction == 0 ? origin : origin + direction * t; }
}  // namespace

ColliderIndex& ColliderIndex::Instance() {
  static ColliderIndex index;
  return index;
}

void ColliderIndex::Join(Collider& collider) {
  if (collider._slot.joined) return;
  collider._slot.joined = true;
  if (collider._silentLocalBounds) _silent.push_back(&collider);
  Bin(collider);
  ++_changes;
}

void ColliderIndex::Leave(Collider& collider) {
  if (!collider._slot.joined) return;
  Unbin(collider);
  collider._slot.joined = false;
  // Sync dereferences what is in _stale and _silent, so a collider that leaves must go from both
  // lists.
  std::erase(_stale, &collider);
  if (collider._silentLocalBounds) std::erase(_silent, &collider);
  ++_changes;
}

void ColliderIndex::LocalBoxChanged(Collider& collider) {
  // Listed at most once, so the next Sync rebins it once however often its box changed.
  if (collider._slot.joined && std::find(_stale.begin(), _stale.end(), &collider) == _stale.end())
    _stale.push_back(&collider);
  ++_changes;
}

void ColliderIndex::Bin(Collider& collider) {
  Slot& slot = collider._slot;
  // Both boxes are kept so that Sync and Rebin can tell later whether the collider still fits its
  // bins.
  slot.local = collider.localBounds();
  slot.box = collider.bounds();
  const double pad = BinPad(slot.box);
  const Vector3 lo = slot.box.min(), hi = slot.box.max();
  // When a range fails, the cell numbers may be left unset, but a wide slot never has them read.
  // 16 by 16 cells are still binned; 17 by 16 make 272 and go to the wide list.
  slot.wide = !CellRange(lo.x - pad, hi.x + pad, slot.x0, slot.x1) || !CellRange(lo.z - pad, hi.z + pad, slot.z0, slot.z1) ||
              (static_cast<int64_t>(slot.x1) - slot.x0 + 1) * (static_cast<int64_t>(slot.z1) - slot.z0 + 1) > kMaxCells;
  if (slot.wide) {
    _wide.push_back(&collider);
    return;
  }
  for (int64_t x = slot.x0; x <= slot.x1; ++x)
    for (int64_t z = slot.z0; z <= slot.z1; ++z) _cells[Key(x, z)].push_back(&collider);
  // Counts the collider once in every column it covers: x from -1 to 1 adds one to columns -1, 0
  // and 1.
  for (int32_t x = slot.x0; x <= slot.x1; ++x) ++_inUse[0][x];
  for (int32_t z = slot.z0; z <= slot.z1; ++z) ++_inUse[1][z];
}

void ColliderIndex::Unbin(Collider& collider) {
  Slot& slot = collider._slot;
  if (slot.wide) {
    std::erase(_wide, &collider);
    return;
  }
  // Uses the stored range, not the present bounds, since the collider may have moved since it was
  // binned.
  for (int64_t x = slot.x0; x <= slot.x1; ++x)
    for (int64_t z = slot.z0; z <= slot.z1; ++z) {
      auto cell = _cells.find(Key(x, z));
      if (cell == _cells.end()) continue;
      std::erase(cell->second, &collider);
      if (cell->second.empty()) _cells.erase(cell);
    }
  for (int axis = 0; axis < 2; ++axis)
    for (int32_t i = axis == 0 ? slot.x0 : slot.z0, last = axis == 0 ? slot.x1 : slot.z1; i <= last; ++i) {
      auto column = _inUse[axis].find(i);
      // Columns that fall to zero are erased, because Query takes the first and last keys as the
      // limits of the area in use.
      if (--column->second == 0) _inUse[axis].erase(column);
    }
}

void ColliderIndex::Sync() {
  const uint64_t watched = Transform::watchedStamp();
  if (watched != _seenWatched) {
    _seenWatched = watched;
    ++_changes;  // a turn that keeps the world box still changes the hits
  }
  Transform::TakeMovedWatched(_moved);
  for (Transform* t : _moved) Rebin(*t);
  for (Collider* c : _silent)
    if (!(c->localBounds() == c->_slot.local) && std::find(_stale.begin(), _stale.end(), c) == _stale.end()) {
      _stale.push_back(c);
      ++_changes;
    }
  if (!_stale.empty()) {
    std::vector<Collider*> stale;
    // The list is emptied before the loop, so a collider reported during rebinning lands in a
    // fresh list and not in the one being walked.
    stale.swap(_stale);
    for (Collider* c : stale) {
      Unbin(*c);
      Bin(*c);
    }
  }
  if (GameObject::layerStamp() != _seenLayers) {
    _seenLayers = GameObject::layerStamp();
    ++_changes;
  }
  // The switch is a plain public variable that tells nobody when it is written, so its value is
  // compared here.
  if (Physics::queriesHitTriggers != _seenTriggers) {
    _seenTriggers = Physics::queriesHitTriggers;
    ++_changes;
  }
}

void ColliderIndex::Rebin(Transform& moved) {
  const auto kind = Transform::Watcher::kCollider;
  // Taking the children's counts from the transform's own leaves what is watched on this object
  // itself: 3 with children of 2 and 0 leaves 1, and only the first child is descended into.
  int own = moved.watches(kind);
  for (Transform* child : moved.children()) {
    own -= child->watches(kind);
    if (child->watches(kind)) Rebin(*child);
  }
  if (own <= 0 || !moved.gameObject()) return;
  for (Collider* c : moved.gameObject()->GetComponents<Collider>())
    if (c->_slot.joined && (!(c->bounds() == c->_slot.box) || !(c->localBounds() == c->_slot.local))) {
      Unbin(*c);
      Bin(*c);
    }
}

uint64_t ColliderIndex::changeStamp() {
  Sync();
  return _changes;
}

void ColliderIndex::VisitCell(int64_t x, int64_t z, Visitor& visitor, float& bound) {
  auto cell = _cells.find(Key(x, z));
  if (cell == _cells.end()) return;
  for (Collider* c : cell->second) {
    if (c->_slot.visit == _query) continue;
    c->_slot.visit = _query;
    bound = visitor.Visit(*c);
  }
}

void ColliderIndex::Query(const Ray& ray, float maxDistance, Visitor& visitor) {
  Sync();
  ++_query;
  float bound = std::numeric_limits<float>::infinity();
  // Wide colliders belong to no cell, so they go first; a near hit among them already shortens the
  // walk over the grid.
  for (Collider* c : _wide) {
    c->_slot.visit = _query;
    bound = visitor.Visit(*c);
  }
  if (_inUse[0].empty()) return;

  const double cell = kCellSize;
  const double ox = ray.origin.x, oz = ray.origin.z, dx = ray.direction.x, dz = ray.direction.z;
  // A column's number marks its low edge, hence the + 1 at the far end: columns -1 to 1 span -16
  // to 32.
  const double areaX0 = _inUse[0].begin()->first * cell, areaX1 = (_inUse[0].rbegin()->first + 1.0) * cell;
  const double areaZ0 = _inUse[1].begin()->first * cell, areaZ1 = (_inUse[1].rbegin()->first + 1.0) * cell;
  // Margin for the rounding of the exact test, which works in floats.
  const double e = 1e-3 + 2e-5 * (std::fabs(ox) + std::fabs(oz) +
                                  std::max({std::fabs(areaX0), std::fabs(areaX1), std::fabs(areaZ0), std::fabs(areaZ1)}));
  double t0 = 0;
  // A little longer than asked, so that rounding cannot drop a cell at the very end: 100 becomes
  // 101.001.
  double t1 = std::isinf(maxDistance) ? kInfinity : maxDistance * (1 + 1e-5) + 1;
  // The part of the ray over the cells in use.
  auto clip = [&](double o, double d, double lo, double hi) {
    // A ray that does not move on this axis is either within the strip all the way or never; t1 =
    // -1 makes the test after the clips fail, and the division by zero is avoided.
    if (d == 0) {
      if (o < lo || o > hi) t1 = -1;
      return;
    }
    double a = (lo - o) / d, b = (hi - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  };
  clip(ox, dx, areaX0 - e, areaX1 + e);
  clip(oz, dz, areaZ0 - e, areaZ1 + e);
  if (!(t0 <= t1)) return;

  // Walk the columns of cells along the axis the ray moves most on, nearest first.
  const bool alongX = std::fabs(dx) >= std::fabs(dz);
  const double ou = alongX ? ox : oz, du = alongX ? dx : dz, ov = alongX ? oz : ox, dv = alongX ? dz : dx;
  const std::map<int32_t, int>& columns = _inUse[alongX ? 0 : 1];
  const int32_t v0 = _inUse[alongX ? 1 : 0].begin()->first, v1 = _inUse[alongX ? 1 : 0].rbegin()->first;
  const double ua = At(ou, du, t0), ub = At(ou, du, t1);
  int32_t first = 0, last = -1;
  if (!CellRange(std::min(ua, ub) - e, std::max(ua, ub) + e, first, last)) return;
  // Walks the map's keys rather than all numbers between first and last, so empty stretches cost
  // nothing.
  auto lo = columns.lower_bound(first), hi = columns.upper_bound(last);
  const bool backwards = du < 0;
  for (auto it = backwards ? hi : lo; backwards ? it != lo : it != hi;) {
    // Going backwards, the iterator steps down before it is read, as hi lies one past the last
    // column.
    const int64_t i = backwards ? (--it)->first : (it++)->first;
    double ta = t0, tb = t1;
    if (du != 0) {
      double a = (i * cell - e - ou) / du, b = ((i + 1) * cell + e - ou) / du;
      if (a > b) std::swap(a, b);
      ta = std::max(ta, a);
      tb = std::min(tb, b);
      if (ta > tb) continue;
    }
    // Columns come nearest first, so when one starts beyond the bound, the later ones do too: with
    // a hit at 40, a column entered at 48 ends the walk.
    if (ta > bound) return;
    const double va = At(ov, dv, ta), vb = At(ov, dv, tb);
    int32_t j0 = 0, j1 = -1;
    if (!CellRange(std::min(va, vb) - e, std::max(va, vb) + e, j0, j1)) continue;
    j0 = std::max(j0, v0);
    j1 = std::min(j1, v1);
    for (int64_t j = j0; j <= j1; ++j) {
      if (alongX)
        VisitCell(i, j, visitor, bound);
      else
        VisitCell(j, i, visitor, bound);
    }
  }
}

}  // namespace eng
