#pragma once
// Simple city models made from boxes, slabs and roofs, sized and coloured by parameters: buildings
// (walls in the team colour, rows of windows that glow with the emission colour, a roof), roads, ground
// slabs, scaffolding for buildings under construction and placement ghosts. Models stand on y = 0 and
// are centred on x = z = 0; the front faces -z.
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene3d/mesh.h"

enum class RoofKind { Flat, Gable, Pyramid };

struct BuildingShape {
  eng::Vector2 footprint{10, 10};          // x by z
  float height = 12;                       // walls
  int floors = 4;
  eng::Color wall{0.92f, 0.92f, 0.9f, 1};  // times the team colour
  eng::Color roof{0.36f, 0.3f, 0.3f, 1};
  RoofKind roofKind = RoofKind::Flat;
  float roofHeight = 3;  // gable and pyramid roofs
  bool windows = true;
};

class ProceduralModels {
 public:
  static constexpr eng::Color kWindow{0.2f, 0.26f, 0.36f, 1};
  static constexpr eng::Color kAsphalt{0.24f, 0.24f, 0.26f, 1};
  static constexpr eng::Color kMarking{0.95f, 0.93f, 0.8f, 1};
  static constexpr eng::Color kTimber{0.7f, 0.52f, 0.3f, 1};

  static eng::MeshPtr Building(const BuildingShape& shape);
  // The building as it shows from afar, a closed solid: its walls (with a flat roof) as one box, a sloped roof
  // on them, without plinth or windows.
  static eng::MeshPtr FarBuilding(const BuildingShape& shape);
  // A road along z: asphalt of the width with a dashed centre line, its top at y = 0.02.
  static eng::MeshPtr Road(float length, float width);
  // A flat slab (ground, pavement, plot) with its top at y = height.
  static eng::MeshPtr Slab(eng::Vector2 size, float height, eng::Color color);
  // Corner posts, floor frames and a few braces over the footprint.
  static eng::MeshPtr Scaffolding(eng::Vector2 footprint, float height, int floors);
  // A plain block for a placement ghost (its material gives the look).
  static eng::MeshPtr Ghost(eng::Vector2 footprint, float height);
  // Which edges of a rectangle a fence runs along: front (+z), right (+x), back (-z), left (-x).
  struct FenceSides {
    bool front = false, right = false, back = false, left = false;
  };
  struct FenceLook {
    eng::Color post;
    eng::Color rail;
    std::optional<eng::Color> cap;  // caps on the posts when given
  };
  // A fence along the chosen edges of a size.x by size.y rectangle: a post every few units and two rails.
  static eng::MeshPtr Fence(eng::Vector2 size, float height, FenceSides sides, const FenceLook& look);
  // A flat arrow pointing along +z, lying on y = 0 and centred on z = centre: a shaft and a head.
  static eng::MeshPtr Arrow(float length, float width, eng::Color color, float centre);
  // Small trees standing at the given points: each a trunk and two layers of crown.
  static eng::MeshPtr Grove(const std::vector<eng::Vector3>& trees, float height, eng::Color crown);
  // A sign board on a post, the board facing -z; the board wears the team colour.
  static eng::MeshPtr Sign(eng::Vector2 board, float height, eng::Color boardColor);
};
