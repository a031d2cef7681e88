/*
 * Ties a model's footprint, given as whole cell steps in local space, to world cells in a registry
 * shared by all instances. Check registers it, OnDisable releases it, and the static lookups read
 * the registry by world position.
 */
#pragma once
// The footprint of a building model on the 30-unit cell grid.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "world/subtree_kind_slots.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/ordered_map.h"
#include "world/build_point.h"

class HouseCell : public eng::Component {
 public:
  static constexpr int kSubtreeKind = kHouseCellKind;
  HouseCell() { CountInSubtree(kSubtreeKind); }

  using CellPoint = std::array<int, 3>;
  // Footprint points are multiplied by this before the transform is applied: {1, 0, 0} is the
  // local point (30, 0, 0).
  static constexpr float CellScale = 30.0f;
  // Carries the newcomer first and the present holder second.
  static inline eng::Event<std::array<HouseCell*, 2>> OnHouseConflict;

  // Registers the footprint for the point; a second registration is refused.
  void Check(BuildPoint* myBuildPoint);
  void CheckAfter();
  static HouseCell* GetInPos(eng::Vector3 position);
  static bool IsBusy(eng::Vector3 position);
  bool IsBusy() const;
  std::vector<eng::Vector3> WorldCheckPointsRelativeTo(const eng::Transform* transform) const;
  eng::Vector3 CellPointToWorldPoint(CellPoint cell) const;
  static BuildPoint::CellKey CellKey(eng::Vector3 position) { return BuildPoint::WorldPositionToCellKey(position); }
  // Empties the map only; each object's _alreadyChecked stays as it was.
  static void ClearRegistry() { _houseCells.clear(); }

  void OnDisable() override;

  // Set by the scene.
  std::vector<CellPoint> _cellPoints{{0, 0, 0}};
  BuildPoint* MyBuildPoint = nullptr;

 private:
  void Register();
  static inline eng::OrderedMap<BuildPoint::CellKey, eng::Handle<HouseCell>, BuildPoint::CellKey::Hash> _houseCells;
  bool _alreadyChecked = false;
};
