/*
 * Prepares a signed-in player with a rival street beside it, so that tests can work on built and
 * shared points at once. SetUp writes the profile, the streets and the two building types first,
 * then loads the city and binds the slots, so a and b are ready in the test body. Record reads a
 * started building's street and coordinates off a point; it stores nothing, so a test has to pass
 * the record on itself. TearDown empties the builds and the catalogue before the base class takes
 * the scene down.
 */
#pragma once
// The authored city with two bound streets: the player "A" on slot 2 ("sA") and "B" on slot 3 ("sB"), each
// with its first segment open, and the building types "kiosk" and "guardhouse".
#include <string>
#include <utility>

#include "core/account/login_controller.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "tests/support/owned_streets.h"
#include "tests/world/world_fixture.h"
#include "world/build_point.h"
#include "world/street_point.h"

namespace test {

class TwoStreetsTest : public WorldSceneTest {
 protected:
  using Build = BuildsController::Build;

  void SetUp() override {
    WorldSceneTest::SetUp();
    LoginController::LoginResponse.data._id = "A";
    test::AddOwnedStreets({"A", "B"});
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    for (auto [id, name] : {std::pair{"kiosk", "Kiosk"}, std::pair{"guardhouse", "Guard House"}}) {
      BuildsCatalogController::BuildType type;
      type._id = id;
      type.name = name;
      BuildsCatalogController::AllBuilds.Store(id, type);
    }
    LoadCity();
    a = Bind(2, "A");
    b = Bind(3, "B");
  }
  void TearDown() override {
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    WorldSceneTest::TearDown();
  }
  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "s" + owner);
    slot->OpenAnotherSegment(nullptr);
    // Opening a segment takes some frames; without them a test would see the street before its
    // first segment is active.
    Frames(10);
    return slot;
  }
  static Build Record(const std::string& id, const std::string& owner, const BuildPoint* point,
                      const std::string& type = "kiosk") {
    Build build;
    build._id = id;
    build.owner = owner;
    build.typeId = type;
    build.started = true;
    build.location.streetId = point->StreetId;
    build.position.x = point->XCoord;
    build.position.y = point->CrutchYCoord();
    build.position.angle = 90;
    Build::PerkProduce::Negative need;
    need._id = id + "_need";
    build.perksProduce.negative.push_back(need);
    return build;
  }
  StreetPoint* a = nullptr;
  StreetPoint* b = nullptr;
};

}  // namespace test
