#pragma once
// The player's ("u1") buildings on points of their own, each point 100 units along x per number, each
// building a model "Builds/hut" with a marker; merged as the server's records are, so the markers take the
// kinds of the building rule.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/builds_controller.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/house_cell.h"

namespace test {

class OwnBuildings {
 public:
  OwnBuildings() {
    eng::Resources::Register("Builds/hut", eng::Template{"Hut", [](eng::GameObject& root) {
                                                            auto* marker = eng::GameObject::Create("Marker");
                                                            marker->transform()->SetParent(root.transform(), false);
                                                            marker->AddComponent<BuildingMarker>();
                                                          }});
  }
  ~OwnBuildings() {
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    eng::Resources::Unregister("Builds/hut");
  }
  OwnBuildings(const OwnBuildings&) = delete;
  OwnBuildings& operator=(const OwnBuildings&) = delete;

  struct State {
    bool started = true;
    bool linked = false;  // its need has a supplier
    bool needs = true;    // it has a need at all
    std::string typeId = "hut";  // of a new building
  };
  // The point numbered n with the building id on it.
  BuildPoint* Place(const std::string& id, int n, State state) {
    auto* object = eng::GameObject::Create("Point" + std::to_string(n));
    object->transform()->SetPosition({100.0f * static_cast<float>(n), 0, 0});
    auto* point = object->AddComponent<BuildPoint>();
    point->_protected = true;
    point->Init(1, n, "u1");
    BuildsController::Build record;
    record._id = id;
    record.owner = "u1";
    record.typeId = state.typeId;
    record.position.x = point->XCoord;
    record.position.y = point->CrutchYCoord();
    Merge(record, state);
    return point;
  }
  // The building's stored record again, changed.
  static void Update(const std::string& id, State state) {
    if (const BuildsController::Build* stored = BuildsController::AllBuilds.Find(id)) Merge(*stored, state);
  }

 private:
  static void Merge(BuildsController::Build record, State state) {
    record.started = state.started;
    record.perksProduce.negative.clear();
    if (state.needs) {
      BuildsController::Build::PerkProduce::Negative need;
      need._id = std::string(record._id.Text()) + "_need";
      need.perkId = "need_flour";
      if (state.linked) need.opponentBuildId = "supplier";
      record.perksProduce.negative.push_back(need);
    }
    BuildsController::UpdateBuild(record);
  }
};

}  // namespace test
