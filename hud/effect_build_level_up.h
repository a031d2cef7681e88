#pragma once
// The flying icon of a building level-up: it travels from the building's screen point (followed through the
// first camera every frame) to a point of the interface and then destroys itself.
#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"

class EffectBuildLevelUp : public eng::Component {
 public:
  void Init(eng::Vector3 from3dPos, eng::Vector3 to2dPos);

  float _transitionTime = 1.5f;

 private:
  eng::Task Fly();

  eng::Vector3 _from3dPos;
  eng::Vector3 _target2dPos;
};
