/*
 * Sets up a complete city scene with catalogues, profile and server for each UI test, and takes it
 * down again. SetUp first clears static state, then fills the catalogues, loads the scene and
 * binds the two streets. A test makes building records with Record, may join two of them with
 * Link, merges them through BuildsController and picks one with Select before it opens a window.
 * Controllers, registries and catalogues are static and outlive a test, so TearDown resets them as
 * well.
 */
#pragma once
// The building screens over a small city: the network objects, the authored city with the player's street "A"
// and another player's street "B" bound, a "Kiosk" type producing "Beer" (needs "Malt"), the scripted game
// server and a signed-in player "A".
#include <gtest/gtest.h>

#include <string>

#include "core/account/login_controller.h"
#include "core/services/analytics_services.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/permissions.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/streets_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/owned_streets.h"
#include "tests/support/scene_builder.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"
#include "world/build_point.h"
#include "world/house_cell.h"
#include "world/street_point.h"

namespace test {

// A derived fixture that overrides SetUp must call this one first, since the scene, the streets
// and the catalogues exist only afterwards.
class BuildingScreensTest : public eng::testing::UiTest {
 protected:
  using Build = BuildsController::Build;
  using Positive = BuildsController::Positive;
  using Negative = BuildsController::Negative;

  void SetUp() override {
    UiTest::SetUp();
    eng::Settings::Set("server.api", "https://game.test");
    PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    AnalyticsServices::Clear();
    // A reference into the static login response, so these writes are what signs the player in.
    // TearDown leaves the profile alone; a test may change the level because the next SetUp sets
    // it again.
    auto& profile = LoginController::LoginResponse.data;
    profile._id = "A";
    profile.token = "secret-token";
    profile.level = 30;
    profile.balance = 5000;  // the HUD's show brings no survival offer over the screens
    StreetsController::StreetsResponse = {};
    test::AddOwnedStreets({"A", "B"});
    BuildsController::GameStarted();
    StoreCatalogues();
    // Cleared before the load, so that cells of an earlier scene do not mix with those of the new
    // one. The streets are bound after it because they are looked up in the loaded scene.
    HouseCell::ClearRegistry();
    SceneBuilder().Network().City().Load();
    a = Bind(2, "A");
    b = Bind(3, "B");
  }
  void TearDown() override {
    // Dialogs that a test left open go first, otherwise OpenDialogs and PressDialog could find
    // them in a later test.
    for (auto* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    BuildPoint::SelectedBuildedBuild = {};
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    PerksCatalogController::PerksCatalogResponse = {};
    PerksCatalogController::InitSplitedCollections();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    AnalyticsServices::Clear();
    eng::Settings::Unset("server.api");
    // The base goes last, mirroring SetUp, where it comes first.
    UiTest::TearDown();
  }

  static void StoreCatalogues() {
    BuildsCatalogController::AllBuilds.Clear();
    BuildsCatalogController::BuildType type;
    type._id = "kiosk";
    type.name = "Kiosk";
    type.dwellersRent = 5;
    type.landRent = 20;
    // Record gives its level 1 building a limit of 10, the first of these.
    type.dwellers.limits = {10, 20, 30};
    BuildsCatalogController::AllBuilds.Store("kiosk", type);
    PerksCatalogController::PerksCatalogResponse = {};
    auto perk = [](const char* id, const char* name, const char* type, int cost, int duration, const char* antipod) {
      PerksCatalogController::Perk p;
      p._id = id;
      p.name = name;
      p.perkType = type;
      p.cost = cost;
      p.duration = duration;
      p.antipods.push_back(eng::json::NullableString(antipod));
      return p;
    };
    // Beer and malt name each other as antipods. Tests rely on the numbers: the beer cost of 100
    // gives the price band 80 to 120.
    PerksCatalogController::PerksCatalogResponse.data.perks = {perk("beer", "Beer", "positive", 100, 60, "malt"),
                                                               perk("malt", "Malt", "negative", 7, 60, "beer")};
    // Called after every change of the response, here and in TearDown, because the split
    // collections are derived from it and would otherwise keep the old perks.
    PerksCatalogController::InitSplitedCollections();
  }

  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    // The id must belong to a street of the loaded scene, as the pointer is used unchecked. Owner
    // "A" is bound with "sA" as the second value.
    slot->Init(owner, "s" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }

  // A started kiosk of owner on point index of its street, producing beer line id + "_p" and needing malt
  // line id + "_n"; merged as a push would be.
  static Build Record(const std::string& id, const std::string& owner, size_t index) {
    // The same slot ids as in SetUp; an owner other than "A" lands on street 3. The index is not
    // checked and must be within the street's build points.
    StreetPoint* slot = StreetPoint::GetStreetPointById(owner == "A" ? 2 : 3);
    const BuildPoint* point = slot->GetBuildPoints()[index];
    Build build;
    build._id = id;
    build.owner = owner;
    build.typeId = "kiosk";
    build.started = true;
    build.level = 1;
    // Street and coordinates are copied from the point, so the record describes exactly that
    // place. Two records for one owner need different indexes.
    build.location.streetId = point->StreetId;
    build.position.x = point->XCoord;
    build.position.y = point->CrutchYCoord();
    build.dwellers.limit = 10;
    build.dwellers.totalActive = 7;
    Positive line;
    line._id = id + "_p";
    line.perkId = "beer";
    line.price = 100;
    line.count = 10;
    line.producedCount = 3;
    build.perksProduce.positive.push_back(line);
    Negative need;
    need._id = id + "_n";
    need.perkId = "malt";
    need.progress = 50;
    build.perksProduce.negative.push_back(need);
    // The record is only returned here. The caller may still change it and then passes it to
    // UpdateBuild, directly or through Link.
    return build;
  }
  static BuildPoint* PointOf(const std::string& buildId) { return BuildPoint::GetBuildPointByBuildInstanceId(buildId); }
  // Looks the building up by its id, so the record must have been merged before.
  static BuildPoint* Select(const std::string& buildId) {
    BuildPoint::SelectedBuildedBuild = PointOf(buildId);
    return PointOf(buildId);
  }
  // Links the line of the supplier to the need of the buyer in both records and merges them.
  static void Link(Build& supplier, Build& buyer) {
    // Takes the first line and the first need, which Record always supplies. Both are references,
    // so the caller's own records carry the link and keep it when merged again.
    Positive& line = supplier.perksProduce.positive[0];
    Negative& need = buyer.perksProduce.negative[0];
    line.opponentBuildId = buyer._id.Text();
    line.opponentPerkId = need._id.Text();
    need.opponentBuildId = supplier._id.Text();
    need.opponentPerkId = line._id.Text();
    // Both records are completed before either is merged, so neither reaches the controller with
    // only half of the link.
    BuildsController::UpdateBuild(supplier);
    BuildsController::UpdateBuild(buyer);
  }
  static int OpenDialogs() { return static_cast<int>(eng::GameObject::FindObjectsOfType<YesNoDialog>().size()); }
  // Presses the dialog button labelled label.
  static bool PressDialog(const std::string& label) {
    // Only a button that is active in the hierarchy and whose shown text equals the label exactly
    // is clicked. The result is that of the click, or false when no open dialog has such a button.
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>())
      for (const YesNoDialog::ActionButton* slot : {&dialog->_yesButton, &dialog->_noButton, &dialog->_okButton})
        if (slot->GetButton() && slot->GetButton()->gameObject()->activeInHierarchy() && slot->_labelTextArea &&
            slot->_labelTextArea->text() == label)
          return eng::ui::UiDriver::Click(slot->GetButton()->gameObject());
    return false;
  }

  // The data directory and the server are members, so they exist before SetUp and are still there
  // during TearDown.
  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
  // Objects of the scene, not owned by the fixture; null until SetUp has bound them.
  StreetPoint* a = nullptr;
  StreetPoint* b = nullptr;
};

}  // namespace test
