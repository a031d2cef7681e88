#pragma once
// A junction's switch between its straight and its turning curves: exactly one of the two objects is on.
#include <vector>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

class TrafficLight : public eng::Component {
 public:
  TrafficLight() { _ticks = false; }

  static inline std::vector<TrafficLight*> AllLights;

  void SetLights(bool isForward);

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  eng::GameObject* _pathForwardGO = nullptr;
  eng::GameObject* _pathRightGO = nullptr;
};
