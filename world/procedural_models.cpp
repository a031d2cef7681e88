/*
 * Builds meshes out of boxes, quads, roofs and triangles: each public function fills its own
 * MeshBuilder and returns the finished mesh, so no state passes between calls. Models stand on y =
 * 0 and, apart from arrows and groves, are centred on the origin in x and z. The y of a footprint
 * or size is the depth along z, while the y of a sign's board is its height. Building and
 * FarBuilding take the same shape and share Roof for sloped roofs, so a change to one usually
 * concerns the other.
 */
#include "world/procedural_models.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"

using eng::Color;
using eng::MeshPtr;
using eng::Vector2;
using eng::Vector3;
using eng::render::MeshBuilder;

namespace {

// In the wall's own plane the panes would flicker against it.
constexpr float kWindowInset = 0.04f;  // windows stand this far out of the wall

// Rows of windows on one wall, given by its bottom-left corner, its right and outward directions.
void Windows(MeshBuilder& b, Vector3 origin, Vector3 right, Vector3 out, float width, float height, int floors) {
  // One column per 3 units of width, but at least one: a width of 10 gives 3 columns of 3.33, each
  // with a window 1.67 wide in its middle.
  int columns = std::max(1, static_cast<int>(width / 3));
  // Needs at least one floor, which Building ensures.
  float floorHeight = height / static_cast<float>(floors);
  float cell = width / static_cast<float>(columns);
  float w = cell * 0.5f, h = floorHeight * 0.45f;
  for (int f = 0; f < floors; ++f)
    for (int c = 0; c < columns; ++c) {
      // The window's lower left corner. A pane covers 0.35 to 0.8 of its floor, so with floors 3
      // high the lowest row runs from 1.05 to 2.4.
      Vector3 p = origin + right * (cell * (static_cast<float>(c) + 0.5f) - w / 2) +
                  Vector3::up() * (floorHeight * (static_cast<float>(f) + 0.35f)) + out * kWindowInset;
      Vector3 up = Vector3::up() * h;
      b.Quad(p, p + up, p + up + right * w, p + right * w, ProceduralModels::kWindow, {0, 1});
    }
}

void Roof(MeshBuilder& b, const BuildingShape& s) {
  const Vector3 eaves{0, s.height, 0};
  switch (s.roofKind) {
    case RoofKind::Flat:
      // The slab ignores roofHeight: it is 0.6 thick, rests on the walls and juts out 0.2 on each
      // side.
      b.Box(eaves + Vector3{0, 0.3f, 0}, {s.footprint.x + 0.4f, 0.6f, s.footprint.y + 0.4f}, s.roof);
      break;
    case RoofKind::Gable:
      b.GableRoof(eaves, {s.footprint.x + 0.6f, s.footprint.y + 0.6f}, s.roofHeight, s.roof, s.wall, {1, 0});
      break;
    case RoofKind::Pyramid:
      b.PyramidRoof(eaves, {s.footprint.x + 0.6f, s.footprint.y + 0.6f}, s.roofHeight, s.roof);
      break;
  }
}

}  // namespace

MeshPtr ProceduralModels::Building(const BuildingShape& s) {
  MeshBuilder b;
  const float hx = s.footprint.x / 2, hz = s.footprint.y / 2;
  const int floors = std::max(1, s.floors);
  const Vector3 wallCenter{0, s.height / 2, 0}, wallSize{s.footprint.x, s.height, s.footprint.y};
  b.Box(wallCenter, wallSize, s.wall, {1, 0});
  // A darker plinth so buildings separate from the ground.
  b.Box({0, 0.3f, 0}, {s.footprint.x + 0.3f, 0.6f, s.footprint.y + 0.3f}, s.wall * Color(0.55f, 0.55f, 0.55f, 1), {1, 0});
  if (s.windows) {
    // The walls hide each wall's windows from an eye behind that wall.
    auto wall = [&](Vector3 origin, Vector3 right, Vector3 out, float width) {
      // Marks where this wall's windows start, so it must be read before they are added.
      const int first = b.indexCount();
      Windows(b, origin, right, out, width, s.height, floors);
      b.Shielded(first, wallCenter, wallSize, out);
    };
    // Each origin is the wall's lower left corner seen from outside, and right leads along the
    // wall from there: the wall at -hz runs from -hx towards +x, the one at hz from hx towards -x.
    wall({-hx, 0, -hz}, Vector3::right(), Vector3::back(), s.footprint.x);
    wall({hx, 0, hz}, Vector3::left(), Vector3::forward(), s.footprint.x);
    wall({-hx, 0, hz}, Vector3::back(), Vector3::left(), s.footprint.y);
    wall({hx, 0, -hz}, Vector3::forward(), Vector3::right(), s.footprint.y);
  }
  Roof(b, s);
  return b.Build("Building");
}

MeshPtr ProceduralModels::FarBuilding(const BuildingShape& s) {
  MeshBuilder b;
  // A flat roof's slab is the top of the box; a sloped roof stands on the walls, which need no top then.
  const bool flat = s.roofKind == RoofKind::Flat;
  const float x0 = -s.footprint.x / 2, x1 = s.footprint.x / 2, z0 = -s.footprint.y / 2, z1 = s.footprint.y / 2;
  // The added 0.6 is the thickness of Roof's flat slab, so near and far models end at the same
  // height.
  const float y0 = 0, y1 = flat ? s.height + 0.6f : s.height;
  const eng::render::SurfaceMask tinted{1, 0};
  // Corners go bottom left, top left, top right, bottom right seen from outside, as in Windows;
  // another order would turn the face inwards.
  b.Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, s.wall, tinted);
  b.Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, s.wall, tinted);
  b.Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, s.wall, tinted);
  b.Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, s.wall, tinted);
  if (flat)
    b.Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, s.roof);
  else
    Roof(b, s);
  return b.Build("FarBuilding");
}

MeshPtr ProceduralModels::Road(float length, float width) {
  MeshBuilder b;
  b.Box({0, 0.01f, 0}, {width, 0.02f, length}, kAsphalt);
  const float dash = 2, gap = 2;
  // Half a gap is left at the start. A length of 20 gives five dashes, from -9 to 9, and lengths
  // that are multiples of 4 continue the pattern when laid end to end. The dashes lie 0.005 above
  // the asphalt so the two do not flicker.
  for (float z = -length / 2 + gap / 2; z + dash <= length / 2; z += dash + gap)
    b.Quad({-0.12f, 0.025f, z}, {-0.12f, 0.025f, z + dash}, {0.12f, 0.025f, z + dash}, {0.12f, 0.025f, z}, kMarking);
  return b.Build("Road");
}

MeshPtr ProceduralModels::Slab(Vector2 size, float height, Color color) {
  MeshBuilder b;
  b.Box({0, height / 2, 0}, {size.x, height, size.y}, color);
  return b.Build("Slab");
}

MeshPtr ProceduralModels::Scaffolding(Vector2 footprint, float height, int floors) {
  MeshBuilder b;
  const float hx = footprint.x / 2, hz = footprint.y / 2, post = 0.25f;
  for (float x : {-hx, hx})
    for (float z : {-hz, hz}) b.Box({x, height / 2, z}, {post, height, post}, kTimber);
  floors = std::max(1, floors);
  for (int f = 1; f <= floors; ++f) {
    // The last ring is at the full height: 12 units and 3 floors put beams at 4, 8 and 12.
    float y = height * static_cast<float>(f) / static_cast<float>(floors);
    b.Box({0, y, -hz}, {footprint.x, post, post}, kTimber);
    b.Box({0, y, hz}, {footprint.x, post, post}, kTimber);
    b.Box({-hx, y, 0}, {post, post, footprint.y}, kTimber);
    b.Box({hx, y, 0}, {post, post, footprint.y}, kTimber);
  }
  // A grey core shows the building rising inside.
  b.Box({0, height * 0.3f, 0}, {footprint.x * 0.85f, height * 0.6f, footprint.y * 0.85f}, Color(0.62f, 0.62f, 0.6f, 1));
  return b.Build("Scaffolding");
}

MeshPtr ProceduralModels::Ghost(Vector2 footprint, float height) {
  MeshBuilder b;
  b.Box({0, height / 2, 0}, {footprint.x, height, footprint.y}, Color::white(), {0, 0});
  return b.Build("Ghost");
}

MeshPtr ProceduralModels::Fence(Vector2 size, float height, FenceSides sides, const FenceLook& look) {
  MeshBuilder b;
  constexpr float thick = 0.35f;
  // One edge from a to b: posts from end to end, rails between them.
  auto edge = [&](Vector3 a, Vector3 e) {
    const float length = Vector3::Distance(a, e);
    // Keeps posts at most 7 apart: a length of 20 gives 4 posts 6.67 apart. The minimum of 2 keeps
    // posts - 1 above zero for an edge of no length.
    const int posts = std::max(2, static_cast<int>(std::ceil(length / 7)) + 1);
    for (int i = 0; i < posts; ++i) {
      Vector3 at = Vector3::Lerp(a, e, static_cast<float>(i) / static_cast<float>(posts - 1));
      b.Box(at + Vector3{0, height / 2, 0}, {thick, height, thick}, look.post);
      if (look.cap) b.Box(at + Vector3{0, height + 0.1f, 0}, {thick * 1.4f, 0.2f, thick * 1.4f}, *look.cap);
    }
    // The rails are boxes along the axes, so an edge has to run along x or z; this picks which
    // side of the box gets the length.
    const bool alongX = std::abs(e.x - a.x) > std::abs(e.z - a.z);
    const Vector3 middle = (a + e) * 0.5f;
    for (float y : {height * 0.35f, height * 0.8f})
      b.Box(middle + Vector3{0, y, 0}, alongX ? Vector3{length, 0.22f, thick * 0.6f} : Vector3{thick * 0.6f, 0.22f, length}, look.rail);
  };
  const float hx = size.x / 2, hz = size.y / 2;
  // Adjoining sides each put a post on their shared corner, so a side is complete without its
  // neighbours.
  if (sides.front) edge({-hx, 0, hz}, {hx, 0, hz});
  if (sides.right) edge({hx, 0, -hz}, {hx, 0, hz});
  if (sides.back) edge({-hx, 0, -hz}, {hx, 0, -hz});
  if (sides.left) edge({-hx, 0, -hz}, {-hx, 0, hz});
  return b.Build("Fence");
}

MeshPtr ProceduralModels::Arrow(float length, float width, Color color, float centre) {
  MeshBuilder b;
  // The arrow points to +z. With a length of 10 and centre 0 the shaft runs from -5 to 0.5 and the
  // head from there to 5.
  const float head = length * 0.45f, shaft = length - head, y = 0.15f;
  b.Box({0, y / 2, centre - length / 2 + shaft / 2}, {width * 0.4f, y, shaft}, color);
  const float z0 = centre - length / 2 + shaft, z1 = centre + length / 2, hw = width / 2;
  b.Triangle({-hw, y, z0}, {0, y, z1}, {hw, y, z0}, color);
  // These close the head's three sides; it has no underside.
  b.Quad({-hw, 0, z0}, {-hw, y, z0}, {hw, y, z0}, {hw, 0, z0}, color);
  b.Quad({hw, 0, z0}, {hw, y, z0}, {0, y, z1}, {0, 0, z1}, color);
  b.Quad({0, 0, z1}, {0, y, z1}, {-hw, y, z0}, {-hw, 0, z0}, color);
  return b.Build("Arrow");
}

MeshPtr ProceduralModels::Grove(const std::vector<Vector3>& trees, float height, Color crown) {
  MeshBuilder b;
  const float trunk = height * 0.3f, w = height * 0.55f;
  // The upper crown is 15% lighter, capped at 1 per channel.
  const Color top(std::min(1.0f, crown.r * 1.15f), std::min(1.0f, crown.g * 1.15f), std::min(1.0f, crown.b * 1.15f), crown.a);
  for (Vector3 at : trees) {
    b.Box(at + Vector3{0, trunk / 2, 0}, {height * 0.1f, trunk, height * 0.1f}, kTimber);
    // The crowns overlap and the upper one ends at the full height: a tree of 10 has its trunk up
    // to 3, the lower crown from 3 to 7.5 and the upper from 6 to 10.
    b.PyramidRoof(at + Vector3{0, trunk, 0}, {w, w}, height * 0.45f, crown);
    b.PyramidRoof(at + Vector3{0, trunk + height * 0.3f, 0}, {w * 0.7f, w * 0.7f}, height * 0.4f, top);
  }
  return b.Build("Grove");
}

MeshPtr ProceduralModels::Sign(Vector2 board, float height, Color boardColor) {
  MeshBuilder b;
  // The height includes the board, so it must exceed board.y: a height of 6 with a board 2 high
  // leaves a post of 4.
  b.Box({0, (height - board.y) / 2, 0}, {0.5f, height - board.y, 0.5f}, kTimber);
  b.Box({0, height - board.y / 2, 0}, {board.x, board.y, 0.4f}, boardColor, {1, 0});
  // The light panel stands 0.1 out of the board on the -z side, the side the sign is read from.
  b.Box({0, height - board.y / 2, -0.25f}, {board.x * 0.85f, board.y * 0.7f, 0.1f}, Color(0.95f, 0.93f, 0.85f, 1));
  return b.Build("Sign");
}
