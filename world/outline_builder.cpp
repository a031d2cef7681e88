/*
 * Turns positions into a flat mesh whose vertex alpha draws the band: each position gets a patch
 * of 3 by 3 vertices, opaque where the cell beside them is empty. Both Build methods pass through
 * GenerateOutlineMesh, which first marks the occupied cells of the bounding rectangle and then
 * adds and colours the patches, since a patch's colours depend on its neighbours. Vertices keep
 * the coordinates of the positions, so the object stays at 0 in x and z and only its height is
 * set.
 */
#include "world/outline_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "world/material_extentions.h"
#include "world/square_zone.h"
#include "world/team_color_getter.h"

namespace {

// One generator with a fixed seed serves all builders, so the numbers come in the same order on
// each run.
eng::RandomGenerator& MaterialNames() {
  static eng::RandomGenerator names(9173);
  return names;
}

struct Cell {
  int x;
  int z;
};

// Rounds down, not towards zero: with a cell size of 10, x = -5 lies in cell -1, while a plain
// cast would put it in cell 0 together with x = 5.
Cell CellOf(eng::Vector3 p, float cellSize) {
  return {static_cast<int>(std::floor(p.x / cellSize)), static_cast<int>(std::floor(p.z / cellSize))};
}

}  // namespace

eng::MeshRenderer* OutlineBuilder::meshRenderer() {
  if (!_meshRenderer) _meshRenderer = gameObject()->GetComponent<eng::MeshRenderer>();
  return _meshRenderer;
}

eng::MeshFilter* OutlineBuilder::meshFilter() {
  if (!_meshFilter) _meshFilter = gameObject()->GetComponent<eng::MeshFilter>();
  return _meshFilter;
}

void OutlineBuilder::BuildBordersFromSquareZones(const std::vector<SquareZone*>& squareZones, float cellSize,
                                                 int teamColorIndex) {
  std::vector<eng::Vector3> positions;
  for (const SquareZone* zone : squareZones) {
    if (!zone) continue;
    std::vector<eng::Vector3> active = zone->GetActiveBuildPositions();
    positions.insert(positions.end(), active.begin(), active.end());
  }
  transform()->SetPosition({0, 0, 0});
  eng::Vector3 offset;
  eng::MeshPtr mesh = GenerateOutlineMesh(positions, cellSize, offset, TeamColorGetter::GetTeamColor(teamColorIndex));
  mesh->SetName("Verts " + std::to_string(mesh->vertexCount()));
  if (eng::MeshFilter* filter = meshFilter()) filter->SetSharedMesh(mesh);
  transform()->SetPosition({0, 1, 0});
}

void OutlineBuilder::BuildDispute(const std::vector<eng::Vector3>& points, float cellSize, eng::Color color) {
  eng::Vector3 offset;
  eng::MeshPtr mesh = GenerateOutlineMesh(points, cellSize, offset, color);
  mesh->SetName(std::to_string(mesh->triangles().size()));
  if (eng::MeshFilter* filter = meshFilter()) filter->SetSharedMesh(mesh);
  // Slightly below the borders' height of 1, so the two bands do not share a plane.
  transform()->SetPosition({0, 0.9f, 0});
}

void OutlineBuilder::SetMaterial(const eng::MaterialPtr& material) {
  // Without this the next SetMaterialParam would write to the old copy, which the renderer no
  // longer uses. Parameters set earlier are lost with it and must be set again.
  _instanceMaterial = nullptr;
  if (eng::MeshRenderer* renderer = meshRenderer()) renderer->SetSharedMaterial(material);
}

void OutlineBuilder::SetMaterialParam(const std::string& valueName, float value) {
  eng::MeshRenderer* renderer = meshRenderer();
  if (!renderer) return;
  // The first call replaces the renderer's material by a copy, so other users of the shared
  // material keep their values; later calls reuse that copy.
  if (!_instanceMaterial) {
    _instanceMaterial = MaterialExtentions::CreateCopy(renderer->sharedMaterial());
    if (!_instanceMaterial) return;
    _instanceMaterial->SetName("InstancedBorderMat_" + std::to_string(MaterialNames().Range(1000, 10000)));
    renderer->SetSharedMaterial(_instanceMaterial);
  }
  _instanceMaterial->SetFloat(valueName, value);
}

eng::MeshPtr OutlineBuilder::GenerateOutlineMesh(const std::vector<eng::Vector3>& tPositions, float cellSize,
                                                 eng::Vector3& offsetPos, eng::Color c) {
  auto mesh = eng::Mesh::Create();
  if (tPositions.empty()) return mesh;
  // Written as a negation so that NaN is refused too.
  if (!(cellSize > 0)) {
    eng::Log::Error("Outline cell size must be positive, not " + std::to_string(cellSize));
    return mesh;
  }
  Cell low = CellOf(tPositions.front(), cellSize), high = low;
  for (eng::Vector3 p : tPositions) {
    Cell cell = CellOf(p, cellSize);
    low = {std::min(low.x, cell.x), std::min(low.z, cell.z)};
    high = {std::max(high.x, cell.x), std::max(high.z, cell.z)};
  }
  // Only reported to the caller; the vertices are not shifted by it.
  offsetPos = {static_cast<float>(low.x) * cellSize, 0, static_cast<float>(low.z) * cellSize};
  // Both ends count: cells -2 to 3 make a width of 6.
  CellGrid grid{high.x - low.x + 1, high.z - low.z + 1, {}};
  grid.occupied.assign(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.depth), false);
  for (eng::Vector3 p : tPositions) {
    Cell cell = CellOf(p, cellSize);
    grid.occupied[static_cast<size_t>(cell.z - low.z) * static_cast<size_t>(grid.width) + static_cast<size_t>(cell.x - low.x)] = true;
  }

  std::vector<eng::Vector3> vertices;
  std::vector<int> triangles;
  std::vector<eng::Vector2> uvs;
  std::vector<eng::Color> colors;
  // Vertices and colours are appended in step, nine of each per position. Two positions in one
  // cell mark it once but still add two patches.
  for (eng::Vector3 p : tPositions) {
    AddQuadsFromPoint(p / cellSize, cellSize, vertices, triangles, uvs);
    Cell cell = CellOf(p, cellSize);
    std::array<eng::Color, 9> patch = GetColorsForQuad(cell.x - low.x, cell.z - low.z, grid, c);
    colors.insert(colors.end(), patch.begin(), patch.end());
  }
  // Taken before the vertices are moved away, as the normals need the same count.
  const size_t count = vertices.size();
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetNormals(std::vector<eng::Vector3>(count, eng::Vector3{0, 1, 0}));
  mesh->SetColors(std::move(colors));
  mesh->SetUVs(std::move(uvs));
  return mesh;
}

void OutlineBuilder::AddQuadsFromPoint(eng::Vector3 point, float cellSize, std::vector<eng::Vector3>& vertices,
                                       std::vector<int>& triangles, std::vector<eng::Vector2>& uvs) {
  // The patch's first index, read before its vertices are added. In the loops z changes fastest,
  // from high to low: 0 is the corner at +x +z, 2 at +x -z, 4 the centre, 6 at -x +z and 8 at -x
  // -z. GetColorsForQuad relies on this order.
  const int s = static_cast<int>(vertices.size());
  for (int n = 1; n >= -1; --n)
    for (int m = 1; m >= -1; --m) {
      vertices.push_back({(point.x + 0.5f * static_cast<float>(n)) * cellSize, point.y * cellSize,
                          (point.z + 0.5f * static_cast<float>(m)) * cellSize});
      uvs.push_back({static_cast<float>(n + 1) / 3, static_cast<float>(m + 1) / 3});
    }
  // Each triangle touches the centre, and each quarter is split from the centre to its corner, so
  // the fade looks alike at all four corners.
  for (int k : {1, 4, 0, 4, 3, 0, 2, 4, 1, 2, 5, 4, 4, 6, 3, 4, 7, 6, 5, 8, 4, 8, 7, 4}) triangles.push_back(s + k);
}

std::array<eng::Color, 9> OutlineBuilder::GetColorsForQuad(int x, int z, const CellGrid& mass, eng::Color c) {
  std::array<eng::Color, 9> colors;
  // Transparent vertices keep the band's red, green and blue, so only the alpha changes across the
  // fade. A lone cell ends with eight opaque vertices around a transparent centre; a fully
  // surrounded one stays transparent.
  colors.fill({c.r, c.g, c.b, 0});
  auto edge = [&](std::initializer_list<int> vertices) {
    for (int k : vertices) colors[static_cast<size_t>(k)] = c;
  };
  if (EmptyCell(x, z + 1, mass)) edge({0, 3, 6});
  if (EmptyCell(x, z - 1, mass)) edge({2, 5, 8});
  if (EmptyCell(x + 1, z, mass)) edge({0, 1, 2});
  if (EmptyCell(x - 1, z, mass)) edge({6, 7, 8});
  // Diagonal neighbours matter at inner corners: with all four sides occupied but the cell at +x
  // +z empty, only vertex 0 turns opaque and joins the bands of the two adjoining cells.
  if (EmptyCell(x + 1, z + 1, mass)) edge({0});
  if (EmptyCell(x - 1, z + 1, mass)) edge({6});
  if (EmptyCell(x + 1, z - 1, mass)) edge({2});
  if (EmptyCell(x - 1, z - 1, mass)) edge({8});
  return colors;
}

bool OutlineBuilder::EmptyCell(int x, int z, const CellGrid& mass) {
  // Cells outside the rectangle count as empty, which gives its rim a band and keeps the index
  // below in range.
  if (x < 0 || z < 0 || x >= mass.width || z >= mass.depth) return true;
  return !mass.occupied[static_cast<size_t>(z) * static_cast<size_t>(mass.width) + static_cast<size_t>(x)];
}
