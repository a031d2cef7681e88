#pragma once
// Places the active children of its object in a grid, row by row from the top-left, each frame: cells of
// one size with spacing, the rows centred in the object's width.
#include "engine/core/component.h"
#include "engine/math/vector.h"

class GridPlacer : public eng::Component {
 public:
  void Update() override;

  int columns = 4;
  eng::Vector2 cell{100, 100};
  float spacing = 0;
};
