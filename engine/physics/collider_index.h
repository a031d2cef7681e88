#pragma once
// The enabled colliders binned by their world boxes on a grid of square cells over the ground plane (x, z),
// so that a ray query looks only at the colliders of the cells the ray crosses. Boxes that would cover more
// than a few hundred cells, or are not finite, are looked at by every query. Colliders join when enabled and
// leave when disabled; before each query the colliders on and below each watched transform (one with an
// enabled collider on it or below it) that changed since the last query are binned again where their world
// box moved, and so are those whose local box changed (mesh colliders, whose mesh may change without
// telling, are compared at every query).
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"

namespace eng {

class Collider;
class Transform;

class ColliderIndex {
 public:
  static constexpr float kCellSize = 16;
  static constexpr int64_t kMaxCells = 256;

  // Where one collider is binned.
  struct Slot {
    Bounds local;      // the local box it was binned by
    Bounds box;        // the world box it was binned by
    bool joined = false;
    bool wide = false;  // in the list every query looks at
    int32_t x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    uint64_t visit = 0;  // the last query that looked at it
  };

  // Called for every candidate at most once per query; returns the distance beyond which the caller needs
  // no more candidates (infinity: all of them).
  class Visitor {
   public:
    virtual float Visit(Collider& collider) = 0;

   protected:
    ~Visitor() = default;
  };

  static ColliderIndex& Instance();

  void Join(Collider& collider);
  void Leave(Collider& collider);
  // A collider's local box changed.
  void LocalBoxChanged(Collider& collider);
  // Something else a query reads changed (a trigger flag).
  void Changed() { ++_changes; }
  // Every collider whose padded world box the ray may reach within maxDistance, the wide ones first, then
  // cell by cell in the ray's direction until the visitor's distance lies behind.
  void Query(const Ray& ray, float maxDistance, Visitor& visitor);
  // Grows with every change that can change a ray query's answer: colliders joining or leaving, a watched
  // transform, a local box, a layer, the trigger switch.
  uint64_t changeStamp();

 private:
  void Sync();
  // The colliders on and below a watched transform that moved.
  void Rebin(Transform& moved);
  void Bin(Collider& collider);
  void Unbin(Collider& collider);
  void VisitCell(int64_t x, int64_t z, Visitor& visitor, float& bound);
  static uint64_t Key(int64_t x, int64_t z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
  }

  std::unordered_map<uint64_t, std::vector<Collider*>> _cells;
  std::vector<Collider*> _wide;
  std::vector<Collider*> _stale;   // local box changed since binned
  std::vector<Collider*> _silent;  // local box may change without telling
  std::vector<Transform*> _moved;  // scratch for the watched transforms that moved
  uint64_t _query = 0;
  uint64_t _changes = 0;
  uint64_t _seenWatched = 0;
  uint64_t _seenLayers = 0;
  bool _seenTriggers = true;
  // The columns of cells in use along x and along z, with the colliders in each: a ray walks only those.
  std::map<int32_t, int> _inUse[2];
};

}  // namespace eng
