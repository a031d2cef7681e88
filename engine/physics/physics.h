#pragma once
// Ray queries against the enabled colliders (over ColliderIndex: the same hits, in the same order, as a
// walk over every collider).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // Every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Whether triggers are hit when a query says UseGlobal (default true).
  static inline bool queriesHitTriggers = true;

  // The nearest hit within maxDistance on the layers of layerMask.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Grows with every change that can change the answer of a ray query (colliders enabled, disabled,
  // destroyed, moved or resized, layers, trigger flags, queriesHitTriggers); equal stamps mean equal answers.
  static uint64_t changeStamp();
};

}  // namespace eng
