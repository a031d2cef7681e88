#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"

namespace eng {
namespace {
template <class F>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers, F&& f) {
  bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                     (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  for (Collider* c : Collider::All()) {
    if (!c->IsAlive() || (c->isTrigger() && !hitTriggers) || !LayerMask::Contains(layerMask, c->layer())) continue;
    RaycastHit hit;
    if (c->MayHit(ray, maxDistance) && c->Raycast(ray, hit, maxDistance)) f(hit);
  }
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  bool found = false;
  ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& h) {
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& h) { hits.push_back(h); });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace eng
