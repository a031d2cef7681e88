#include "world/city_layout.h"

#include <array>
#include <map>
#include <memory>

#include "ambience/emission_controller.h"
#include "ambience/vehicle_path_controller.h"
#include "core/account/login_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene3d/billboard_facing.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/city_pedestrians.h"
#include "world/far_streets.h"
#include "world/building_models.h"
#include "world/build_reflex_messenger.h"
#include "world/catalogue_pictures.h"
#include "world/conflict_buldings_remover.h"
#include "world/cross_road_controller.h"
#include "world/house_cell.h"
#include "world/perking_marker.h"
#include "world/procedural_models.h"
#include "world/segment_point.h"
#include "world/street_longer.h"
#include "world/street_point.h"
#include "world/team_color_authoring.h"
#include "world/team_color_mask.h"
#include "world/team_color_setter.h"
#include "world/terrain_colorizer.h"
#include "world/test_border_creator.h"
#include "world/traffic_authoring.h"
#include "world/village_cross_roads_hider.h"
#include "world/village_segment_hider.h"
#include "world/village_segment_looks.h"

using eng::GameObject;
using eng::Vector3;

static_assert(CityLayout::CellSize == BuildPoint::_buildPointScale, "plots stand on the cells of the build-point grid");

namespace {

eng::MeshRenderer* Model(GameObject& go, eng::MeshPtr mesh, eng::MaterialPtr material) {
  go.AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = go.AddComponent<eng::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

// The plain material the city's models share; a renderer that changes it works on its own copy.
const eng::MaterialPtr& PlainMaterial() {
  static const eng::MaterialPtr material = eng::Material::Create("Standard");
  return material;
}

eng::MeshRenderer* Model(GameObject& go, eng::MeshPtr mesh) { return Model(go, std::move(mesh), PlainMaterial()); }

// What every instance of the segment template shares; made once per process, as the city's other meshes,
// since nothing changes a mesh once it is made.
struct SegmentModels {
  eng::MaterialPtr material = PlainMaterial();
  eng::MeshPtr road = ProceduralModels::Road(CityLayout::SegmentLength, 10);
  eng::MeshPtr emptyPlot = ProceduralModels::Slab({20, 20}, 0.05f, {0.45f, 0.6f, 0.35f, 1});
  eng::MeshPtr outline = ProceduralModels::Slab({22, 22}, 0.03f, {0.95f, 0.85f, 0.3f, 1});
  static constexpr float kLampHeight = 7;
  eng::MeshPtr lampPost = ProceduralModels::Slab({0.35f, 0.35f}, kLampHeight, {0.2f, 0.2f, 0.22f, 1});
  eng::MeshPtr lampHead = ProceduralModels::Slab({1.6f, 0.9f}, 0.5f, {0.55f, 0.52f, 0.45f, 1});
  eng::MeshPtr lightPool = ProceduralModels::Slab({5, 9}, 0.01f, ProceduralModels::kAsphalt);
};

GameObject* Child(const std::string& name, eng::Transform* parent, Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

// A road collider along local z whose top lies at y = 0.02.
void RoadCollider(GameObject& go, float length, float width) {
  go.SetLayer(eng::LayerMask::NameToLayer("Road"));
  go.SetTag("Road");
  auto* box = go.AddComponent<eng::BoxCollider>();
  box->SetCenter({0, -0.24f, 0});
  box->SetSize({width, 0.52f, length});
}

// The place of a segment in its street: the segments laid before it under the same slot.
int SegmentIndex(const GameObject& segment) {
  const eng::Transform* slot = segment.transform()->parent();
  int index = 0;
  for (int i = 0; slot && i < slot->childCount(); ++i) {
    const GameObject* sibling = slot->GetChild(i)->gameObject();
    if (sibling != &segment && sibling->GetComponent<SegmentPoint>()) ++index;
  }
  return index;
}

void FlagPlot(BuildPoint& point, int segmentIndex) {
  point._tutorialPlaceble = segmentIndex < CityLayout::TutorialSegments;
  point._isRent = segmentIndex == CityLayout::RentSegment;
  point._protected = point._isRent;
  if (point._isRent) point._rentIndicatorPrefab = eng::Resources::Load(CityLayout::RentIndicatorTemplate);
}

// A part of a plot's fence: the side towards the street or the three towards the fields, of the plot right
// or left of the road, of the default or the elite kind; made once and shared.
const eng::MeshPtr& FenceMesh(bool rightOfRoad, bool streetSide, bool elite) {
  static std::map<int, eng::MeshPtr> meshes;
  eng::MeshPtr& mesh = meshes[rightOfRoad * 4 + streetSide * 2 + elite];
  if (!mesh) {
    const ProceduralModels::FenceSides sides =
        streetSide ? ProceduralModels::FenceSides{false, !rightOfRoad, false, rightOfRoad}
                   : ProceduralModels::FenceSides{true, rightOfRoad, true, !rightOfRoad};
    const ProceduralModels::FenceLook look =
        elite ? ProceduralModels::FenceLook{{0.13f, 0.13f, 0.15f, 1}, {0.13f, 0.13f, 0.15f, 1}, eng::Color{0.9f, 0.74f, 0.26f, 1}}
              : ProceduralModels::FenceLook{ProceduralModels::kTimber, ProceduralModels::kTimber, std::nullopt};
    mesh = ProceduralModels::Fence({21, 21}, elite ? 1.8f : 1.4f, sides, look);
  }
  return mesh;
}

// The plot's fence in two parts of each kind: the side towards the street, which stands only where no road
// lies beyond it, and the three sides towards the fields.
void BuildFence(GameObject& plot, BuildPoint* point, float side) {
  GameObject* go = Child("Fence", plot.transform(), {});
  auto* fence = go->AddComponent<TestBorderCreator>();
  fence->_buildPoint = point;
  fence->_defaultBordersGO = Child("DefaultFence", go->transform(), {});
  fence->_eliteBorderGO = Child("EliteFence", go->transform(), {});
  for (bool streetSide : {true, false}) {
    TestBorderCreator::BorderDirection direction;
    direction._name = streetSide ? "Street" : "Fields";
    const Vector3 check = streetSide ? Vector3{-side * CityLayout::PlotOffset, 5, 0} : Vector3{side * 14.5f, 5, 0};
    direction._chekPoint = Child(direction._name + "Check", go->transform(), check)->transform();
    direction._checkLayer = eng::LayerMask::GetMask({"Road"});
    for (bool elite : {false, true}) {
      GameObject* frame = Child(direction._name, (elite ? fence->_eliteBorderGO : fence->_defaultBordersGO)->transform(), {});
      Model(*frame, FenceMesh(side > 0, streetSide, elite));
      direction._borderFrames.push_back(frame);
    }
    fence->_borderDirections.push_back(std::move(direction));
  }
}

// A street-extension arrow lying on the road at an end of the segment, pointing away from it.
void BuildLonger(GameObject& arrow, bool forward) {
  static const eng::MeshPtr mesh = ProceduralModels::Arrow(7, 6, {0.98f, 0.8f, 0.2f, 1}, -2);
  if (!forward) arrow.transform()->SetLocalEulerAngles({0, 180, 0});
  Model(arrow, mesh);
  auto* box = arrow.AddComponent<eng::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetCenter({0, 0.5f, -2});
  box->SetSize({7, 1.5f, 8});
  arrow.AddComponent<StreetLonger>()->_isForward = forward;
}

// A sign whose board wears the colour of the street it stands on.
void BuildRentIndicator(GameObject& root) {
  static const eng::MaterialPtr board = eng::Material::Create("Custom/TeamColorBuildingShader", "RentIndicator");
  static const eng::MeshPtr sign = ProceduralModels::Sign({11, 6}, 8.5f, {0.9f, 0.9f, 0.88f, 1});
  Model(*Child("Sign", root.transform(), {}), sign, board);
  root.AddComponent<TeamColorSetter>()->InicilizeColors();
  GameObject* label = Child("Price", root.transform(), {0, 5.5f, -2});
  label->AddComponent<eng::BillboardFacing>();
  auto* text = label->AddComponent<eng::TextMesh>();
  text->SetCharacterSize(1.35f);
  text->SetColor({0.12f, 0.2f, 0.15f, 1});
  Child("Marker", root.transform(), {0, 10, 0})->AddComponent<BuildingMarker>();
}

// Trees where a street may grow; they go once its road lies under them.
void BuildGrove(eng::Transform* slot, Vector3 local) {
  static const eng::MeshPtr trees = ProceduralModels::Grove({{-2, 0, -5}, {2.5f, 0, 3}, {-1, 0, 8}}, 9, {0.22f, 0.46f, 0.2f, 1});
  GameObject* grove = Child("Village", slot, local);
  grove->AddComponent<VillageSegmentHider>();
  Model(*Child("Trees", grove->transform(), {}), trees);
}

// The alliance line of a plot, hidden until the information map shows it.
void BuildPerkingMarker(GameObject& plot) {
  GameObject* go = Child("PerkingMarker", plot.transform(), {});
  auto* marker = go->AddComponent<PerkingMarker>();
  auto* line = go->AddComponent<eng::LineRenderer>();
  line->SetUseWorldSpace(true);
  line->SetWidth(3, 3);
  // From the need (orange) to its supplier (green).
  eng::Gradient colors;
  colors.SetKeys({{{1, 0.5f, 0.15f, 1}, 0}, {{0.3f, 0.9f, 0.4f, 1}, 1}}, {{1, 0}, {1, 1}});
  line->SetGradient(colors);
  marker->_line = line;
  marker->_negativeMarkerPoint = Child("NegativePoint", go->transform(), {})->transform();
  marker->_positiveMarkerPoint = Child("PositivePoint", go->transform(), {})->transform();
  go->SetActive(false);
}

BuildPoint* BuildPlot(const std::string& name, GameObject& segment, SegmentPoint* segmentPoint, float side,
                      const SegmentModels& models) {
  GameObject* plot = Child(name, segment.transform(), {side * CityLayout::PlotOffset, 0, 0});
  auto* point = plot->AddComponent<BuildPoint>();
  point->_checkedLayers = eng::LayerMask::Bit(eng::LayerMask::kDefault);
  point->_parentSegmentPoint = segmentPoint;
  GameObject* empty = Child("EmptyBuild", plot->transform(), {});
  Model(*empty, models.emptyPlot, models.material);
  point->_emptyBuild = empty;
  GameObject* outline = Child("Outline", plot->transform(), {});
  point->_outline = Model(*outline, models.outline, models.material);
  point->_camPoint = Child("CamPoint", plot->transform(), {-side * 20, 35, -35})->transform();
  point->_dwellersIncreaseEffectGO = Child("DwellersEffect", plot->transform(), {0, 12, 0});
  BuildPerkingMarker(*plot);
  return point;
}

// A lamp post on the pavement beside the road, its head lit with the shared street-light material.
void BuildLamp(GameObject& segment, float side, const SegmentModels& models) {
  GameObject* post = Child("StreetLamp", segment.transform(), {side * 6.5f, 0, side * CityLayout::SegmentLength / 4});
  Model(*post, models.lampPost, models.material);
  GameObject* head = Child("Light", post->transform(), {-side * 0.6f, SegmentModels::kLampHeight, 0});
  Model(*head, models.lampHead, CityLayout::StreetLightMaterials()[0]);
  // The lit patch of road below the lamp, in the asphalt's colour so that it does not show by day.
  GameObject* pool = Child("LightPool", post->transform(), {-side * 4, 0.04f, 0});
  Model(*pool, models.lightPool, CityLayout::StreetLightMaterials()[1]);
  post->AddComponent<EmissionController>();
}

// What a segment needs only once it is open: its lamps, lanes, turning places, pavements and arrows.
void BuildOpenSegment(GameObject& root, int index, const SegmentModels& models) {
  BuildLamp(root, -1, models);
  BuildLamp(root, 1, models);
  TrafficAuthoring::Lanes(root, CityLayout::SegmentLength);
  // The first and the last segment meet junctions; the others may end where the street does.
  TrafficAuthoring::SegmentEnds(root, CityLayout::SegmentLength, index > 0, index + 1 < CityLayout::SegmentsPerStreet,
                                eng::LayerMask::GetMask({"Road"}));
  CityPedestrians::BuildSegment(root);
  auto* segment = root.GetComponent<SegmentPoint>();
  GameObject* forward = Child("ForwardLonger", root.transform(), {0, 1, CityLayout::SegmentLength / 2});
  BuildLonger(*forward, true);
  forward->SetActive(false);
  segment->_forwardLonger = forward;
  GameObject* back = Child("BackLonger", root.transform(), {0, 1, -CityLayout::SegmentLength / 2});
  BuildLonger(*back, false);
  back->SetActive(false);
  segment->_backLonger = back;
}

// The road segment: the road with its collider, then the left and the right plot. Their order here is the
// server's numbering of a street's build points. Most segments of a street stay closed a long time: the
// rest of a segment waits until it first opens.
void BuildSegment(GameObject& root, const SegmentModels& models) {
  root.SetActive(false);
  auto* segment = root.AddComponent<SegmentPoint>();
  GameObject* road = Child("Road", root.transform(), {});
  Model(*road, models.road, models.material);
  RoadCollider(*road, CityLayout::SegmentLength, 10);
  const int index = SegmentIndex(root);
  for (float side : {-1.0f, 1.0f}) {
    BuildPoint* point = BuildPlot(side < 0 ? "BuildPoint_Left" : "BuildPoint_Right", root, segment, side, models);
    FlagPlot(*point, index);
    BuildFence(*point->gameObject(), point, side);
  }
  root.AddComponent<SquareZone>();
  segment->_makeOnFirstOpen = [&models, index](GameObject& open) { BuildOpenSegment(open, index, models); };
}

// Sides in the order forward, right, back, left: turning a model by 90 degrees moves each side one on.
struct JunctionKind {
  const char* name;
  std::array<bool, 4> sides;
};
constexpr std::array<JunctionKind, 5> kJunctionKinds{{
    {"DeadEnd", {true, false, false, false}},
    {"Straight", {true, false, true, false}},
    {"Bend", {true, true, false, false}},
    {"T", {true, true, false, true}},
    {"Cross", {true, true, true, true}},
}};

// What every junction's models share.
struct JunctionModels {
  eng::MeshPtr asphalt = ProceduralModels::Slab({CityLayout::JunctionSize, CityLayout::JunctionSize}, 0.02f, ProceduralModels::kAsphalt);
  eng::MeshPtr markingAlongZ = ProceduralModels::Slab({0.6f, 5}, 0.02f, ProceduralModels::kMarking);
  eng::MeshPtr markingAlongX = ProceduralModels::Slab({5, 0.6f}, 0.02f, ProceduralModels::kMarking);
};

// The markings of the roads that leave a junction model on the sides (forward, right, back, left) and its traffic.
void BuildJunctionModel(GameObject& model, std::array<bool, 4> sides, const JunctionModels& models) {
  for (int s = 0; s < 4; ++s)
    if (sides[s]) {
      Vector3 dir = s == 0 ? Vector3::forward() : s == 1 ? Vector3::right() : s == 2 ? Vector3::back() : Vector3{-1, 0, 0};
      GameObject* mark = Child("Marking", model.transform(), dir * (CityLayout::JunctionSize / 4) + Vector3{0, 0.01f, 0});
      bool alongZ = s % 2 == 0;
      Model(*mark, alongZ ? models.markingAlongZ : models.markingAlongX);
    }
  TrafficAuthoring::Junction(model, sides, CityLayout::JunctionSize);
}

void BuildJunction(eng::Transform* parent, Vector3 position, const JunctionModels& models) {
  GameObject* go = GameObject::Create("CrossRoad", parent);
  go->transform()->SetPosition(position);
  auto* junction = go->AddComponent<CrossRoadController>();
  auto* hider = go->AddComponent<VillageCrossRoadsHider>();
  junction->OnChecked.Add(hider, [hider] { hider->CheckAfterSomeFrames(); });
  junction->_checkLayers = eng::LayerMask::GetMask({"Road"});
  const float reach = CityLayout::JunctionSize / 2 + 3;
  junction->_forwardPoint = Child("Forward", go->transform(), {0, 5, reach})->transform();
  junction->_backPoint = Child("Back", go->transform(), {0, 5, -reach})->transform();
  junction->_rightPoint = Child("Right", go->transform(), {reach, 5, 0})->transform();
  junction->_leftPoint = Child("Left", go->transform(), {-reach, 5, 0})->transform();
  unsigned seen = 0;  // a bit per side pattern already modelled
  junction->_crossRoads.reserve(kJunctionKinds.size() * 4);
  for (const JunctionKind& kind : kJunctionKinds)
    for (int turn = 0; turn < 4; ++turn) {
      std::array<bool, 4> sides{};
      unsigned pattern = 0;
      for (int s = 0; s < 4; ++s) {
        sides[(s + turn) % 4] = kind.sides[s];
        if (kind.sides[s]) pattern |= 1u << ((s + turn) % 4);
      }
      if (seen & (1u << pattern)) continue;
      seen |= 1u << pattern;
      GameObject* model = Child(std::string(kind.name) + "_" + std::to_string(turn * 90), go->transform(), {0, 0.01f, 0});
      Model(*model, models.asphalt);
      model->SetActive(false);
      // A junction shows one of its models at a time: the markings and the traffic wait until one is shown.
      junction->_crossRoads.push_back({model->name(), model, turn * 90.0f, sides[0], sides[2], sides[1], sides[3],
                                       [&models, sides = kind.sides](GameObject& shown) { BuildJunctionModel(shown, sides, models); }});
    }
}

void BuildAmbience() {
  GameObject* go = GameObject::Create("Ambience");
  go->AddComponent<VehiclePathController>();
  TrafficAuthoring::Build(*go);
}

}  // namespace

void CityLayout::RegisterTemplates() {
  static const SegmentModels models;
  eng::Resources::Register(StreetPoint::SegmentTemplate,
                           eng::Template{"Segment", [](GameObject& root) { BuildSegment(root, models); }});
  eng::Resources::Register(RentIndicatorTemplate, eng::Template{"RentIndicator", BuildRentIndicator});
  BuildingModels::RegisterTemplates();
  TrafficAuthoring::RegisterTemplates();
  CataloguePictures::Register();
}

const std::vector<eng::MaterialPtr>& CityLayout::StreetLightMaterials() {
  static const std::vector<eng::MaterialPtr> materials = [] {
    auto pool = eng::Material::Create("Standard", "StreetLightPool");
    pool->SetColor("_Color", {1, 1, 1, 0.2f});
    return std::vector<eng::MaterialPtr>{eng::Material::Create("Standard", "StreetLight"), pool};
  }();
  return materials;
}

Vector3 CityLayout::SlotPosition(int id) {
  int index = id - 1;
  return {RoadX + (index % Columns) * ColumnSpacing, 0, (index / Columns) * RowLength};
}

void CityLayout::Build() {
  BuildPoint::ClearRegistries();
  TeamColorMask::Install();
  Permissions::SetOpenedSegmentsQuery([]() -> std::optional<int> {
    for (StreetPoint* slot : StreetPoint::StreetPoints)
      if (slot->GetOwnerId() == LoginController::GetUserId()) return slot->GetOpenedSegmentsCount();
    return std::nullopt;
  });

  GameObject* city = GameObject::Create("City");
  city->AddComponent<ConflictBuldingsRemover>();
  city->AddComponent<BuildReflexMessenger>();
  city->AddComponent<FarStreets>();
  city->AddComponent<VillageSegmentLooks>();
  const float width = (Columns - 1) * ColumnSpacing, length = Rows * RowLength;
  GameObject* ground = Child("Ground", city->transform(), {RoadX + width / 2, -0.1f, length / 2 - JunctionSize});
  // Grass, and the pale ground the colour masks show instead.
  const eng::Vector2 groundSize{width + 200, length + 200};
  GameObject* grass = Child("Default", ground->transform(), {});
  static const eng::MeshPtr grassMesh = ProceduralModels::Slab(groundSize, 0.1f, {0.36f, 0.5f, 0.3f, 1});
  Model(*grass, grassMesh);
  GameObject* pale = Child("White", ground->transform(), {});
  static const eng::MeshPtr paleMesh = ProceduralModels::Slab(groundSize, 0.1f, {0.5f, 0.52f, 0.5f, 1});
  Model(*pale, paleMesh);
  pale->SetActive(false);
  auto* terrain = ground->AddComponent<TerrainColorizer>();
  terrain->_defaultTerrainGO = grass;
  terrain->_whiteTerrainGO = pale;
  ground->SetLayer(eng::LayerMask::NameToLayer("Ground"));
  auto* groundBox = ground->AddComponent<eng::BoxCollider>();
  groundBox->SetCenter({0, -0.5f, 0});
  groundBox->SetSize({width + 200, 1, length + 200});

  for (int id = 1; id <= Columns * Rows; ++id) {
    GameObject* go = Child("StreetPoint_" + std::to_string(id), city->transform(), SlotPosition(id));
    auto* slot = go->AddComponent<StreetPoint>();
    slot->_id = id;
    for (int k = 0; k < SegmentsPerStreet; ++k)
      slot->spawnPoints.push_back(Child("Spawn_" + std::to_string(k), go->transform(), {0, 0, SegmentLength * (k + 0.5f)})->transform());
    BuildGrove(go->transform(), {0, 0, SegmentLength * 3.5f});
  }
  // A junction at the south end of every street and north of the last row; cross roads join the columns.
  static const JunctionModels junctionModels;
  for (int row = 0; row <= Rows; ++row) {
    float z = row * RowLength - JunctionSize / 2;
    for (int col = 0; col < Columns; ++col) {
      BuildJunction(city->transform(), {RoadX + col * ColumnSpacing, 0, z}, junctionModels);
      CityPedestrians::BuildJunction(city->transform(), {RoadX + col * ColumnSpacing, 0, z});
      if (col + 1 == Columns) continue;
      GameObject* road = Child("CrossStreet", city->transform(), {RoadX + col * ColumnSpacing + ColumnSpacing / 2, 0, z});
      road->transform()->SetLocalEulerAngles({0, 90, 0});
      constexpr float roadLength = ColumnSpacing - JunctionSize;
      static const eng::MeshPtr crossStreet = ProceduralModels::Road(roadLength, 10);
      Model(*road, crossStreet);
      RoadCollider(*road, roadLength, 10);
      TrafficAuthoring::Lanes(*road, roadLength);
      CityPedestrians::BuildCrossStreet(city->transform(), road->transform()->position(), roadLength);
    }
  }
  CityPedestrians::BuildPromenade(city->transform());
  BuildAmbience();
  TeamColorAuthoring::Build(city->transform());
}
