#pragma once
// Switches every traffic light between the straight and the turning direction each period, starting with
// the turning one, and shows the same on the two lamp materials ("_isGreen": 1 green, 0 red).
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/scene3d/material.h"

class TrafficController : public eng::Component {
 public:
  static constexpr const char* kIsGreen = "_isGreen";

  void Start() override;

  // Set by the scene.
  float _period = 15;
  eng::MaterialPtr _forvardCrossLightMat;
  eng::MaterialPtr _rightCrossLightMat;

 private:
  eng::Task Switching();
};
