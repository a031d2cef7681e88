#pragma once
// The fence of a plot: the default fence, or the elite one once the player bought it (the profile's
// assets.fencingColor). Each side of the fence stands only where nothing of its check layer lies below.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

class BuildPoint;

class TestBorderCreator : public eng::Component {
 public:
  struct BorderDirection {
    std::string _name;
    std::vector<eng::GameObject*> _borderFrames;
    eng::Transform* _chekPoint = nullptr;
    int _checkLayer = eng::Physics::AllLayers;
    // Shows the frames when a ray from the check point straight down over 999 units hits nothing.
    void Check();
  };

  static inline std::vector<TestBorderCreator*> _borderCreators;

  // Hook run after segment openings and building placements; it changes nothing.
  static void CheckAll() {}

  // Registers, shows the fence the profile asks for and its sides, and follows the profile's assets.
  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  std::vector<BorderDirection> _borderDirections;
  BuildPoint* _buildPoint = nullptr;
  eng::GameObject* _defaultBordersGO = nullptr;
  eng::GameObject* _eliteBorderGO = nullptr;

 private:
  void ApplyFence();
  bool _listed = false;  // in _borderCreators
};
