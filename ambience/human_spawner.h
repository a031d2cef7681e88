#pragma once
// Makes one pedestrian per template while the pedestrian switch is on, and removes them when it goes off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
struct Template;
}
class Human;

class HumanSpawner : public eng::Component {
 public:
  HumanSpawner() { _ticks = false; }

  // The handler of GraphController::OnHumanChanged.
  void SetHumans(bool spawn);
  const std::vector<eng::Handle<Human>>& humans() const { return _humans; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene; a template may stand more than once.
  std::vector<const eng::Template*> _characterPrefs;

 private:
  std::vector<eng::Handle<Human>> _humans;
};
