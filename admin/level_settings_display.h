#pragma once
// The full configuration editor's level table: one unit per level of the loaded record, in level order,
// made anew on every load.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"

class LevelSettingsUnit;

class LevelSettingsDisplay : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void UpdateUnits();

  eng::Template _levelSettingsUnitPrefab;
  // Where the units go; this component's own object when unset.
  eng::Handle<eng::Transform> _unitsParent;
  std::vector<eng::Handle<LevelSettingsUnit>> _levelSettingsUnits;
};
