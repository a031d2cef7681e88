#pragma once
// What the city gives its pedestrians: pavements on both sides of every road (walkable sources), zebra
// crossings over the roads at each junction with their stopper areas and pedestrian light, destination
// markers along the pavements and at the junctions' corners, a promenade joining the rows of junctions; and the scene step with the pedestrian
// models, the spawner, the driver and the navigation-mesh builder over the city.
#include "engine/math/vector.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class CityPedestrians {
 public:
  // From a road's centre line to the middle of its pavements.
  static constexpr float PavementOffset = 6.5f;
  static constexpr float PavementWidth = 3;
  static constexpr float PavementHeight = 0.15f;
  static constexpr int Models = 4;
  // How often the spawner's list holds each model.
  static constexpr int CopiesPerModel = 40;
  static constexpr const char* ModelTemplate = "Humans/Pedestrian_";

  // The pavements and markers of a road segment along z (part of the segment template).
  static void BuildSegment(eng::GameObject& segment);
  // The pavements round a junction, its four crossings, their stoppers and the light, the corner markers.
  static void BuildJunction(eng::Transform* parent, eng::Vector3 centre);
  // The pavements of a road along x between two junctions.
  static void BuildCrossStreet(eng::Transform* parent, eng::Vector3 centre, float length);

  // A promenade along the west edge of the city joined to every row of junctions, so that the rows are
  // joined where their streets have not grown yet.
  static void BuildPromenade(eng::Transform* parent);

  // The scene step "Pedestrians": the model templates, the builder covering the city, the spawner and
  // the driver.
  static eng::GameObject* Build();
};
