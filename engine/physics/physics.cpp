/*
 * Answers ray queries by pairing an exact test, Query, with a visitor that ColliderIndex feeds
 * with candidates. Nearest keeps one hit and lets the index stop early, while Every collects them
 * all. The index hands colliders over in cell order, so both restore the enable order themselves,
 * by a tie-break or by sorting.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/collider_index.h"
#include "engine/physics/layer_mask.h"

namespace eng {
namespace {
constexpr float kNoBound = Physics::Infinity;

// The colliders a query looks at, and the exact test of one.
struct Query {
  // Held by reference: the ray must outlive the query, as it does within one Physics call.
  const Ray& ray;
  float maxDistance;
  int layerMask;
  bool hitTriggers;

  Query(const Ray& r, float distance, int mask, QueryTriggerInteraction triggers)
      : ray(r), maxDistance(distance), layerMask(mask),
        hitTriggers(triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers)) {}

  bool Hit(const Collider& c, RaycastHit& hit) const {
    if (!c.IsAlive() || (c.isTrigger() && !hitTriggers) || !LayerMask::Contains(layerMask, c.layer())) return false;
    // MayHit turns away rays that cannot reach the world box before the exact test is run.
    return c.MayHit(ray, maxDistance) && c.Raycast(ray, hit, maxDistance);
  }
};

// The nearest hit; of equally near ones the collider enabled first, as a walk over Collider::All() finds.
struct Nearest final : ColliderIndex::Visitor {
  explicit Nearest(const Query& q) : query(q) {}
  float Visit(Collider& c) override {
    RaycastHit h;
    if (query.Hit(c, h) &&
        (!found || h.distance < hit.distance || (h.distance == hit.distance && c.enableOrder() < hit.collider->enableOrder()))) {
      hit = h;
      found = true;
    }
    // The distance of the best hit so far becomes the index's bound. Columns that start exactly at
    // it are still walked, so an equally near collider that was enabled earlier can still win.
    return found ? hit.distance : kNoBound;
  }
  const Query& query;
  RaycastHit hit;
  bool found = false;
};

// Returns no bound, so the index goes through all candidates along the ray.
struct Every final : ColliderIndex::Visitor {
  explicit Every(const Query& q) : query(q) {}
  float Visit(Collider& c) override {
    RaycastHit h;
    if (query.Hit(c, h)) hits.push_back(h);
    return kNoBound;
  }
  const Query& query;
  std::vector<RaycastHit> hits;
};
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  const Query query(ray, maxDistance, layerMask, triggers);
  Nearest nearest(query);
  ColliderIndex::Instance().Query(ray, maxDistance, nearest);
  // On a miss the caller's hit is left as it was.
  if (nearest.found) hit = nearest.hit;
  return nearest.found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  const Query query(ray, maxDistance, layerMask, triggers);
  Every every(query);
  ColliderIndex::Instance().Query(ray, maxDistance, every);
  // In the order of Collider::All(), then nearest first keeping that order among equal distances.
  std::sort(every.hits.begin(), every.hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.collider->enableOrder() < b.collider->enableOrder(); });
  // Must be stable to keep the enable order of equals: distances 5, 2, 5 from colliders 1, 2, 3
  // come out as 2, 1, 3.
  std::stable_sort(every.hits.begin(), every.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return every.hits;
}

uint64_t Physics::changeStamp() { return ColliderIndex::Instance().changeStamp(); }

}  // namespace eng
