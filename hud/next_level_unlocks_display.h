#pragma once
// The list of what the player's level (or, with _displayNext, the next level) unlocks, one row per feature,
// filled anew whenever it is enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "hud/level_acts_list.h"

namespace eng {
class Transform;
}
class LevelActDisplay;

class NextLevelUnlocksDisplay : public eng::Component {
 public:
  void OnEnable() override { UpdateActsWindow(); }
  void UpdateActsWindow();

  // Set by the template.
  bool _displayNext = false;
  LevelActsList _levelActsList;
  eng::Template _levelActPrefab;  // holds a LevelActDisplay
  eng::Handle<eng::Transform> _content;

  std::vector<eng::Handle<LevelActDisplay>> _spawnedDisplays;
};
