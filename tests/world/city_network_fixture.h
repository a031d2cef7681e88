#pragma once
// The authored city beside the network objects, against the scripted game server, with player "A" (level 3)
// signed in: street "sA" of A bound to slot 2 and street "sB" of B to slot 3, their first segments open. A's
// right plots and B's left plots share cells of the grid; the plots with indexes 10 and 11 are rent points.
#include <string>

#include "core/account/login_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "tests/account/account_fixture.h"
#include "tests/support/owned_streets.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/house_cell.h"
#include "world/street_point.h"

namespace test {

class CityNetworkTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    auto& me = LoginController::LoginResponse.data;
    me._id = "A";
    me.token = "secret-token";
    me.regionId = "r1";
    me.level = 3;
    StreetsController::StreetsResponse = {};
    test::AddOwnedStreets({"A", "B"});
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    BuildsCatalogController::BuildType kiosk;
    kiosk._id = "kiosk";
    kiosk.name = "Kiosk";
    BuildsCatalogController::AllBuilds.Store("kiosk", kiosk);
    HouseCell::ClearRegistry();
    SceneBuilder().Network().City().Load();
    a = Bind(2, "A");
    b = Bind(3, "B");
  }
  void TearDown() override {
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    StreetsController::StreetsResponse = {};
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    AccountTest::TearDown();
  }

  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "s" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }
  // A finished, started kiosk of owner standing on point.
  static BuildsController::Build Record(const std::string& id, const std::string& owner, const BuildPoint* point) {
    BuildsController::Build build;
    build._id = id;
    build.owner = owner;
    build.typeId = "kiosk";
    build.started = true;
    build.location.streetId = point->StreetId;
    build.position.x = point->XCoord;
    build.position.y = point->CrutchYCoord();
    BuildsController::Build::PerkProduce::Negative need;
    need._id = id + "_need";
    build.perksProduce.negative.push_back(need);
    return build;
  }
  // Opens the segment of a point so that it is enabled and listens.
  static void Open(BuildPoint* point) {
    point->GetParentSegmentPoint()->gameObject()->SetActive(true);
    Frames(2);
  }

  StreetPoint* a = nullptr;
  StreetPoint* b = nullptr;
};

}  // namespace test
