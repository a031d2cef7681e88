#pragma once
// A territory band on the ground: a mesh made at run time from positions on a square grid, opaque along the
// edge of the occupied cells and fading to transparent inside.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"

class SquareZone;

class OutlineBuilder : public eng::Component {
 public:
  // Which cells of the bounding rectangle hold a position; x runs fastest.
  struct CellGrid {
    int width = 0;
    int depth = 0;
    std::vector<bool> occupied;
  };

  // The band of the zones' active build positions in the colour of teamColorIndex, 1 unit above the ground.
  void BuildBordersFromSquareZones(const std::vector<SquareZone*>& squareZones, float cellSize, int teamColorIndex);
  // A dispute band of the positions in color, 0.9 units above the ground.
  void BuildDispute(const std::vector<eng::Vector3>& points, float cellSize, eng::Color color);
  // Gives the renderer the shared material and drops the builder's own copy.
  void SetMaterial(const eng::MaterialPtr& material);
  // Sets the float property on the builder's own copy of its material, made on first use.
  void SetMaterialParam(const std::string& valueName, float value);

  eng::MeshRenderer* meshRenderer();
  eng::MeshFilter* meshFilter();

  // Nine vertices and eight triangles per position, each patch one cell wide and centred on its position,
  // coloured by the position's cell. offsetPos: the world corner of the lowest cell. No positions (or a cell
  // size that is not positive) give an empty mesh.
  static eng::MeshPtr GenerateOutlineMesh(const std::vector<eng::Vector3>& tPositions, float cellSize,
                                          eng::Vector3& offsetPos, eng::Color c);
  // point is a position divided by cellSize.
  static void AddQuadsFromPoint(eng::Vector3 point, float cellSize, std::vector<eng::Vector3>& vertices,
                                std::vector<int>& triangles, std::vector<eng::Vector2>& uvs);
  static std::array<eng::Color, 9> GetColorsForQuad(int x, int z, const CellGrid& mass, eng::Color c);
  static bool EmptyCell(int x, int z, const CellGrid& mass);

 private:
  eng::MeshFilter* _meshFilter = nullptr;
  eng::MeshRenderer* _meshRenderer = nullptr;
  eng::MaterialPtr _instanceMaterial;
};
