/*
 * Gives the geometry tests a short way to describe a building and a ray test that is independent
 * of the renderer.
 */
#pragma once

#include <cmath>
#include <optional>

#include "world/procedural_models.h"

namespace eng::testing {

inline BuildingShape Shape(Vector2 footprint, float height, int floors, RoofKind roof) {
  BuildingShape s;
  s.footprint = footprint;
  s.height = height;
  s.floors = floors;
  s.roofKind = roof;
  return s;
}

// Distance along the ray to the triangle, if the ray meets it.
inline std::optional<float> Hit(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, p = Vector3::Cross(direction, ac);
  const double det = Vector3::Dot(ab, p);
  // The ray is parallel to the triangle, or the triangle has no area. Otherwise either sign of det
  // is accepted, so both faces count.
  if (std::fabs(det) < 1e-12) return std::nullopt;
  const Vector3 s = origin - a, q = Vector3::Cross(s, ab);
  const double u = Vector3::Dot(s, p) / det, v = Vector3::Dot(direction, q) / det;
  if (u < 0 || v < 0 || u + v > 1) return std::nullopt;
  // Measured in lengths of direction, so it is a distance only if that has length 1.
  const double t = Vector3::Dot(ac, q) / det;
  return t > 0 ? std::optional<float>(static_cast<float>(t)) : std::nullopt;
}

}  // namespace eng::testing
