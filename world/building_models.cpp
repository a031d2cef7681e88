/*
 * Turns a table of shapes into templates, each a function that builds a model's object tree under
 * a given root. RegisterTemplates drives it: RegisterModel takes a shared mesh set from ModelOf
 * and registers one template for the building and one for its placement ghost, the two
 * scaffoldings follow, and AddMissingFromCatalogue then covers catalogue names that have no
 * template yet. Templates keep their model alive through a shared pointer, and the mesh caches are
 * never emptied, so registering again reuses the meshes. Known shapes must be registered before
 * the catalogue pass, because that pass fills any path it finds free.
 */
#include "world/building_models.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "game/builds_catalog_controller.h"
#include "world/advanched_marker.h"
#include "world/bad_good_perk_holder.h"
#include "world/build_point.h"
#include "world/building_holder.h"
#include "world/building_marker.h"
#include "world/building_state_generator.h"
#include "world/complex_colorized.h"
#include "world/far_model.h"
#include "world/house_cell.h"
#include "world/mask_colors.h"
#include "world/team_color_setter.h"
#include "world/pre_build_colorizer.h"

using eng::Color;
using eng::GameObject;

namespace {

// The key becomes the tail of both resource paths and must be written without blanks, since
// AddMissingFromCatalogue strips them from a catalogue name before looking for it. A row gives
// footprint, height, floors, wall colour, roof colour, roof kind, roof height and windows: Farm
// stands 5 high under a 4 high gable on an 18 by 14 base.
const std::map<std::string, BuildingShape>& Shapes() {
  // One map built at the first call. ShapeOf compares iterators taken from separate calls, which
  // works only because each call returns this same object.
  static const std::map<std::string, BuildingShape> shapes{
      {"Farm", {{18, 14}, 5, 1, {0.86f, 0.74f, 0.48f, 1}, {0.55f, 0.22f, 0.16f, 1}, RoofKind::Gable, 4, true}},
      {"Mill", {{10, 10}, 15, 3, {0.92f, 0.9f, 0.82f, 1}, {0.42f, 0.3f, 0.22f, 1}, RoofKind::Pyramid, 5, true}},
      {"Bakery", {{12, 12}, 7, 2, {0.96f, 0.78f, 0.56f, 1}, {0.6f, 0.3f, 0.2f, 1}, RoofKind::Gable, 3, true}},
      {"Workshop", {{16, 12}, 8, 2, {0.6f, 0.63f, 0.67f, 1}, {0.3f, 0.32f, 0.35f, 1}, RoofKind::Flat, 0, true}},
      {"GuardHouse", {{10, 10}, 9, 2, {0.55f, 0.5f, 0.44f, 1}, {0.25f, 0.28f, 0.22f, 1}, RoofKind::Pyramid, 4, true}},
      {"Apartments", {{14, 14}, 26, 8, {0.84f, 0.85f, 0.92f, 1}, {0.3f, 0.3f, 0.34f, 1}, RoofKind::Flat, 0, true}},
      {"Kiosk", {{6, 6}, 3.5f, 1, {0.3f, 0.72f, 0.82f, 1}, {0.9f, 0.9f, 0.9f, 1}, RoofKind::Flat, 0, true}},
      {"Bank", {{16, 14}, 14, 4, {0.97f, 0.96f, 0.9f, 1}, {0.7f, 0.62f, 0.3f, 1}, RoofKind::Gable, 3, true}},
      {"RacketClub", {{14, 12}, 10, 3, {0.5f, 0.18f, 0.28f, 1}, {0.15f, 0.12f, 0.14f, 1}, RoofKind::Flat, 0, true}},
      // The tutorials' types.
      {"TrainingFarm", {{14, 12}, 4, 1, {0.9f, 0.8f, 0.56f, 1}, {0.5f, 0.26f, 0.18f, 1}, RoofKind::Gable, 3, true}},
      {"OldShed", {{8, 8}, 3.5f, 1, {0.6f, 0.5f, 0.4f, 1}, {0.36f, 0.3f, 0.26f, 1}, RoofKind::Gable, 2, false}},
      {"CornerBakery", {{10, 10}, 6, 2, {0.98f, 0.82f, 0.62f, 1}, {0.64f, 0.34f, 0.22f, 1}, RoofKind::Gable, 3, true}},
      {"SmallMill", {{8, 8}, 11, 2, {0.92f, 0.9f, 0.84f, 1}, {0.44f, 0.32f, 0.24f, 1}, RoofKind::Pyramid, 4, true}},
      {"StarterHouse", {{12, 12}, 12, 4, {0.86f, 0.86f, 0.9f, 1}, {0.34f, 0.32f, 0.36f, 1}, RoofKind::Gable, 3, true}},
      // The types a tenant may put on a rented plot.
      {"FlowerStall", {{6, 6}, 3, 1, {0.95f, 0.6f, 0.7f, 1}, {0.3f, 0.55f, 0.3f, 1}, RoofKind::Gable, 1.5f, false}},
      {"CoffeeCart", {{5, 5}, 3, 1, {0.55f, 0.36f, 0.24f, 1}, {0.9f, 0.85f, 0.75f, 1}, RoofKind::Flat, 0, false}},
      {"Newsstand", {{6, 5}, 3.5f, 1, {0.3f, 0.5f, 0.35f, 1}, {0.2f, 0.3f, 0.22f, 1}, RoofKind::Pyramid, 1.5f, true}},
      {"BarberShop", {{8, 7}, 4.5f, 1, {0.9f, 0.9f, 0.95f, 1}, {0.75f, 0.2f, 0.22f, 1}, RoofKind::Flat, 0, true}},
      // The building packs' types: their plain cousins in richer materials.
      {"LuxuryBank", {{16, 14}, 16, 4, {0.95f, 0.93f, 0.88f, 1}, {0.85f, 0.7f, 0.25f, 1}, RoofKind::Pyramid, 4, true}},
      {"LuxuryRacketClub", {{14, 12}, 12, 3, {0.35f, 0.1f, 0.2f, 1}, {0.8f, 0.65f, 0.2f, 1}, RoofKind::Flat, 0, true}},
      {"LuxuryApartments", {{14, 14}, 30, 9, {0.9f, 0.88f, 0.8f, 1}, {0.8f, 0.65f, 0.2f, 1}, RoofKind::Flat, 0, true}},
      // The types that the one-type daily quests ask for.
      {"WorkshopYard", {{10, 10}, 5.9f, 1, {0.63f, 0.67f, 0.68f, 1}, {0.29f, 0.35f, 0.31f, 1}, RoofKind::Gable, 3, true}},
      {"Bakehouse", {{12, 10}, 7.9f, 1, {0.47f, 0.66f, 0.46f, 1}, {0.19f, 0.26f, 0.54f, 1}, RoofKind::Flat, 0, true}},
      {"PrintShop", {{14, 12}, 9.9f, 2, {0.69f, 0.72f, 0.91f, 1}, {0.51f, 0.38f, 0.24f, 1}, RoofKind::Pyramid, 5, true}},
      {"TailorHouse", {{16, 12}, 5.9f, 1, {0.71f, 0.63f, 0.93f, 1}, {0.16f, 0.3f, 0.43f, 1}, RoofKind::Gable, 3, true}},
      {"BreweryCellar", {{10, 14}, 7.9f, 1, {0.75f, 0.73f, 0.83f, 1}, {0.25f, 0.49f, 0.52f, 1}, RoofKind::Flat, 0, true}},
      {"Pottery", {{12, 14}, 9.9f, 2, {0.47f, 0.62f, 0.63f, 1}, {0.3f, 0.37f, 0.25f, 1}, RoofKind::Pyramid, 5, true}},
      {"CanningPlant", {{14, 10}, 9.5f, 2, {0.77f, 0.89f, 0.91f, 1}, {0.49f, 0.24f, 0.45f, 1}, RoofKind::Gable, 3, true}},
      {"Sawmill", {{16, 10}, 11.5f, 2, {0.84f, 0.75f, 0.79f, 1}, {0.26f, 0.46f, 0.25f, 1}, RoofKind::Flat, 0, true}},
      {"Laundry", {{10, 12}, 13.5f, 3, {0.73f, 0.58f, 0.72f, 1}, {0.17f, 0.27f, 0.46f, 1}, RoofKind::Pyramid, 5, true}},
      {"IceHouse", {{12, 12}, 9.5f, 2, {0.58f, 0.82f, 0.85f, 1}, {0.39f, 0.4f, 0.23f, 1}, RoofKind::Gable, 3, true}},
      {"Distillery", {{14, 14}, 13.3f, 3, {0.69f, 0.93f, 0.94f, 1}, {0.37f, 0.33f, 0.54f, 1}, RoofKind::Flat, 0, true}},
      {"Tannery", {{16, 14}, 15.3f, 3, {0.72f, 0.85f, 0.49f, 1}, {0.26f, 0.48f, 0.37f, 1}, RoofKind::Pyramid, 5, true}},
      {"Glassworks", {{10, 10}, 11.3f, 2, {0.84f, 0.67f, 0.91f, 1}, {0.16f, 0.26f, 0.41f, 1}, RoofKind::Gable, 3, true}},
      {"Dairy", {{12, 10}, 13.3f, 3, {0.71f, 0.79f, 0.69f, 1}, {0.43f, 0.47f, 0.28f, 1}, RoofKind::Flat, 0, true}},
      {"CigarFactory", {{14, 12}, 17.1f, 4, {0.46f, 0.57f, 0.62f, 1}, {0.55f, 0.53f, 0.43f, 1}, RoofKind::Pyramid, 5, true}},
      {"Foundry", {{16, 12}, 13.1f, 3, {0.54f, 0.91f, 0.51f, 1}, {0.2f, 0.46f, 0.29f, 1}, RoofKind::Gable, 3, true}},
      {"JewelleryAtelier", {{10, 14}, 15.1f, 3, {0.65f, 0.58f, 0.45f, 1}, {0.2f, 0.18f, 0.16f, 1}, RoofKind::Flat, 0, true}},
      {"Perfumery", {{12, 14}, 17.1f, 4, {0.47f, 0.54f, 0.71f, 1}, {0.35f, 0.46f, 0.47f, 1}, RoofKind::Pyramid, 5, true}},
      {"TextileMill", {{14, 10}, 14.9f, 3, {0.71f, 0.73f, 0.45f, 1}, {0.18f, 0.48f, 0.52f, 1}, RoofKind::Gable, 3, true}},
      {"RadioWorks", {{16, 10}, 16.9f, 4, {0.62f, 0.88f, 0.89f, 1}, {0.24f, 0.17f, 0.2f, 1}, RoofKind::Flat, 0, true}},
      {"CarGarage", {{10, 12}, 18.9f, 4, {0.49f, 0.48f, 0.72f, 1}, {0.25f, 0.51f, 0.36f, 1}, RoofKind::Pyramid, 5, true}},
      {"FilmStudio", {{12, 12}, 14.9f, 3, {0.72f, 0.83f, 0.76f, 1}, {0.55f, 0.18f, 0.35f, 1}, RoofKind::Gable, 3, true}},
      {"RecordPress", {{14, 14}, 16.9f, 4, {0.73f, 0.93f, 0.66f, 1}, {0.29f, 0.27f, 0.49f, 1}, RoofKind::Flat, 0, true}},
      {"ShipyardShed", {{16, 14}, 20.7f, 5, {0.69f, 0.52f, 0.94f, 1}, {0.2f, 0.33f, 0.46f, 1}, RoofKind::Pyramid, 5, true}},
      {"SteelWorks", {{10, 10}, 16.7f, 4, {0.86f, 0.67f, 0.73f, 1}, {0.46f, 0.18f, 0.47f, 1}, RoofKind::Gable, 3, true}},
      {"ChemicalPlant", {{12, 10}, 18.7f, 4, {0.84f, 0.7f, 0.51f, 1}, {0.25f, 0.47f, 0.22f, 1}, RoofKind::Flat, 0, true}},
      {"CableWorks", {{14, 12}, 20.7f, 5, {0.46f, 0.5f, 0.68f, 1}, {0.33f, 0.26f, 0.37f, 1}, RoofKind::Pyramid, 5, true}},
      {"TurbineHall", {{16, 12}, 16.7f, 4, {0.8f, 0.91f, 0.93f, 1}, {0.23f, 0.42f, 0.17f, 1}, RoofKind::Gable, 3, true}},
      {"AircraftHangar", {{10, 14}, 20.5f, 5, {0.58f, 0.69f, 0.48f, 1}, {0.46f, 0.5f, 0.43f, 1}, RoofKind::Flat, 0, true}},
      {"PowerStation", {{12, 14}, 22.5f, 5, {0.75f, 0.72f, 0.85f, 1}, {0.38f, 0.31f, 0.42f, 1}, RoofKind::Pyramid, 5, true}},
      {"Refinery", {{14, 10}, 18.5f, 4, {0.9f, 0.82f, 0.5f, 1}, {0.53f, 0.35f, 0.27f, 1}, RoofKind::Gable, 3, true}},
  };
  return shapes;
}

// The stand-in: a plain block in a colour no known type wears.
const BuildingShape kStandIn{{12, 12}, 8, 2, {0.82f, 0.32f, 0.82f, 1}, {0.35f, 0.2f, 0.35f, 1}, RoofKind::Flat, 0, false};

// The offset is relative to the parent, so the pieces of a template follow its root wherever that
// is placed.
GameObject* Child(const std::string& name, eng::Transform* parent, eng::Vector3 local) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

void Model(GameObject& go, eng::MeshPtr mesh, eng::MaterialPtr material) {
  go.AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
  go.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// The mesh every instance of one building type shares (its building and its placement ghost).
struct BuildingModel {
  // Must stay the first member: the two mesh initialisers below read it, and members are
  // initialised in the order they are declared. BuildingModel{shape} fills only this one and
  // leaves the meshes to their initialisers.
  BuildingShape shape;
  eng::MeshPtr mesh = ProceduralModels::Building(shape);
  eng::MeshPtr far = ProceduralModels::FarBuilding(shape);
};

// Exact float comparison is enough here, because equal shapes come from copies of the same
// constants. A field added to BuildingShape has to be compared here too, or two types that differ
// only in it would share one mesh.
bool SameShape(const BuildingShape& a, const BuildingShape& b) {
  return a.footprint == b.footprint && a.height == b.height && a.floors == b.floors && a.wall == b.wall &&
         a.roof == b.roof && a.roofKind == b.roofKind && a.roofHeight == b.roofHeight && a.windows == b.windows;
}

// Meshes are never changed once made, so each shape's model is made once and serves every scene load.
std::shared_ptr<const BuildingModel> ModelOf(const BuildingShape& shape) {
  static std::vector<std::shared_ptr<const BuildingModel>> made;
  for (const auto& model : made)
    if (SameShape(model->shape, shape)) return model;
  return made.emplace_back(std::make_shared<const BuildingModel>(BuildingModel{shape}));
}

// The meshes of a scaffolding with a band of this colour, made once like the buildings' meshes.
struct ScaffoldingMeshes {
  // Declared first because bandMesh is built from it. It is also the cache key, as the other three
  // meshes are the same for both scaffoldings.
  Color band;
  eng::MeshPtr frame = ProceduralModels::Scaffolding({20, 20}, 14, 3);
  // The band is 23 wide against the frame's 20, so it sticks out by 1.5 on each side and stays
  // visible around the frame.
  eng::MeshPtr bandMesh = ProceduralModels::Slab({23, 23}, 0.12f, band);
  eng::MeshPtr sideAlongZ = ProceduralModels::Slab({20, 5}, 0.3f, ProceduralModels::kTimber);
  eng::MeshPtr sideAlongX = ProceduralModels::Slab({5, 20}, 0.3f, ProceduralModels::kTimber);
};

const ScaffoldingMeshes& ScaffoldingMeshesOf(Color band) {
  // Holds pointers, not the structs themselves: callers keep the returned reference, and a growing
  // vector would move its elements and leave those references dangling.
  static std::vector<std::unique_ptr<const ScaffoldingMeshes>> made;
  for (const auto& meshes : made)
    if (meshes->band == band) return *meshes;
  return *made.emplace_back(std::make_unique<const ScaffoldingMeshes>(ScaffoldingMeshes{band}));
}

// What every instance of one scaffolding template shares; its material is the scene load's own.
struct ScaffoldingModel {
  // Keeps a reference into the cache of ScaffoldingMeshesOf, whose entries live until the program
  // ends. The material below is created with each new ScaffoldingModel instead, so a new
  // RegisterTemplates call gets new materials but the old meshes.
  explicit ScaffoldingModel(Color band) : meshes(ScaffoldingMeshesOf(band)) {}
  const ScaffoldingMeshes& meshes;
  eng::MaterialPtr material = eng::Material::Create("Standard");
};

// The building's answer to the colour masks: pale, or tinted by its tenants from grey towards the colour of
// their category.
void AddColorized(GameObject& root) {
  // Created when the first building is built and handed to each later one, as is the dwellers'
  // material below. Setting a property on either at run time would therefore change the look of
  // all buildings that wear it; per-building values belong on the component.
  static const eng::MaterialPtr white = [] {
    auto material = eng::Material::Create("Custom/TeamColorBuildingShader", "MaskWhite");
    material->SetFloat("_whiteCoef", 1);
    return material;
  }();
  static const eng::MaterialPtr dwellers = [] {
    auto material = eng::Material::Create("Standard", "MaskDwellers");
    material->SetFloat("_emissionPower", 0.6f);
    return material;
  }();
  auto* colorized = root.AddComponent<ComplexColorized>();
  colorized->_whiteMaterial = white;
  colorized->_mainDwellersMaterial = dwellers;
  colorized->_zero = MaskColors::kNoTenants;
  colorized->_trainees = MaskColors::kTrainees;
  colorized->_employees = MaskColors::kEmployees;
  colorized->_staff = MaskColors::kStaff;
}

// A building model: holders and footprint on the root, the finished building and the marker below it.
void BuildBuilding(GameObject& root, const BuildingModel& model) {
  // Refers into the model, which the registered template keeps alive while this runs. Nothing
  // built here may hold on to this reference; the meshes are passed on as their own pointers.
  const BuildingShape& shape = model.shape;
  auto* holder = root.AddComponent<BuildingHolder>();
  root.AddComponent<BadGoodPerkHolder>();
  root.AddComponent<HouseCell>();
  GameObject* ready = Child("Ready", root.transform(), {});
  // The template material; the building wears its copy in its street's colour once that is known.
  static const eng::MaterialPtr source = [] {
    auto material = eng::Material::Create("Custom/TeamColorBuildingShader", "TeamColorBuilding");
    material->SetColor("_teamColor", Color::white());
    return material;
  }();
  Model(*ready, model.mesh, source);
  ready->AddComponent<FarModel>()->mesh = model.far;
  holder->_readyState = ready;
  // By this call the Ready child has its mesh, renderer and template material, and the holder
  // knows its ready state. Keep colour setup after those steps, so that it has something to work
  // on.
  root.AddComponent<TeamColorSetter>()->InicilizeColors();
  AddColorized(root);
  // Floats 4 units above the roof top: Farm gives 5 + 4 + 4 = 13, and the flat Kiosk 3.5 + 0 + 4 =
  // 7.5. Its default kind is left at None.
  Child("Marker", root.transform(), {0, shape.height + shape.roofHeight + 4, 0})->AddComponent<BuildingMarker>();
}

// A scaffolding piece over one cell, with a side plank towards each neighbouring cell (shown when one is there).
void BuildScaffolding(GameObject& root, const ScaffoldingModel& model) {
  // Distance from the cell's centre to its edge, used to push the side planks outwards.
  constexpr float half = HouseCell::CellScale / 2;
  auto* generator = root.AddComponent<BuildingStateGenerator>();
  Model(*Child("Frame", root.transform(), {}), model.meshes.frame, model.material);
  Model(*Child("Band", root.transform(), {}), model.meshes.bandMesh, model.material);
  for (eng::Vector3 direction : {eng::Vector3{0, 0, 1}, eng::Vector3{0, 0, -1}, eng::Vector3{1, 0, 0}, eng::Vector3{-1, 0, 0}}) {
    // A plank is 5 deep, so its centre sits 2.5 inside the cell's edge and its outer side ends
    // exactly on that edge, where the neighbour's plank meets it. The 7 is half of the 14 given to
    // the frame.
    GameObject* side = Child("Side", root.transform(), direction * (half - 2.5f) + eng::Vector3{0, 7, 0});
    // Comparing with zero exactly is fine, as the directions are the literals above. The mesh is
    // chosen so that its 5 unit side points towards the neighbour and its 20 unit side runs along
    // the shared edge.
    const bool alongZ = direction.z != 0;
    Model(*side, alongZ ? model.meshes.sideAlongZ : model.meshes.sideAlongX, model.material);
    // Sides have to start hidden: the generator only switches on those that face another cell, and
    // its clean-up destroys the ones still inactive.
    side->SetActive(false);
    // The generator compares this direction with the way to each other cell of the footprint, so
    // it must match the side the plank was placed on.
    generator->_scanDirections.push_back({side, direction});
  }
}

// A placement ghost: the building's shape in see-through green or red.
void BuildGhost(GameObject& root, const BuildingModel& model) {
  // Both ghost materials are shared by the ghosts of all types, and an alpha of 0.6 makes them
  // see-through.
  static const eng::MaterialPtr green = [] {
    auto m = eng::Material::Create("Standard", "PreBuildGreen");
    m->SetColor("_Color", {0.35f, 1, 0.45f, 0.6f});
    return m;
  }();
  static const eng::MaterialPtr red = [] {
    auto m = eng::Material::Create("Standard", "PreBuildRed");
    m->SetColor("_Color", {1, 0.3f, 0.25f, 0.6f});
    return m;
  }();
  // Starts out red, so a ghost looks forbidden until the colorizer is told otherwise. It shares
  // the finished building's mesh but has no holder, cell or marker of its own.
  Model(*Child("Model", root.transform(), {}), model.mesh, red);
  auto* colorizer = root.AddComponent<PreBuildColorizer>();
  colorizer->_greenMaterial = green;
  colorizer->_redMaterial = red;
}

// The bank and the racket club carry their feature's marker above the building's own marker.
void AddFeatureMarker(GameObject& root, const std::string& name, const BuildingShape& shape) {
  // The name has to match exactly, so LuxuryBank and LuxuryRacketClub get no feature marker.
  const bool bank = name == "Bank";
  if (!bank && name != "RacketClub") return;
  // Beside and above the building's marker, so that the two stay apart from every side.
  GameObject* holder = Child(bank ? "BankMarker" : "MafiaMarker", root.transform(),
                             {shape.footprint.x / 2, shape.height + shape.roofHeight + 16, 0});
  // The casts give both branches one type, which the conditional operator needs for two different
  // marker classes. For Bank the holder sits at x = 16 / 2 = 8 and y = 14 + 3 + 16 = 33, which is
  // 12 above the building's own marker at 21.
  AdvanchedMarker* marker = bank ? static_cast<AdvanchedMarker*>(holder->AddComponent<BankMarker>())
                                 : static_cast<AdvanchedMarker*>(holder->AddComponent<MafiaMarker>());
  // Unlike the plain building marker, this one has Blocked as its default kind. The three settings
  // after it must all name the same feature, so they follow the one flag.
  marker->_defaultType = BuildingMarker::ActualType::Blocked;
  marker->_permissionType = bank ? PermissionType::BankDeposit : PermissionType::MafiaRacket;
  marker->_markerKey = bank ? "BankMarker" : "MafiaMarker";
  marker->_onBlockedCase = bank ? "BankDeposit" : "MafiaRacket";
}

// The model is looked up once here, not at each instantiation. Both templates capture the shared
// pointer by value, so the building and its ghost use the same meshes, and the name is captured as
// well because the feature marker depends on it.
void RegisterModel(const std::string& name, const BuildingShape& shape) {
  std::shared_ptr<const BuildingModel> model = ModelOf(shape);
  eng::Resources::Register(BuildPoint::BuildsPath + name, eng::Template{name, [model, name](GameObject& root) {
                                                            BuildBuilding(root, *model);
                                                            AddFeatureMarker(root, name, model->shape);
                                                          }});
  eng::Resources::Register(BuildPoint::PreBuildsPath + name,
                           eng::Template{name, [model](GameObject& root) { BuildGhost(root, *model); }});
}

}  // namespace

BuildingShape BuildingModels::ShapeOf(const std::string& modelName) {
  auto it = Shapes().find(modelName);
  return it == Shapes().end() ? kStandIn : it->second;
}

void BuildingModels::RegisterTemplates() {
  for (const auto& [name, shape] : Shapes()) RegisterModel(name, shape);
  auto building = std::make_shared<const ScaffoldingModel>(Color{0.95f, 0.78f, 0.15f, 1});
  eng::Resources::Register(BuildingHolder::BuildingStatePath,
                           eng::Template{"BuildingState", [building](GameObject& root) { BuildScaffolding(root, *building); }});
  auto removing = std::make_shared<const ScaffoldingModel>(Color{0.85f, 0.18f, 0.14f, 1});
  eng::Resources::Register(BuildingHolder::RemovingStatePath,
                           eng::Template{"RemovingState", [removing](GameObject& root) { BuildScaffolding(root, *removing); }});
  // Outlives the call, so the handler is added once however often the templates are registered.
  // Without it, each further call would add another handler and repeat the pass for every
  // catalogue response.
  static bool listening = false;
  if (!listening) {
    BuildsCatalogController::OnBuildsCatalogResponseGetted.Add(AddMissingFromCatalogue);
    listening = true;
  }
  // Covers a catalogue that arrived before the handler was added. With nothing loaded yet the loop
  // has no entries, and the handler does the work later.
  AddMissingFromCatalogue();
}

// Can be run repeatedly: a type handled earlier is found by the Contains check and skipped, which
// also keeps the warning to one per name.
void BuildingModels::AddMissingFromCatalogue() {
  for (const auto& [id, type] : BuildsCatalogController::AllBuilds) {
    std::string name = type.name.Text();
    // Turns a display name into a resource name, "Racket Club" into "RacketClub". Only the space
    // character is removed.
    std::erase(name, ' ');
    // A name made only of blanks is empty by now and would register the bare folder path. Checking
    // the building path is enough, since RegisterModel registers building and ghost together.
    if (name.empty() || eng::Resources::Contains(BuildPoint::BuildsPath + name)) continue;
    eng::Log::Warning("No model for building type " + name + ", the plain stand-in shows it");
    RegisterModel(name, kStandIn);
  }
}
