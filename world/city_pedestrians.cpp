/*
 * Lays the ground pedestrians walk on and sets up the object that spawns them. Pavement() and
 * Crossing() are the building blocks: each pairs a visible mesh with a WalkableArea of the same
 * size, so what is drawn and what can be walked on agree. The methods for segments, junctions,
 * cross streets and the promenade place these blocks so that their edges meet, and Build() spans
 * the city with one navigation region. Templates have to be registered before the spawner's list
 * loads them, which Build() does first.
 */
#include "world/city_pedestrians.h"

#include <map>
#include <string>
#include <utility>

#include "ambience/human.h"
#include "ambience/human_controller.h"
#include "ambience/human_crossing_light.h"
#include "ambience/human_destination_point.h"
#include "ambience/human_spawner.h"
#include "ambience/human_stopper.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/walkable_area.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "world/city_layout.h"
#include "world/procedural_models.h"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr eng::Color kPaving{0.62f, 0.6f, 0.56f, 1};
// Above the junction's asphalt.
constexpr float kCrossingHeight = 0.06f;
// Pavements begin where the road ends: their middle at 6.5 less half their width of 3 gives 5.
// Change the three values together, or the kerb line shifts.
constexpr float kHalfRoad = 5;

const eng::MaterialPtr& Material() {
  static const eng::MaterialPtr material = eng::Material::Create("Standard");
  return material;
}

void Model(GameObject& go, const eng::MeshPtr& mesh) {
  go.AddComponent<eng::MeshFilter>()->SetSharedMesh(mesh);
  go.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Material());
}

GameObject* Child(const std::string& name, eng::Transform* parent, Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

// A slab of paving of the size (x by z) whose top lies at its origin, made once per size.
const eng::MeshPtr& PavingMesh(Vector2 size) {
  static std::map<std::pair<float, float>, eng::MeshPtr> meshes;
  // A new size inserts an empty entry that is filled below through this reference. Map references
  // stay valid when other sizes are added, so returning one is sound.
  eng::MeshPtr& mesh = meshes[{size.x, size.y}];
  if (mesh) return mesh;
  eng::render::MeshBuilder b;
  b.Box({0, -CityPedestrians::PavementHeight / 2, 0}, {size.x, CityPedestrians::PavementHeight, size.y}, kPaving);
  mesh = b.Build("Slab");
  return mesh;
}

// White bars across a crossing of the size, each bar along the crossing's short side.
const eng::MeshPtr& ZebraMesh(Vector2 size) {
  static std::map<std::pair<float, float>, eng::MeshPtr> meshes;
  eng::MeshPtr& mesh = meshes[{size.x, size.y}];
  if (mesh) return mesh;
  eng::render::MeshBuilder b;
  const bool alongZ = size.y > size.x;
  const float length = alongZ ? size.y : size.x, width = alongZ ? size.x : size.y;
  // Bars and gaps of half a unit alternate, a gap first. A length of 10 runs t from -4.5 to 4.5:
  // ten bars, the first from -4.5 to -4, the last from 4.5 to 5, flush with the end.
  for (float t = -length / 2 + 0.5f; t + 0.5f <= length / 2; t += 1) {
    // Centred at 0.05 and 0.02 thick, a bar has its top at 0.06, the same height as the walkable
    // area (kCrossingHeight).
    const Vector3 centre = alongZ ? Vector3{0, 0.05f, t + 0.25f} : Vector3{t + 0.25f, 0.05f, 0};
    const Vector3 bar = alongZ ? Vector3{width, 0.02f, 0.5f} : Vector3{0.5f, 0.02f, width};
    b.Box(centre, bar, ProceduralModels::kMarking);
  }
  mesh = b.Build("Zebra");
  return mesh;
}

// A walkable piece of pavement on the ground at local: the slab and, on its top, its source.
GameObject* Pavement(eng::Transform* parent, Vector3 local, Vector2 size) {
  GameObject* go = Child("Pavement", parent, local + Vector3{0, CityPedestrians::PavementHeight, 0});
  Model(*go, PavingMesh(size));
  go->AddComponent<eng::WalkableArea>()->SetSize(size);
  return go;
}

void Marker(eng::Transform* parent, Vector3 local) {
  Child("HumanDestination", parent, local)->AddComponent<HumanDestinationPoint>();
}

// A piece of pavement with a destination in its middle.
void PavementWithMarker(eng::Transform* parent, Vector3 local, Vector2 size) {
  Pavement(parent, local, size)->AddComponent<HumanDestinationPoint>();
}

// A zebra crossing over a road with its stopper area; returns the stopper's object.
GameObject* Crossing(eng::Transform* parent, Vector3 local, Vector2 size) {
  GameObject* go = Child("Crossing", parent, local);
  Model(*go, ZebraMesh(size));
  GameObject* walk = Child("Walkable", go->transform(), {0, kCrossingHeight, 0});
  walk->AddComponent<eng::WalkableArea>()->SetSize(size);
  GameObject* stop = Child("HumanStopper", go->transform(), {0, 1, 0});
  stop->AddComponent<HumanStopper>()->_size = {size.x, 2.5f, size.y};
  return stop;
}

// A pedestrian of the given coat and trousers: legs, body, arms and head, about 1.8 units tall, facing +z.
eng::MeshPtr PedestrianMesh(eng::Color coat, eng::Color trousers, eng::Color hair) {
  constexpr eng::Color skin{0.86f, 0.7f, 0.58f, 1};
  eng::render::MeshBuilder b;
  b.Box({-0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.22f}, trousers);
  b.Box({0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.22f}, trousers);
  b.Box({0, 1.12f, 0}, {0.5f, 0.6f, 0.28f}, coat);
  b.Box({-0.31f, 1.08f, 0}, {0.12f, 0.6f, 0.16f}, coat);
  b.Box({0.31f, 1.08f, 0}, {0.12f, 0.6f, 0.16f}, coat);
  b.Box({0, 1.58f, 0}, {0.26f, 0.3f, 0.26f}, skin);
  b.Box({0, 1.76f, -0.02f}, {0.28f, 0.08f, 0.3f}, hair);
  return b.Build("Pedestrian");
}

struct Look {
  eng::Color coat, trousers, hair;
};
// A surplus row does not compile, but raising Models without adding a row does, and leaves the new
// pedestrian with default colours.
constexpr Look kLooks[CityPedestrians::Models] = {
    {{0.75f, 0.2f, 0.18f, 1}, {0.2f, 0.22f, 0.3f, 1}, {0.2f, 0.14f, 0.1f, 1}},
    {{0.2f, 0.42f, 0.7f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.1f, 0.1f, 0.1f, 1}},
    {{0.9f, 0.75f, 0.25f, 1}, {0.25f, 0.2f, 0.16f, 1}, {0.55f, 0.38f, 0.2f, 1}},
    {{0.3f, 0.58f, 0.32f, 1}, {0.16f, 0.16f, 0.18f, 1}, {0.8f, 0.7f, 0.45f, 1}},
};

void RegisterTemplates() {
  for (int i = 0; i < CityPedestrians::Models; ++i) {
    const std::string path = CityPedestrians::ModelTemplate + std::to_string(i);
    if (eng::Resources::Contains(path)) continue;
    const eng::MeshPtr mesh = PedestrianMesh(kLooks[i].coat, kLooks[i].trousers, kLooks[i].hair);
    eng::Resources::Register(path, eng::Template{"Pedestrian_" + std::to_string(i), [mesh](GameObject& root) {
                                                   root.AddComponent<eng::NavMeshAgent>();
                                                   root.AddComponent<Human>()->_speed = 1.6f;
                                                   Model(*Child("Body", root.transform(), {}), mesh);
                                                 }});
  }
}

}  // namespace

// The segment's origin has to be its middle, since each slab reaches 15 units, half of
// SegmentLength, to either side of it.
void CityPedestrians::BuildSegment(GameObject& segment) {
  for (float side : {-1.0f, 1.0f})
    PavementWithMarker(segment.transform(), {side * PavementOffset, 0, 0}, {PavementWidth, CityLayout::SegmentLength});
}

// Fills a square of 30 units round centre. On each line of pavement two pieces cover 5 to 15 units
// out from the middle and a crossing spans the 10 units of road between them, so the walkable
// strip runs unbroken from edge to edge.
void CityPedestrians::BuildJunction(eng::Transform* parent, Vector3 centre) {
  GameObject* go = Child("PedestrianCrossings", parent, centre);
  auto* light = go->AddComponent<HumanCrossingLight>();
  const float reach = CityLayout::JunctionSize / 2, outer = (reach + kHalfRoad) / 2, piece = reach - kHalfRoad;
  for (float side : {-1.0f, 1.0f}) {
    // Along the road of the street (z), over the cross street.
    for (float end : {-1.0f, 1.0f}) Pavement(go->transform(), {side * PavementOffset, 0, end * outer}, {PavementWidth, piece});
    // Both stoppers in this list stand on the ways over the cross street, those in _firstStops on
    // the ways over the street's own road; the light needs the two groups kept apart.
    light->_secondStops.push_back(Crossing(go->transform(), {side * PavementOffset, 0, 0}, {PavementWidth, 2 * kHalfRoad}));
    // Along the cross street (x), over the road of the street.
    for (float end : {-1.0f, 1.0f}) Pavement(go->transform(), {end * outer, 0, side * PavementOffset}, {piece, PavementWidth});
    light->_firstStops.push_back(Crossing(go->transform(), {0, 0, side * PavementOffset}, {2 * kHalfRoad, PavementWidth}));
    for (float other : {-1.0f, 1.0f}) Marker(go->transform(), {side * PavementOffset, PavementHeight, other * PavementOffset});
  }
}

void CityPedestrians::BuildCrossStreet(eng::Transform* parent, Vector3 centre, float length) {
  GameObject* go = Child("CrossStreetPavements", parent, centre);
  for (float side : {-1.0f, 1.0f}) PavementWithMarker(go->transform(), {0, 0, side * PavementOffset}, {length, PavementWidth});
}

void CityPedestrians::BuildPromenade(eng::Transform* parent) {
  GameObject* go = Child("Promenade", parent, {});
  // West of the first column's plots, which reach 25 units past its road.
  constexpr float x = CityLayout::RoadX - CityLayout::PlotOffset - 17;
  // The ends are the outer edges of the outermost links: -15 - 6.5 - 1.5 = -23 in the south, 1260
  // - 15 + 6.5 + 1.5 = 1253 in the north.
  const float south = -CityLayout::JunctionSize / 2 - PavementOffset - PavementWidth / 2;
  const float north = CityLayout::Rows * CityLayout::RowLength - CityLayout::JunctionSize / 2 + PavementOffset + PavementWidth / 2;
  Pavement(go->transform(), {x, 0, (south + north) / 2}, {PavementWidth, north - south});
  // To the first junction of every row, whose pavements begin at its west edge.
  const float linkEnd = CityLayout::RoadX - CityLayout::JunctionSize / 2;
  // Rows is included because six rows of streets have seven rows of junctions, from z -15 to 1245.
  // Each link runs from the promenade's middle at x -32 to 0, so it overlaps the promenade.
  for (int row = 0; row <= CityLayout::Rows; ++row) {
    const float z = row * CityLayout::RowLength - CityLayout::JunctionSize / 2;
    for (float side : {-1.0f, 1.0f})
      Pavement(go->transform(), {(x + linkEnd) / 2, 0, z + side * PavementOffset}, {linkEnd - x, PavementWidth});
  }
}

GameObject* CityPedestrians::Build() {
  RegisterTemplates();
  GameObject* go = GameObject::Create("Pedestrians");
  // Inactive while the components are added and filled in, so that they start at SetActive(true)
  // with region, cell size and list in place.
  go->SetActive(false);
  auto* builder = go->AddComponent<eng::NavMeshSurface>();
  constexpr float width = (CityLayout::Columns - 1) * CityLayout::ColumnSpacing + 2 * CityLayout::RoadX;
  constexpr float length = CityLayout::Rows * CityLayout::RowLength + CityLayout::JunctionSize;
  // The centre moves south by JunctionSize because the southernmost junctions lie from z -30 to 0.
  // With 50 units of margin on each side the region spans x -50 to 500 and z -80 to 1310, which
  // takes in the promenade.
  builder->region = eng::Bounds({width / 2, 0, length / 2 - CityLayout::JunctionSize}, {width + 100, 10, length + 100});
  builder->settings.cellSize = 0.5f;
  go->AddComponent<HumanController>();
  auto* spawner = go->AddComponent<HumanSpawner>();
  // With the models in the inner loop the 160 entries run 0, 1, 2, 3, 0 and so on, evenly mixed.
  for (int copy = 0; copy < CopiesPerModel; ++copy)
    for (int i = 0; i < Models; ++i) spawner->_characterPrefs.push_back(eng::Resources::Load(ModelTemplate + std::to_string(i)));
  go->SetActive(true);
  return go;
}
