#pragma once
// The construction state of a building model: the finished building, or construction or demolition
// scaffolding over each cell of its footprint, with the start and end sounds of building work for the
// player's own buildings.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"

class BuildPoint;
class BuildingMarker;
class HouseCell;

class BuildingHolder : public eng::Component {
 public:
  enum class BuildingState : int { Ready = 0, Building = 1, Removing = 2 };

  static constexpr const char* BuildingStatePath = "BuildStates/BuildingState";
  static constexpr const char* RemovingStatePath = "BuildStates/RemovingState";

  void SetBuildingProcess(BuildingState state, const std::string& ownerId);
  // Replaces the spawned pieces with one clone of the template per footprint cell (none when !needBuild).
  void SpawnObjectsInCells(const eng::Template* tpl, bool needBuild);
  void ClearRebuildObjects();
  static const eng::Template* GetBuildingPrefab();
  static const eng::Template* GetRemovingPrefab();

  const std::vector<eng::Handle<eng::GameObject>>& RebuildObjects() const { return _rebuildObjects; }
  bool WasBuilding() const { return wasBuilding; }
  bool WasRemoving() const { return wasRemoving; }

  void Start() override;

  // Set by the model.
  eng::GameObject* _readyState = nullptr;

 private:
  eng::Task MarkerVisibilityAfterInit();
  HouseCell* GetHouseCell();

  BuildPoint* _rootBuildPoint = nullptr;
  BuildingMarker* _buildingMarker = nullptr;
  std::vector<eng::Handle<eng::GameObject>> _rebuildObjects;
  HouseCell* _houseCell = nullptr;
  bool wasBuilding = false;
  bool wasRemoving = false;
  static inline const eng::Template* _buildingPrefab = nullptr;
  static inline const eng::Template* _removingPrefab = nullptr;
};
