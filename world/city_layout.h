#pragma once
// The authored city: 48 street slots on a grid of 8 columns and 6 rows, each street 6 segments of 2 build
// points (12 points, the server's street size) with a street lamp on each side, junctions between the streets
// of a column, cross roads between the columns, the ground, village groves, and the ambience objects. Every
// plot has a fence and every segment its two street-extension arrows. The plots of the first three segments
// take the tutorial's placements, room for its five buildings; the two of the last segment are the street's
// rent points (the local game server's rules.rentPoints name the same numbers), protected so that no footprint
// spans them and an ordinary plot.
// Every plot stands on the centre of a cell of the 30-unit grid; neighbouring columns share the cells between
// them, so their edge plots stand in one place (dispute cells).
#include <vector>

#include "engine/core/transform.h"
#include "engine/scene3d/material.h"

class CityLayout {
 public:
  static constexpr int Columns = 8;
  static constexpr int Rows = 6;
  static constexpr int SegmentsPerStreet = 6;
  static constexpr float CellSize = 30;
  static constexpr float SegmentLength = CellSize;
  static constexpr float ColumnSpacing = 2 * CellSize;
  static constexpr float JunctionSize = CellSize;
  static constexpr float RowLength = SegmentsPerStreet * SegmentLength + JunctionSize;
  // Build points lie this far left and right of the road's centre line: the right plots of a column are
  // the left plots' place of the next.
  static constexpr float PlotOffset = ColumnSpacing / 2;
  // Roads run along the middle of a column of cells.
  static constexpr float RoadX = CellSize / 2;
  static constexpr int TutorialSegments = 3;
  static constexpr int RentSegment = SegmentsPerStreet - 1;
  static constexpr const char* RentIndicatorTemplate = "RentIndicators/RentIndicator";

  // Registers "Roads/Segment", the rent indicator, the building models and the scaffolding.
  static void RegisterTemplates();
  // Builds the city under the scene root; clears the build-point registries first.
  static void Build();
  // The street lamps' glowing heads and the blended light they throw on the road, shared by every lamp
  // (the day clock lights them).
  static const std::vector<eng::MaterialPtr>& StreetLightMaterials();
  // Slot ids run 1..48, row by row from the south-west corner: the south end of the slot's road.
  static eng::Vector3 SlotPosition(int id);
};
