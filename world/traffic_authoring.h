#pragma once
// The city's traffic as the scene supplies it: the drivable curves along the roads (a lane each way, on the
// right), the curves through the junctions with the traffic lights and their lamps where three or four roads
// meet, turning places at the open ends of unfinished streets, the car models and the spawner with its cars.
// Cars drive on the right at about kSpeed units a second.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene3d/material.h"

class TrafficAuthoring {
 public:
  static constexpr float kSpeed = 7;
  // Lanes lie this far right of the road's centre line.
  static constexpr float kLane = 2.5f;
  static constexpr int kCars = 40;

  // Registers the car templates under kCarTemplates.
  static void RegisterTemplates();
  static const std::vector<std::string>& CarTemplates();
  // A lane each way along a road of the length, which runs along the object's local z, centred on it.
  static void Lanes(eng::GameObject& road, float length);
  // Turning places at the south (-z) and north (+z) ends of a segment of the length, where asked; one whose
  // end a road goes on from already starts hidden.
  static void SegmentEnds(eng::GameObject& segment, float length, bool south, bool north, int roadLayers);
  // The curves through a junction model of the size whose roads leave on the sides (forward, right, back,
  // left in the model's space): straight on, turning, or back where only one road meets it; a traffic
  // light switches the straight and the turning curves where three or four meet.
  static void Junction(eng::GameObject& model, std::array<bool, 4> sides, float size);
  // The lamps of the straight and the turning direction, which the traffic controller switches.
  static const eng::MaterialPtr& LampMaterial(bool forward);
  // The traffic controller, on the object.
  static void Build(eng::GameObject& ambience);
  // The spawner of kCars cars, on an object of its own.
  static void BuildCars();
};
