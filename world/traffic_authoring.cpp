#include "world/traffic_authoring.h"

#include <map>
#include <utility>

#include "ambience/traffic_controller.h"
#include "ambience/traffic_light.h"
#include "ambience/vehicle.h"
#include "ambience/vehicle_path.h"
#include "ambience/vehicle_spawner.h"
#include "core/util/get_bezie.h"
#include "engine/core/resources.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "world/city_shaders.h"
#include "world/procedural_models.h"
#include "world/road_end_turns.h"

using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

GameObject* Child(const std::string& name, eng::Transform* parent, Vector3 local = {}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

void Model(GameObject& go, eng::MeshPtr mesh, eng::MaterialPtr material) {
  go.AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
  go.AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

const eng::MaterialPtr& PlainMaterial() {
  static const eng::MaterialPtr material = eng::Material::Create("Standard", "Vehicle");
  return material;
}

// The right-hand side of a direction on the ground.
Vector3 RightOf(Vector3 d) { return {d.z, 0, -d.x}; }

// The length of a curve through the points along 16 chords. The city's curves repeat a few shapes (lanes,
// turns, a junction's ways), so each shape is measured once.
float Length(const std::vector<Vector3>& points) {
  static std::vector<std::pair<std::vector<Vector3>, float>> measured;
  for (const auto& [shape, length] : measured)
    if (shape == points) return length;
  float length = 0;
  constexpr int kPieces = 16;
  Vector3 from = GetBezie::GetPoint(points, 0);
  for (int k = 0; k < kPieces; ++k) {
    const Vector3 to = GetBezie::GetPoint(points, static_cast<float>(k + 1) / kPieces);
    length += Vector3::Distance(from, to);
    from = to;
  }
  measured.emplace_back(points, length);
  return length;
}

// A curve through the points (local to the parent), travelled at kSpeed along its length.
void Curve(const std::string& name, eng::Transform* parent, const std::vector<Vector3>& points) {
  GameObject* go = Child(name, parent);
  auto* path = go->AddComponent<VehiclePath>();
  // Only the ends, where curves join, are objects; the points between stay in the curve.
  for (size_t i = 0; i < points.size(); ++i)
    if (i == 0 || i + 1 == points.size())
      path->_points.push_back(Child("P" + std::to_string(i), go->transform(), points[i])->transform());
    else
      path->_innerPoints.push_back(points[i]);
  path->_transitionTime = Length(points) / TrafficAuthoring::kSpeed;
}

// A turn back at the end of a road: from the lane driving along `out` to the lane coming back.
std::vector<Vector3> TurnBack(Vector3 end, Vector3 out) {
  const Vector3 from = end + RightOf(out) * TrafficAuthoring::kLane, to = end - RightOf(out) * TrafficAuthoring::kLane;
  return {from, from + out * 7, to + out * 7, to};
}

// Sides in the order forward, right, back, left.
Vector3 SideDirection(int s) {
  static constexpr std::array<Vector3, 4> kSides{Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{-1, 0, 0}};
  return kSides[static_cast<size_t>(s)];
}

// A car: its body in one of the skins' colours, wheels, windows, a collider and the look-ahead ray's origin
// at its front bumper.
struct CarShape {
  const char* name;
  Vector3 size;  // width, height, length
  float cabin;   // share of the length under the roof, at the back
  std::vector<Color> skins;
};

const std::vector<CarShape>& CarShapes() {
  static const std::vector<CarShape> shapes{
      {"Sedan", {1.8f, 1.4f, 4.2f}, 0.55f, {{0.78f, 0.16f, 0.14f, 1}, {0.18f, 0.36f, 0.72f, 1}, {0.92f, 0.92f, 0.9f, 1}, {0.95f, 0.76f, 0.2f, 1}}},
      {"Van", {2, 2.1f, 4.8f}, 0.8f, {{0.94f, 0.94f, 0.92f, 1}, {0.3f, 0.55f, 0.32f, 1}, {0.45f, 0.47f, 0.5f, 1}}},
      {"Truck", {2.3f, 2.8f, 6.8f}, 0.7f, {{0.92f, 0.5f, 0.16f, 1}, {0.2f, 0.3f, 0.5f, 1}}},
  };
  return shapes;
}

eng::MeshPtr CarMesh(const CarShape& shape, Color body) {
  eng::render::MeshBuilder b;
  const float w = shape.size.x, h = shape.size.y, l = shape.size.z;
  const float lower = h * 0.5f, wheel = 0.38f;
  b.Box({0, wheel + lower / 2, 0}, {w, lower, l}, body);
  const float cabin = l * shape.cabin;
  const Vector3 cabinCenter{0, wheel + lower + (h - lower - wheel) / 2, -l / 2 + cabin / 2};
  const Vector3 cabinSize{w * 0.92f, h - lower - wheel, cabin};
  b.Box(cabinCenter, cabinSize, body * Color(0.92f, 0.92f, 0.92f, 1));
  // Windscreen and side windows stand just out of the cabin.
  const Color glass{0.16f, 0.2f, 0.27f, 1};
  const float top = cabinCenter.y + cabinSize.y / 2 - 0.1f, bottom = cabinCenter.y - cabinSize.y / 2 + 0.1f;
  const float front = cabinCenter.z + cabin / 2 + 0.02f, half = cabinSize.x / 2 - 0.15f;
  b.Quad({-half, bottom, front}, {-half, top, front}, {half, top, front}, {half, bottom, front}, glass);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (cabinSize.x / 2 + 0.02f), z0 = cabinCenter.z - cabin / 2 + 0.2f, z1 = front - 0.25f;
    if (side < 0)
      b.Quad({x, bottom, z1}, {x, top, z1}, {x, top, z0}, {x, bottom, z0}, glass);
    else
      b.Quad({x, bottom, z0}, {x, top, z0}, {x, top, z1}, {x, bottom, z1}, glass);
  }
  const Color tyre{0.08f, 0.08f, 0.09f, 1};
  for (float side : {-1.0f, 1.0f})
    for (float end : {-1.0f, 1.0f}) b.Box({side * (w / 2 - 0.15f), wheel, end * (l / 2 - 0.8f)}, {0.36f, wheel * 2, wheel * 2}, tyre);
  // Head lamps.
  for (float side : {-1.0f, 1.0f}) b.Box({side * (w / 2 - 0.35f), wheel + lower * 0.6f, l / 2}, {0.4f, 0.2f, 0.05f}, {1, 0.96f, 0.8f, 1});
  return b.Build(std::string("Car") + shape.name);
}

void BuildCar(GameObject& root, const CarShape& shape) {
  static std::map<const CarShape*, std::vector<eng::MeshPtr>> meshes;
  std::vector<eng::MeshPtr>& skins = meshes[&shape];
  if (skins.empty())
    for (const Color& c : shape.skins) skins.push_back(CarMesh(shape, c));
  root.SetLayer(eng::LayerMask::NameToLayer("Ignore Raycast"));
  auto* vehicle = root.AddComponent<Vehicle>();
  for (size_t i = 0; i < skins.size(); ++i) {
    GameObject* skin = Child("Skin" + std::to_string(i), root.transform());
    Model(*skin, skins[i], PlainMaterial());
    vehicle->_skins.push_back(skin);
  }
  auto* box = root.AddComponent<eng::BoxCollider>();
  box->SetCenter({0, shape.size.y / 2, 0});
  box->SetSize(shape.size);
  vehicle->_collider = box;
  vehicle->_checkOrigin = Child("Check", root.transform(), {0, 0.7f, shape.size.z / 2 + 0.2f})->transform();
  // A car appears at the start of a curve of the city, driving along it.
  if (VehiclePath::Paths.empty()) return;
  VehiclePath* path = VehiclePath::Paths[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(VehiclePath::Paths.size())))];
  const Vector3 start = path->GetBeziePos(0), ahead = path->GetBeziePos(0.1f);
  root.transform()->SetPosition(start);
  if ((ahead - start).sqrMagnitude() > 0) root.transform()->SetRotation(eng::Quaternion::LookRotation(ahead - start));
  vehicle->SetVehiclePath(path);
}

// A post at the corner before a junction's entry with the lamps of the straight (upper) and the turning
// (lower) direction, facing the cars that come in.
void LampPost(eng::Transform* parent, Vector3 at, Vector3 facing) {
  static const eng::MeshPtr post = ProceduralModels::Slab({0.3f, 0.3f}, 4.2f, {0.2f, 0.2f, 0.22f, 1});
  static const eng::MeshPtr housing = [] {
    eng::render::MeshBuilder b;
    b.Box({0, 0, 0}, {0.7f, 1.5f, 0.5f}, {0.12f, 0.12f, 0.13f, 1}, {}, true);
    return b.Build("TrafficLampHousing");
  }();
  static const eng::MeshPtr bulb = [] {
    eng::render::MeshBuilder b;
    b.Box({0, 0, 0}, {0.45f, 0.45f, 0.12f}, {0.3f, 0.3f, 0.3f, 1}, {}, true);
    return b.Build("TrafficLampBulb");
  }();
  GameObject* go = Child("TrafficLamp", parent, at);
  go->transform()->SetLocalRotation(eng::Quaternion::LookRotation(facing));
  Model(*go, post, PlainMaterial());
  GameObject* head = Child("Head", go->transform(), {0, 4.4f, 0});
  Model(*head, housing, PlainMaterial());
  Model(*Child("Straight", head->transform(), {0, 0.35f, 0.27f}), bulb, TrafficAuthoring::LampMaterial(true));
  Model(*Child("Turn", head->transform(), {0, -0.35f, 0.27f}), bulb, TrafficAuthoring::LampMaterial(false));
}

}  // namespace

const std::vector<std::string>& TrafficAuthoring::CarTemplates() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const CarShape& shape : CarShapes()) out.push_back(std::string("Vehicles/") + shape.name);
    return out;
  }();
  return names;
}

void TrafficAuthoring::RegisterTemplates() {
  const auto& shapes = CarShapes();
  for (size_t i = 0; i < shapes.size(); ++i) {
    const CarShape* shape = &shapes[i];
    eng::Resources::Register(CarTemplates()[i], eng::Template{shape->name, [shape](GameObject& root) { BuildCar(root, *shape); }});
  }
}

void TrafficAuthoring::Lanes(GameObject& road, float length) {
  const float half = length / 2;
  Curve("LaneForward", road.transform(), {{kLane, 0, -half}, {kLane, 0, 0}, {kLane, 0, half}});
  Curve("LaneBack", road.transform(), {{-kLane, 0, half}, {-kLane, 0, 0}, {-kLane, 0, -half}});
}

void TrafficAuthoring::SegmentEnds(GameObject& segment, float length, bool south, bool north, int roadLayers) {
  auto* ends = segment.AddComponent<RoadEndTurns>();
  ends->_checkLayers = roadLayers;
  for (float out : {-1.0f, 1.0f}) {
    if (!(out < 0 ? south : north)) continue;
    const Vector3 end{0, 0, out * length / 2};
    GameObject* turn = Child(out < 0 ? "TurnSouth" : "TurnNorth", segment.transform());
    eng::Transform* probe = Child(out < 0 ? "SouthProbe" : "NorthProbe", segment.transform(), end + Vector3{0, 5, out * 3})->transform();
    // Where the road goes on already, the turn starts as the next check leaves it: its curve does not join
    // the registry only to leave it then.
    if (!ends->Shows({probe, turn})) turn->SetActive(false);
    Curve("Path", turn->transform(), TurnBack(end, {0, 0, out}));
    ends->_ends.push_back({probe, turn});
  }
}

void TrafficAuthoring::Junction(GameObject& model, std::array<bool, 4> sides, float size) {
  const float half = size / 2;
  int count = 0;
  for (bool s : sides) count += s;
  eng::Transform* straight = model.transform();
  eng::Transform* turning = model.transform();
  if (count >= 3) {
    auto* light = model.AddComponent<TrafficLight>();
    light->_pathForwardGO = Child("Straight", model.transform());
    light->_pathRightGO = Child("Turning", model.transform());
    // As the lights start: the turning direction open.
    light->_pathForwardGO->SetActive(false);
    straight = light->_pathForwardGO->transform();
    turning = light->_pathRightGO->transform();
  }
  for (int s = 0; s < 4; ++s) {
    if (!sides[static_cast<size_t>(s)]) continue;
    const Vector3 in = SideDirection(s) * -1.0f;  // the way a car entering on this side drives
    const Vector3 entry = SideDirection(s) * half + RightOf(in) * kLane;
    if (count == 1) Curve("Back" + std::to_string(s), turning, TurnBack(SideDirection(s) * half, in));
    if (count >= 3) LampPost(model.transform(), SideDirection(s) * (half + 1) + RightOf(in) * 6.5f, SideDirection(s));
    for (int e = 0; e < 4; ++e) {
      if (e == s || !sides[static_cast<size_t>(e)]) continue;
      const Vector3 out = SideDirection(e);
      const Vector3 exit = out * half + RightOf(out) * kLane;
      const std::string name = "From" + std::to_string(s) + "To" + std::to_string(e);
      if (e == (s + 2) % 4) {
        Curve(name, straight, {entry, (entry + exit) * 0.5f, exit});
      } else {
        // Through the corner where the two lanes cross.
        const Vector3 corner = entry + in * Vector3::Dot(entry - exit, SideDirection(s));
        Curve(name, turning, {entry, corner, exit});
      }
    }
  }
}

const eng::MaterialPtr& TrafficAuthoring::LampMaterial(bool forward) {
  static const auto make = [](const char* name) {
    auto m = eng::Material::Create(CityShaders::kTrafficLamp, name);
    m->SetColor(CityShaders::kColor, {0.3f, 0.3f, 0.3f, 1});
    m->SetColor(CityShaders::kEmissionColor, {0.2f, 1, 0.35f, 1});
    m->SetColor(CityShaders::kEmissionColorOff, {1, 0.12f, 0.08f, 1});
    m->SetFloat(CityShaders::kIsGreen, 0);
    return m;
  };
  static const eng::MaterialPtr straight = make("TrafficLampStraight"), turning = make("TrafficLampTurn");
  return forward ? straight : turning;
}

void TrafficAuthoring::Build(GameObject& ambience) {
  auto* lights = ambience.AddComponent<TrafficController>();
  lights->_forvardCrossLightMat = LampMaterial(true);
  lights->_rightCrossLightMat = LampMaterial(false);
}

void TrafficAuthoring::BuildCars() {
  auto* spawner = eng::GameObject::Create("Traffic")->AddComponent<VehicleSpawner>();
  // Mostly cars, some vans, a few trucks.
  static constexpr std::array<int, 6> kMix{0, 0, 1, 0, 2, 1};
  for (int i = 0; i < kCars; ++i) spawner->_vehiclePrefs.push_back(CarTemplates()[static_cast<size_t>(kMix[static_cast<size_t>(i) % kMix.size()])]);
}
