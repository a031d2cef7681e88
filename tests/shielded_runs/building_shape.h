/*
 * Fills a render::BuildingShape from the four values given and leaves its other fields at their
 * defaults.
 */
#pragma once

#include "engine/render/procedural_models.h"

namespace eng::testing {

inline render::BuildingShape Shape(Vector2 footprint, float height, int floors, render::RoofKind roof) {
  render::BuildingShape s;
  s.footprint = footprint;
  s.height = height;
  s.floors = floors;
  s.roofKind = roof;
  return s;
}

}  // namespace eng::testing
