// Markers over buildings: the marker pass turning building markers into screen-space markers frame by frame,
// the tap of each kind and what it sends, the following, scale and cull of screen-space markers, and the
// construction and full-warehouse markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/racket_and_bank_links.h"
#include "core/account/login_controller.h"
#include "core/services/analytics_services.h"
#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/json/json_read.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/streets_controller.h"
#include "hud/construction_marker.h"
#include "hud/full_warehouse_marker.h"
#include "hud/screen_markers.h"
#include "hud/main_main_hud.h"
#include "hud/marker_clearance.h"
#include "hud/marker_pass.h"
#include "hud/racket_window_access.h"
#include "hud/screen_space_marker.h"
#include "screens/bank_dialog.h"
#include "screens/feature_window_links.h"
#include "screens/mafia_main_hud.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/hud_fakes.h"
#include "tests/support/scene_builder.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/feature_windows.h"
#include "world/house_cell.h"
#include "world/locked_action_notice.h"
#include "world/racket_and_bank_rules.h"
#include "world/street_point.h"

namespace {

using Build = BuildsController::Build;
using Kind = BuildingMarker::ActualType;
using test::ScriptedTransport;
using eng::ui::UiDriver;

// The player "A" with street "sA" on slot 2 of the authored city, the main HUD open, a camera over the
// street and a scripted game server.
class MarkersTest : public eng::testing::UiTest {
 protected:
  // The fixture fills static, process-wide state (settings, login profile, streets, catalogues),
  // so SetUp writes each value afresh instead of relying on what an earlier test left. The data
  // goes in before the scene is loaded and the street initialised, and the HUD is opened last.
  void SetUp() override {
    UiTest::SetUp();
    eng::Settings::Set("server.api", "https://game.test");
    test::PrepareClient();
    auto& profile = LoginController::LoginResponse;
    // The server's clock starts at 1000. The construction test counts on it: a build running from
    // 400 to 1600 is then exactly half done, with 600 s left.
    profile.timestamp = 1000;
    profile.data._id = "A";
    profile.data.token = "secret-token";
    profile.data.level = 1;
    profile.data.balance = 5000;
    StreetsController::StreetsResponse = {};
    StreetsController::Street street;
    street._id = "sA";
    street.owner = "A";
    StreetsController::StreetsResponse.data.streets.push_back(street);
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    BuildsCatalogController::BuildType kiosk;
    kiosk._id = "kiosk";
    kiosk.name = "Kiosk";
    BuildsCatalogController::AllBuilds.Store("kiosk", kiosk);
    PerksCatalogController::Perk bread;
    bread._id = "bread";
    bread.name = "Bread";
    // The length of one production cycle in seconds. It turns a buyer's time span into a number of
    // cycles: 3600 s make six.
    bread.duration = 600;
    PerksCatalogController::PerksCatalogResponse = {};
    PerksCatalogController::PerksCatalogResponse.data.perks = {bread};
    HouseCell::ClearRegistry();
    // The 1080 x 1920 view is what the pixel positions in the screen-space tests below refer to,
    // such as 540 for the middle of the width.
    test::SceneBuilder().Camera({.pixelSize = {{1080, 1920}}}).Network().City().Load();
    _street = StreetPoint::GetStreetPointById(2);
    _street->Init("A", "sA");
    _street->OpenAnotherSegment(nullptr);
    Frames(10);
    // The main HUD has to be open before a test asks for a marker, because SpawnMarker returns
    // null while no HUD is shown.
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(1);
    // A fatal failure here makes gtest skip the test body, so the tests can use
    // MainMainHUD::Instance without checking it again.
    ASSERT_TRUE(MainMainHUD::Instance);
  }
  // Clears the static registries that SetUp and the tests filled, so that no window, marker, build
  // or catalogue entry reaches the next test. The base class is torn down after them, the reverse
  // of SetUp, where it comes first.
  void TearDown() override {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    ScreenSpaceMarker::ResetForTests();
    FullWarehouseMarker::ResetForTests();
    BuildsController::GameStarted();
    BuildsCatalogController::AllBuilds.Clear();
    PerksCatalogController::PerksCatalogResponse = {};
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    UiTest::TearDown();
    eng::Settings::Unset("server.api");
  }

  // A started own kiosk on the n-th point of the street, merged; the camera looks down at it.
  BuildPoint* Place(const std::string& id, size_t n, Build* out = nullptr) {
    // The point supplies the position written into the record. The index n picks the plot, so
    // tests that need several buildings at once pass different values.
    BuildPoint* point = _street->GetBuildPoints()[n];
    Build build;
    build._id = id;
    build.owner = "A";
    build.typeId = "kiosk";
    build.started = true;
    build.location.streetId = "sA";
    build.position.x = point->XCoord;
    build.position.y = point->CrutchYCoord();
    BuildsController::Negative need;
    need._id = id + "_need";
    build.perksProduce.negative.push_back(need);
    // With a record from the caller, the default kiosk with its one need is dropped. The record's
    // own started flag, products, level and construction are used, so the caller must set started
    // itself. Only the id, owner, type, street and position are forced, and the id is also written
    // back into the caller's record.
    if (out) {
      out->_id = build._id;
      build = [&] {
        Build b = *out;
        b.owner = "A";
        b.typeId = "kiosk";
        b.location.streetId = "sA";
        b.position = build.position;
        return b;
      }();
    }
    // The merge reaches markers already on the screen within this call: the construction test
    // places a changed record and sees the speed change begin without running a frame. Calling
    // Place again with the same id therefore acts as a push from the server.
    BuildsController::UpdateBuild(build);
    eng::Transform* camera = eng::Camera::allCameras().front()->transform();
    // The offset puts the camera about 127 units from the point (90 times the square root of 2),
    // well within the 350 at which markers still have their full size. A later Place turns the
    // camera to its own point.
    camera->SetPosition(point->transform()->position() + eng::Vector3{0, 90, -90});
    camera->LookAt(point->transform()->position());
    return point;
  }
  static BuildingMarker* MarkerOf(BuildPoint* point) { return point->GetBuildingMarker(); }
  // Looks the marker up under the building marker's own key, which depends on the point's
  // coordinates. A full-warehouse marker is registered under the building id instead, so this
  // lookup does not find it.
  static ScreenSpaceMarker* Shown(BuildPoint* point) {
    return ScreenSpaceMarker::GetKeyedMarker(MarkerOf(point)->GetKey());
  }
  static std::string ShownName(BuildPoint* point) {
    // The word "none" stands for a missing marker, so that the tables can compare template names
    // and absence with one check.
    ScreenSpaceMarker* marker = Shown(point);
    return marker ? marker->gameObject()->name() : "none";
  }
  static void SetKind(BuildPoint* point, Kind kind) {
    // Setting the kind only records it. The marker pass turns it into a screen-space marker during
    // a frame, hence the single frame before anything is checked.
    MarkerOf(point)->SetActualType(kind);
    Frames(1);
  }
  static size_t CountOf(const std::string& name) {
    // Counts by object name over the enabled markers, whatever their key. That catches a duplicate
    // left under another key, which a lookup by key would miss.
    const auto& all = ScreenSpaceMarker::EnabledMarkers();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&name](ScreenSpaceMarker* m) {
      return m->gameObject()->name() == name;
    }));
  }
  // A line of bread: warehouse of count, stock of produced.
  static BuildsController::Positive Bread(const std::string& id, int price, int count, int produced) {
    // The perk is bread for every line, so lines are told apart by their own id, and all of them
    // belong to the same family of full warehouses. A line is full when the produced stock equals
    // the count.
    BuildsController::Positive line;
    line._id = id;
    line.perkId = "bread";
    line.price = price;
    line.count = count;
    line.producedCount = produced;
    return line;
  }

  // Members are built before SetUp and destroyed after TearDown, so the data folder and the
  // scripted server are there through both.
  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
  StreetPoint* _street = nullptr;
};

TEST_F(MarkersTest, EachKindShowsItsTemplateAndNoneRemovesIt) {
  struct Case {
    Kind kind;
    int level;
    const char* shown;
  };
  // Raid attack and raid final depend on the player's level and appear from level 6, while raid
  // defend has no such limit. BankDepositLater has no marker of its own when it does not follow
  // BankDeposit.
  const std::vector<Case> cases{
      {Kind::Building, 1, "ConstructionMarker"},
      {Kind::NoAlliance, 1, "NoAllianceMarker"},
      {Kind::BadAlliance, 1, "BadAllianceMarker"},
      {Kind::Level, 1, "LevelUpMarker"},
      {Kind::BadProductsAmountBuy, 1, "AlmostBadAllianceMarker"},
      {Kind::RaidAttack, 1, "none"},
      {Kind::RaidAttack, 6, "RaidAvailableAttack"},
      {Kind::RaidFinal, 5, "none"},
      {Kind::RaidFinal, 6, "RaidCongratulation"},
      {Kind::RaidDefend, 1, "RaidAttack"},
      {Kind::NeedActivation, 1, "BuildDone"},
      {Kind::BankDeposit, 1, "BankMarker"},
      {Kind::BankDepositLater, 1, "none"},
      {Kind::BankDepositGet, 1, "DepositMarker"},
      {Kind::Mafia, 1, "MafiaMarker"},
      {Kind::MafiaLater, 1, "MafiaMarker"},
      {Kind::Blocked, 1, "LockedBuildingMarker"},
      {Kind::NoRentalPriceMarker, 1, "NoRentalPriceMarker"},
      {Kind::RentRequestMarker, 1, "RentRequestMarker"},
      {Kind::RentAvailableMarker, 1, "RentAvailableMarker"},
  };
  BuildPoint* point = Place("b1", 1);
  for (const Case& c : cases) {
    LoginController::LoginResponse.data.level = c.level;
    // Each case starts from no marker. Without this step BankDepositLater, which comes after
    // BankDeposit in the table, would keep the bank marker and the expected "none" would fail.
    SetKind(point, Kind::None);
    EXPECT_EQ(ShownName(point), "none") << BuildingMarker::Name(c.kind);
    SetKind(point, c.kind);
    EXPECT_EQ(ShownName(point), c.shown) << BuildingMarker::Name(c.kind) << " at level " << c.level;
    // No marker is named "none", so the count for those cases is 0. For the others it has to be
    // exactly 1.
    EXPECT_EQ(CountOf(c.shown), std::string(c.shown) == "none" ? 0u : 1u) << BuildingMarker::Name(c.kind);
  }
}

TEST_F(MarkersTest, AKindKeepsOneMarkerAndChangesSwapOrKeepIt) {
  BuildPoint* point = Place("b1", 1);
  SetKind(point, Kind::Level);
  // A handle turns false once its object is destroyed, where a raw pointer would dangle. The tests
  // keep handles to markers they expect to disappear.
  eng::Handle<ScreenSpaceMarker> first(Shown(point));
  // The marker pass runs again in each of these frames. An unchanged kind must not spawn a second
  // marker or replace the first.
  Frames(5);
  EXPECT_EQ(Shown(point), first.get());
  EXPECT_EQ(ScreenSpaceMarker::EnabledMarkers().size(), 1u);

  SetKind(point, Kind::NoAlliance);
  EXPECT_FALSE(first);
  EXPECT_EQ(ShownName(point), "NoAllianceMarker");
  SetKind(point, Kind::None);
  EXPECT_EQ(ShownName(point), "none");
  EXPECT_TRUE(ScreenSpaceMarker::EnabledMarkers().empty());

  // A later kind of the same template keeps the marker: BankDepositLater leaves the bank marker, and the
  // racket marker keeps the action it was spawned with.
  for (auto [from, to] : {std::pair{Kind::BankDeposit, Kind::BankDepositLater}, std::pair{Kind::Mafia, Kind::MafiaLater}}) {
    SetKind(point, from);
    eng::Handle<ScreenSpaceMarker> kept(Shown(point));
    SetKind(point, to);
    EXPECT_EQ(Shown(point), kept.get()) << BuildingMarker::Name(to);
    // Back to none, so that the next pair spawns its own first marker instead of inheriting one
    // from this pair.
    SetKind(point, Kind::None);
  }
}

TEST_F(MarkersTest, AKindThatStaysShowsItsMarkerAgainAfterWhatTookItAwayOrChangedItsKey) {
  struct Case {
    const char* what;
    Kind kind;
    int level;
    bool shownBefore;
    std::function<void(BuildPoint*)> change;
    int frames;  // after the change
  };
  // Destroys the object directly, without telling the marker pass. The pass has to notice on a
  // later frame that the marker for an unchanged kind is missing.
  auto destroy = [](BuildPoint* p) { eng::Destroy(Shown(p)->gameObject()); };
  const std::vector<Case> cases{
      {"destroyed", Kind::NoAlliance, 1, true, destroy, 1},
      {"a construction marker destroyed", Kind::Building, 1, true, destroy, 1},
      {"destroyed a moment later", Kind::Level, 1, true,
       [](BuildPoint* p) { ScreenSpaceMarkerExtentions::TryToDestroy(Shown(p), 0.2f); }, 30},
      {"killed under its key", Kind::BankDeposit, 1, true,
       [](BuildPoint* p) { ScreenSpaceMarker::KillMarker(MarkerOf(p)->GetKey()); }, 1},
      {"another template under its key", Kind::NoAlliance, 1, true,
       [](BuildPoint* p) {
         ScreenSpaceMarker::SpawnKeyedMarker(MarkerOf(p)->GetKey(), "BankMarker", MarkerOf(p)->transform(), {}, false);
       },
       1},
      {"the point's coordinates change its key", Kind::Level, 1, true, [](BuildPoint* p) { p->XCoord = 2; }, 1},
      {"the level that grants raids is reached", Kind::RaidAttack, 1, false,
       [](BuildPoint*) { LoginController::LoginResponse.data.level = 6; }, 1},
  };
  BuildPoint* point = Place("b1", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoginController::LoginResponse.data.level = c.level;
    // The case that changes the key leaves XCoord at 2, so it is put back before the kind is set
    // and the key is read.
    point->XCoord = 1;
    SetKind(point, Kind::None);
    SetKind(point, c.kind);
    Frames(3);
    // The expected name comes from the marker pass's own table, since this test is about the
    // marker coming back. Which template belongs to which kind is checked in the first test.
    const std::string name = MarkerPass::TemplateOf(static_cast<int>(c.kind));
    eng::Handle<ScreenSpaceMarker> before(Shown(point));
    EXPECT_EQ(ShownName(point), c.shownBefore ? name : "none");
    const std::string oldKey = MarkerOf(point)->GetKey();
    c.change(point);
    // One frame is enough when the marker is gone at once. The delayed destruction takes 0.2 s,
    // about 12 frames at 60 a second, so its case runs 30 to cover both the removal and the new
    // marker.
    Frames(c.frames);
    EXPECT_EQ(ShownName(point), name);
    // Either a different marker is shown or the old one is dead. The second half also covers the
    // raid case, where no marker existed before and the handle was empty from the start.
    EXPECT_TRUE(Shown(point) != before.get() || !before);
    // When the coordinates change the key, a marker may still stand under the old one, so the
    // count is checked only while the key is the same. The kill below then clears the old key for
    // the next case.
    if (MarkerOf(point)->GetKey() == oldKey) {
      EXPECT_EQ(CountOf(name), 1u);
    }
    ScreenSpaceMarker::KillMarker(oldKey);
  }
  point->XCoord = 1;
}

TEST_F(MarkersTest, TapsSendTheirCallsAndTheMarkersGo) {
  BuildPoint* point = Place("b1", 1);
  // The taps below depend on the reply coming some frames after the request: that gap is where the
  // second tap lands and where the markers are still expected to stand.
  _server.Answer("/build/b1/start", ScriptedTransport::Ok("{}", 1000, 2));
  _server.Answer("/build/b1/claimreward", ScriptedTransport::Ok("{}", 1000, 2));

  // Activation: two taps before the reply send two starts; the marker goes 0.2 s after the first success.
  SetKind(point, Kind::NeedActivation);
  eng::Handle<ScreenSpaceMarker> activation(Shown(point));
  ASSERT_TRUE(UiDriver::Click(activation->_button->gameObject()));
  // The first tap does not disable the button or block a repeat, so both taps reach the server.
  ASSERT_TRUE(UiDriver::Click(activation->_button->gameObject()));
  Frames(1);  // the request queue sends
  EXPECT_EQ(_server.RequestsTo("/build/b1/start").size(), 2u);
  // Five frames after the taps the first success is in, but its 0.2 s, about 12 frames, is not
  // over. The next 15 frames carry it past the end.
  Frames(4);
  EXPECT_TRUE(activation);
  Frames(15);
  EXPECT_FALSE(activation);

  // Level reward: the claim, and the marker goes when it succeeds.
  SetKind(point, Kind::Level);
  eng::Handle<ScreenSpaceMarker> level(Shown(point));
  ASSERT_TRUE(UiDriver::Click(level->_button->gameObject()));
  Frames(1);
  ASSERT_EQ(_server.RequestsTo("/build/b1/claimreward").size(), 1u);
  // The claim alone does not remove the marker. It stands until the reply, unlike the supply
  // warning below, which sends nothing and goes by itself.
  EXPECT_TRUE(level);
  Frames(5);
  EXPECT_FALSE(level);

  // Supply warning: the point is selected and the marker destroys itself.
  BuildPoint::SelectedBuildedBuild = nullptr;
  SetKind(point, Kind::NoAlliance);
  eng::Handle<ScreenSpaceMarker> alliance(Shown(point));
  ASSERT_TRUE(UiDriver::Click(alliance->_button->gameObject()));
  // The selection is made inside the click, so it can be read without a frame. The marker's
  // removal is checked one frame later.
  EXPECT_EQ(BuildPoint::SelectedBuildedBuild.get(), point);
  Frames(1);
  EXPECT_FALSE(alliance);
}

// The started record's push replaces the activation marker before the reply comes: the start still bursts,
// where the marker was tapped.
TEST_F(MarkersTest, TheStartBurstsWhereTheMarkerWasTappedEvenWhenThePushReplacedItFirst) {
  BuildPoint* point = Place("b1", 1);
  _server.Answer("/build/b1/start", ScriptedTransport::Ok("{}", 1000, 3));
  test::FakeScreenEffects effects;
  std::vector<std::pair<std::string, eng::Vector3>> played;
  effects.playWorldEffect = [&](const std::string& effect, eng::Vector3 at, float) { played.emplace_back(effect, at); };
  ScreenEffects::Install(&effects);

  SetKind(point, Kind::NeedActivation);
  eng::Handle<ScreenSpaceMarker> activation(Shown(point));
  // The position is copied before the tap, because the marker no longer exists when the effect is
  // played.
  const eng::Vector3 tapped = activation->transform()->position();
  ASSERT_TRUE(UiDriver::Click(activation->_button->gameObject()));
  Frames(1);
  // Stands in for the push: the kind changes after the request was sent and before the reply, so
  // the reply finds its marker gone.
  SetKind(point, Kind::None);
  ASSERT_FALSE(activation);
  Frames(5);
  // Exactly one burst. It must neither be lost with the marker nor be played a second time for the
  // change of kind.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].first, "ExpUpCanvas");
  EXPECT_EQ(played[0].second, tapped);
  ScreenEffects::Install(nullptr);
}

TEST_F(MarkersTest, FullWarehouseSellsTheCheapestFullStockWhateverTheReply) {
  struct Case {
    const char* label;
    ScriptedTransport::Reply reply;
  };
  const std::vector<Case> cases{
      {"accepted", ScriptedTransport::Ok("{}", 1000, 2)},
      {"refused", ScriptedTransport::Error("Not enough stock", 2)},
      {"network error", ScriptedTransport::NoResponse("Cannot connect", 2)},
      {"unreadable reply", ScriptedTransport::Body("<html>502</html>", 2)},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "full" + std::to_string(n);
    Build record;
    record._id = id;
    record.started = true;
    // The line at price 1 is the cheapest of all but holds only 3 of 10, so it is not a candidate.
    // Of the two full lines, the one at 4 beats the one at 9, and its whole stock of 8 is sold
    // because it has no buyer.
    record.perksProduce.positive = {Bread(id + "_dear", 9, 10, 10), Bread(id + "_cheap", 4, 8, 8),
                                    Bread(id + "_open", 1, 10, 3)};
    // Each case takes its own building and its own point (n counts up), so a marker or a sale from
    // one reply cannot touch the next.
    BuildPoint* point = Place(id, static_cast<size_t>(n++), &record);
    ASSERT_EQ(MarkerOf(point)->GetActualType(), Kind::FullProducts) << c.label;
    _server.Answer("/build/" + id + "/perksell", c.reply);
    Frames(1);
    // This marker is keyed by the building id, not by the key of the building marker. That is why
    // it stands when the kind is set to none below.
    ScreenSpaceMarker* shown = ScreenSpaceMarker::GetKeyedMarker(id);
    ASSERT_NE(shown, nullptr) << c.label;
    eng::Handle<ScreenSpaceMarker> marker(shown);
    auto* full = shown->gameObject()->GetComponent<FullWarehouseMarker>();
    EXPECT_TRUE(full->_shadow->activeSelf()) << c.label;  // two full warehouses
    // The marker under the building id outlives a change of the kind to none.
    SetKind(point, Kind::None);
    ASSERT_TRUE(marker) << c.label;

    ASSERT_TRUE(UiDriver::Click(marker->_button->gameObject())) << c.label;
    Frames(1);
    auto sent = _server.RequestsTo("/build/" + id + "/perksell");
    ASSERT_EQ(sent.size(), 1u) << c.label;
    auto body = eng::json::Parse(sent[0].body).value();
    // The perkId field of the request carries the id of the product line, not the catalogue id
    // "bread".
    EXPECT_EQ(body["perkId"], id + "_cheap") << c.label;
    EXPECT_EQ(body["count"], 8) << c.label;
    EXPECT_TRUE(full->IsSelling()) << c.label;
    // The reply arrives within these frames. Whether it is a success, a refusal, a lost connection
    // or a page that is not JSON, the sale ends the same way: the marker goes and four coins fly.
    Frames(6);
    EXPECT_FALSE(marker) << c.label << ": the sale ended";
    EXPECT_EQ(CountOf("Coins"), 4u) << c.label;
    Frames(150);  // the coins land
    EXPECT_EQ(CountOf("Coins"), 0u) << c.label;
    // The failure dialogs of the network cases go before the next tap.
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
    Frames(1);
  }
}

TEST_F(MarkersTest, OneTapSellsTheSameProductOnEveryFullWarehouse) {
  _server.Answer("/build/w1/perksell", ScriptedTransport::Ok("{}", 1000, 2));
  _server.Answer("/build/w2/perksell", ScriptedTransport::Ok("{}", 1000, 2));
  std::vector<eng::Handle<ScreenSpaceMarker>> markers;
  for (size_t n : {0u, 1u}) {
    Build record;
    record._id = "w" + std::to_string(n + 1);
    record.started = true;
    // Both buildings hold a full line of the same perk. That shared perk, not the building, is
    // what groups their markers into one family.
    record.perksProduce.positive = {Bread(record._id.Text() + "_line", 5, 6, 6)};
    Place(record._id.Text(), n, &record);
  }
  Frames(1);
  for (const char* id : {"w1", "w2"}) markers.emplace_back(ScreenSpaceMarker::GetKeyedMarker(id));
  ASSERT_TRUE(markers[0] && markers[1]);
  EXPECT_EQ(FullWarehouseMarker::FamilySize("bread"), 2u);

  // The second marker is tapped, not the first, which shows that a sale spreads from whichever
  // member was hit.
  markers[1]->SimulateClick();
  Frames(1);
  EXPECT_EQ(_server.RequestsTo("/build/w1/perksell").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/build/w2/perksell").size(), 1u);
  // The family is empty as soon as the sales start, before the replies come, so a marker that is
  // already selling is not counted as a full warehouse.
  EXPECT_EQ(FullWarehouseMarker::FamilySize("bread"), 0u);
  Frames(6);
  EXPECT_FALSE(markers[0]);
  EXPECT_FALSE(markers[1]);
}

TEST_F(MarkersTest, AFullWarehouseWhoseBuyerTakesItAllStillSellsOnTapAndGoes) {
  Build record;
  record._id = "z1";
  record.started = true;
  BuildsController::Positive line = Bread("z1_line", 5, 6, 6);
  line.opponentPerkId = "buyer_need";
  record.perksProduce.positive = {line};
  Place("z1", 0, &record);
  // Six cycles of 600 s in the buyer's hour, all six bought: nothing is left to sell.
  BuildsController::Negative need;
  need._id = "buyer_need";
  need.start = 0;
  need.finish = 3600;
  need.opponentPerkCount = 6;
  // The need is stored before the marker is spawned and tapped. A buyer whose need is not known
  // would leave the whole stock of 6 for sale instead of 0.
  BuildsController::AllNegativePerks.Store("buyer_need", need);
  _server.Answer("/build/z1/perksell", ScriptedTransport::Ok("{}", 1000, 2));
  Frames(1);
  eng::Handle<ScreenSpaceMarker> marker(ScreenSpaceMarker::GetKeyedMarker("z1"));
  ASSERT_TRUE(marker);
  ASSERT_TRUE(UiDriver::Click(marker->_button->gameObject()));
  Frames(1);
  auto sent = _server.RequestsTo("/build/z1/perksell");
  ASSERT_EQ(sent.size(), 1u);
  // A count of 0 is still sent. The request is what ends the sale and removes the marker, so
  // skipping it would leave the marker on the screen.
  EXPECT_EQ(eng::json::Parse(sent[0].body).value()["count"], 0);
  Frames(6);
  EXPECT_FALSE(marker) << "the sale ended and took the marker";
}

TEST_F(MarkersTest, LockedAndLaterFeaturePopUpsOpenWithTheirCase) {
  // These links are installed globally and connect the markers and notices to the real windows.
  // They are taken out again at the end of the test, so other tests do not open those windows.
  FeatureWindowLinks::Install();
  RacketAndBankLinks::Install();
  BuildPoint* point = Place("b1", 1);
  struct Case {
    const char* label;
    std::function<void()> tap;
    const char* window;
    const char* title;
    const char* amount;  // none: the amount row is hidden
  };
  const std::vector<Case> cases{
      {"locked bank", [] { ShowLockedActionNotice("BankDeposit", PermissionType::BankDeposit); }, "LockedActionPopUp",
       "The bank is closed to you", "9"},
      {"locked racket", [] { ShowLockedActionNotice("MafiaRacket", PermissionType::MafiaRacket); }, "LockedActionPopUp",
       "The family does not know you yet", "11"},
      {"locked rent", [] { ShowLockedActionNotice("Rent", PermissionType::Rent); }, "LockedActionPopUp",
       "Land rent is locked", "3"},
      {"racket later",
       [point] {
         // The kind is set without passing through Mafia. A racket marker spawned for Mafia would
         // keep that kind's action, and the tap would not open this dialog.
         SetKind(point, Kind::MafiaLater);
         ASSERT_TRUE(UiDriver::Click(Shown(point)->_button->gameObject()));
       },
       "MafiaDialog", "Not now", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.tap();
    Frames(60);
    // All four cases open through BankDialog, so the class does not tell them apart. The object's
    // name does, since it comes from the prefab that was opened.
    BankDialog* dialog = BankDialog::Instance.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->gameObject()->name(), std::string(c.window) + "(Clone)");
    EXPECT_EQ(dialog->_label->text(), c.title);
    EXPECT_FALSE(dialog->_message->text().empty());
    EXPECT_EQ(dialog->_amountOfLossContainer->activeSelf(), c.amount != nullptr);
    if (c.amount) {
      EXPECT_EQ(dialog->_amountOfLossValue->text(), c.amount);
    }
    dialog->Hide();
    // The dialog is given a second to close, so that the next case does not find the previous one
    // still in Instance.
    Frames(60);
  }
  FeatureWindows::Install(nullptr);
  RacketAndBankRules::Install(nullptr);
}

TEST_F(MarkersTest, BankAndRacketMarkersOpenTheirWindowsTheRacketInItsGatherIntelLook) {
  FeatureWindowLinks::Install();
  BuildPoint* point = Place("b1", 1);
  struct Case {
    Kind kind;
    const char* window;
  };
  for (const Case& c : {Case{Kind::BankDeposit, "BankMainHUD"}, Case{Kind::BankDepositGet, "BankMainHUD"},
                        Case{Kind::Mafia, "MafiaMainHUD"}}) {
    SCOPED_TRACE(c.window);
    SetKind(point, c.kind);
    ASSERT_TRUE(UiDriver::Click(Shown(point)->_button->gameObject()));
    Frames(60);
    AbstractWindow* window = MainLayerController::ActualWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject()->name(), std::string(c.window) + "(Clone)");
    if (auto* racket = dynamic_cast<MafiaMainHUD*>(window)) {
      // The two contents are alternatives inside one window: opened from the marker, the racket
      // window shows the intel part and keeps the victims part folded.
      EXPECT_TRUE(racket->_gatherIntelContent.Rized());
      EXPECT_FALSE(racket->_victimsContent.Rized());
    }
    SetKind(point, Kind::None);
    // The opened window has taken the place of the main HUD. It is brought back before the next
    // case, because no marker is spawned without a HUD.
    MainLayerController::ShowWindow("MainHUD");
    Frames(60);
  }
  FeatureWindows::Install(nullptr);
  RacketWindowAccess::Install(nullptr);
}

TEST_F(MarkersTest, CountToSellLeavesTheBuyerItsShareAndNeverGoesBelowZero) {
  BuildsController::Negative need;
  need._id = "buyer_need";
  need.start = 0;
  need.finish = 3600;
  need.opponentPerkCount = 2;
  BuildsController::AllNegativePerks.Store("buyer_need", need);
  struct Case {
    const char* label;
    const char* buyer;
    int duration;
    int produced;
    int count;
  };
  // The buyer's hour holds 3600 / 600 = 6 cycles. Two are bought, so 4 can be sold from a stock of
  // 10. With a stock of 3 the result stays one below it, giving 2. With no stock or no cycle
  // length the sum would fall below zero and is held at 0.
  const std::vector<Case> cases{
      {"no buyer: the whole stock", "", 600, 10, 10},
      {"six cycles of the buyer, two bought", "buyer_need", 600, 10, 4},
      {"kept below the stock", "buyer_need", 600, 3, 2},
      {"an empty stock sells nothing", "buyer_need", 600, 0, 0},
      {"a product without a cycle length", "buyer_need", 0, 10, 0},
      {"buyer need not known: the whole stock", "gone", 600, 7, 7},
  };
  for (const Case& c : cases) {
    BuildsController::Positive line = Bread("line", 5, 10, c.produced);
    if (*c.buyer) line.opponentPerkId = c.buyer;
    PerksCatalogController::Perk perk;
    perk._id = "bread";
    perk.duration = c.duration;
    EXPECT_EQ(FullWarehouseMarker::CountToSell(line, perk), c.count) << c.label;
  }
}

TEST_F(MarkersTest, ConstructionMarkerShowsTimeLeftAndRestartsTheSpeedChangeOnABoost) {
  Build record;
  record._id = "c1";
  // A build with construction data gets the Building kind even though started is left unset, and
  // the marker reads its start and finish from here.
  record.building = Build::Building{};
  record.building->start = 400;
  record.building->finish = 1600;
  record.building->progress = 50;
  BuildPoint* point = Place("c1", 1, &record);
  ASSERT_EQ(MarkerOf(point)->GetActualType(), Kind::Building);
  Frames(1);
  ScreenSpaceMarker* shown = Shown(point);
  ASSERT_NE(shown, nullptr);
  auto* construction = shown->gameObject()->GetComponent<ConstructionMarker>();
  const std::string left = construction->_time->text();
  // The server time runs on with the frames, so the text may already have dropped by a second when
  // it is read.
  EXPECT_TRUE(left == "10m 0s " || left == "9m 59s ") << left;
  // (1000 - 400) / (1600 - 400) = 0.5. The slider is compared with a tolerance because its time
  // has moved on a little; one second is less than 0.001 of the whole.
  EXPECT_FLOAT_EQ(construction->Progress(1000), 0.5f);
  EXPECT_NEAR(construction->_slider->value(), 0.5f, 0.01f);

  // Boosts move the finish earlier: each one starts the speed change again.
  record.building->finish = 1300;
  Place("c1", 1, &record);
  // No frame is run between the push and this check: the construction marker that is already shown
  // takes the new finish at once and is not respawned, so the pointer taken above still holds.
  EXPECT_TRUE(construction->ChangesSpeeds());
  EXPECT_EQ(construction->EndBuildTime(), 1300);
  Frames(120);
  record.building->finish = 1200;
  Place("c1", 1, &record);
  EXPECT_EQ(construction->EndBuildTime(), 1200);
  Frames(200);
  // This is 120 + 200 = 320 frames after the first boost. The check below comes 200 + 120 = 320
  // frames after the second and finds the change over. A change that had not restarted would
  // therefore be over here already.
  EXPECT_TRUE(construction->ChangesSpeeds()) << "restarted 3.3 s ago";
  Frames(120);
  EXPECT_FALSE(construction->ChangesSpeeds());
  // Once the speed change ends, the slider has to have caught up with the progress worked out from
  // the new finish, without a jump left over.
  EXPECT_NEAR(construction->_slider->value(), construction->Progress(LoginController::GetServerEstimatedTime()), 0.01f);
}

TEST_F(MarkersTest, CheapestProductSaleSendsTheWholeStockAndEndsWhateverTheReply) {
  struct Case {
    const char* label;
    bool ignoreExport;
    std::optional<ScriptedTransport::Reply> reply;  // none: nothing to sell, nothing sent
    const char* sold;
    int count;
  };
  const std::vector<Case> cases{
      {"cheapest line", false, ScriptedTransport::Ok("{}", 1000, 2), "Bread", 4},
      {"only lines with a buyer", true, ScriptedTransport::NoResponse("Cannot connect", 2), "Bread", 9},
      {"server refuses", false, ScriptedTransport::Error("Not enough stock", 2), "Bread", 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "s" + std::to_string(n);
    Build record;
    record._id = id;
    record.started = true;
    BuildsController::Positive sold = Bread(id + "_linked", 6, 10, 9);
    sold.opponentPerkId = "buyer";
    // Prices are 8, 6 and 3 with stocks of 2, 9 and 4. The plain sale takes the line at 3 and
    // sends 4. With the flag set only the line with a buyer counts, so the one at 6 sends 9.
    // Stocks need not be full here.
    record.perksProduce.positive = {Bread(id + "_dear", 8, 10, 2), sold, Bread(id + "_cheap", 3, 10, 4)};
    BuildingMarker* marker = MarkerOf(Place(id, static_cast<size_t>(n++), &record));
    _server.Answer("/build/" + id + "/perksell", *c.reply);
    bool done = false;
    EXPECT_EQ(marker->SellLowPricePerk([&done] { done = true; }, c.ignoreExport), c.sold) << c.label;
    // A call during a running sale returns the product's name as well but sends nothing, which the
    // single request counted below confirms.
    EXPECT_EQ(marker->SellLowPricePerk({}, c.ignoreExport), c.sold) << c.label << ": no second sale";
    Frames(6);
    auto sent = _server.RequestsTo("/build/" + id + "/perksell");
    ASSERT_EQ(sent.size(), 1u) << c.label;
    EXPECT_EQ(eng::json::Parse(sent[0].body).value()["count"], c.count) << c.label;
    // The callback and the cleared selling flag are also required when the server refuses or
    // cannot be reached. Otherwise the building could not start another sale.
    EXPECT_TRUE(done) << c.label;
    EXPECT_FALSE(marker->IsSelling()) << c.label;
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
  }
  // Nothing with a buyer, or nothing at all: no product is named and nothing is sent.
  Build bare;
  bare._id = "bare";
  bare.started = true;
  // The line could be sold, but it has no buyer and the flag asks for one, so there is no
  // candidate.
  bare.perksProduce.positive = {Bread("bare_line", 2, 10, 5)};
  BuildingMarker* marker = MarkerOf(Place("bare", 5, &bare));
  EXPECT_EQ(marker->SellLowPricePerk({}, true), "");
  EXPECT_FALSE(marker->IsSelling());
}

TEST_F(MarkersTest, LevelRewardClaimReportsTheLevelReadWhenTheReplyArrives) {
  struct Case {
    const char* label;
    std::optional<int> pushedLevel;
    bool removed;
    std::optional<std::string> reported;
  };
  // The reported level is one above the level stored when the reply arrives: 3 gives 4, and a push
  // to 5 in the meantime gives 6. With the building gone there is no level to report and no event
  // is sent, but the callback still runs.
  const std::vector<Case> cases{
      {"stored level 3", std::nullopt, false, "4"},
      {"a record pushed before the reply", 5, false, "6"},
      {"building gone before the reply", std::nullopt, true, std::nullopt},
  };
  for (const Case& c : cases) {
    Build record;
    record._id = "lv";
    record.level = 3;
    record.started = true;
    record.reward = Build::Reward{};
    BuildPoint* point = Place("lv", 1, &record);
    _server.Answer("/build/lv/claimreward", ScriptedTransport::Ok("{}", 1000, 3));
    AnalyticsServices::Clear();
    bool up = false;
    point->TryLevelUp([&up] { up = true; });
    // After two frames the claim is on its way and its reply has not come. The push and the
    // removal below must fall into this gap to have any effect on the report.
    Frames(2);
    if (c.pushedLevel) {
      record.level = *c.pushedLevel;
      Place("lv", 1, &record);
    }
    if (c.removed) BuildsController::AllBuilds.Remove("lv");
    Frames(4);
    EXPECT_TRUE(up) << c.label;
    // Stays empty when no BuildLevelUp event was recorded, which is the expected result for the
    // removed building.
    std::optional<std::string> reached;
    for (const auto& event : AnalyticsServices::Primary())
      if (event.name == "BuildLevelUp")
        for (const auto& parameter : event.parameters)
          if (parameter.name == "ReachedLevel") reached = std::get<std::string>(parameter.value);
    EXPECT_EQ(reached, c.reported) << c.label;
    // The cases share the id "lv" and the same point, so both the records and the point are
    // emptied before the next one places its building.
    BuildsController::GameStarted();
    point->RemoveBuild();
  }
}

class ScreenSpaceMarkerTest : public MarkersTest {
 protected:
  eng::Transform* Target(eng::Vector3 at) {
    eng::GameObject* go = eng::GameObject::Create("Target");
    go->transform()->SetPosition(at);
    return go->transform();
  }
  // Replaces the street view with a camera at the origin looking along +z. A target at (0, 0, d)
  // is then in the middle of the screen at distance d, and one with a negative z is behind the
  // camera.
  void SetUp() override {
    MarkersTest::SetUp();
    eng::Transform* camera = eng::Camera::allCameras().front()->transform();
    camera->SetPosition({0, 0, 0});
    camera->LookAt({0, 0, 1});
  }
};

TEST_F(ScreenSpaceMarkerTest, ScaleShrinksWithDistanceDownToItsFloor) {
  // Up to 350 the scale is 1. Beyond that the values fit the square of 350 / distance: at 500 it
  // is 0.7 x 0.7 = 0.49. At 700 it would be 0.25, which is under the floor of 0.45, so 0.45 is
  // used from there on.
  for (auto [distance, scale] : {std::pair{100.0f, 1.0f}, {350.0f, 1.0f}, {500.0f, 0.49f}, {700.0f, 0.45f}, {2000.0f, 0.45f}}) {
    ScreenSpaceMarker* marker = ScreenSpaceMarker::SpawnMarker("BankMarker", Target({0, 0, distance}));
    ASSERT_NE(marker, nullptr);
    Frames(1);
    EXPECT_NEAR(marker->transform()->localScale().x, scale, 0.001f) << distance;
  }
}

TEST_F(ScreenSpaceMarkerTest, MarkersBeyondTheMarginHideTheirImages) {
  auto* hud = MainMainHUD::Instance.get();
  // The culling needs the canvas and the rectangle that counts as the screen. Here that is the
  // whole HUD, so the limits follow its 1080 pixels of width.
  ScreenSpaceMarker::InitCull(hud->gameObject()->GetComponent<eng::ui::Canvas>(),
                              dynamic_cast<eng::ui::RectTransform*>(hud->transform()));
  eng::GameObject* anchor = eng::ui::UiNode::CreateCanvas("Anchor").Child("Spot").object();
  // A marker following an interface element stands exactly on it.
  for (auto [x, culled] : {std::pair{540.0f, false}, {1080 * 1.03f, false}, {1080 * 1.05f, true}, {-1080 * 0.05f, true}}) {
    // The allowed margin lies between 3 and 5 percent of the width: 1112 is still shown, while
    // 1134 and -54 are culled.
    anchor->transform()->SetPosition({x, 900, 0});
    ScreenSpaceMarker* marker = ScreenSpaceMarker::SpawnMarker("NoAllianceMarker", anchor->transform());
    ASSERT_NE(marker, nullptr);
    Frames(1);
    EXPECT_EQ(marker->IsCulled(), culled) << x;
    ASSERT_FALSE(marker->_cullImages.empty());
    // Culling only switches the images off. The marker stays alive and registered, so it can be
    // shown again when its point comes back into view.
    for (const auto& image : marker->_cullImages) EXPECT_EQ(image->enabled(), !culled) << x;
    eng::Destroy(marker->gameObject());
  }
  // Behind the camera nothing is shown.
  ScreenSpaceMarker* behind = ScreenSpaceMarker::SpawnMarker("NoAllianceMarker", Target({0, 0, -50}));
  Frames(1);
  EXPECT_TRUE(behind->IsCulled());
}

// The world point that the camera shows at the screen point.
eng::Vector3 UnderScreenPoint(eng::Vector2 screen) {
  // The third value is the depth in front of the camera. At 200 a marker in the middle of the
  // screen still has its full scale, so its box is not shrunk by distance.
  return eng::Camera::allCameras().front()->ScreenToWorldPoint({screen.x, screen.y, 200});
}

TEST_F(ScreenSpaceMarkerTest, AMarkerUnderAHudPanelStandsBesideItWhereATapReachesIt) {
  MainMainHUD* hud = MainMainHUD::Instance.get();
  eng::GameObject* dwellers = UiDriver::Find(hud->gameObject(), "Dwellers");
  ASSERT_NE(dwellers, nullptr);
  // Fold out the tenant counter's rows: they cover the view too.
  ASSERT_TRUE(UiDriver::Click(hud->gameObject(), "Dwellers/Total"));
  ASSERT_TRUE(UiDriver::Find(hud->gameObject(), "Dwellers/Workers")->activeInHierarchy());
  std::vector<eng::Rect> panels;
  // The boxes are collected after the tenant rows have been folded out, so those rows are among
  // the panels the markers must avoid.
  hud->GetMarkerBlockerBoxes(panels);
  for (const char* panel : {"Profile", "Profile/Avatar", "Dwellers/Total", "Dwellers/Customers", "Money", "DailyReward",
                            "Quests", "Rating", "BottomBar/Build", "RoadButtons"}) {
    eng::GameObject* covering = UiDriver::Find(hud->gameObject(), panel);
    ASSERT_NE(covering, nullptr) << panel;
    int taps = 0;
    // A marker stands above its point: the point lies a little below the panel's centre.
    const eng::Vector2 at = UiDriver::CenterOf(covering) - eng::Vector2{0, 40};
    ScreenSpaceMarker* marker = ScreenSpaceMarker::SpawnKeyedMarker("k", "NoAllianceMarker", Target(UnderScreenPoint(at)),
                                                                    [&taps] { ++taps; }, false);
    ASSERT_NE(marker, nullptr) << panel;
    Frames(1);
    EXPECT_FALSE(marker->IsCulled()) << panel;
    // The box is measured after the frame that placed the marker. It has to be clear of every
    // panel, not just the one it was spawned under, because a move away from one panel could end
    // on its neighbour.
    const eng::Rect box = MarkerClearance::ScreenBox(*dynamic_cast<eng::ui::RectTransform*>(marker->transform()));
    for (const eng::Rect& p : panels) EXPECT_FALSE(p.Overlaps(box)) << panel;
    EXPECT_LT(eng::Vector2::Distance(UiDriver::CenterOf(marker->gameObject()), at), 700) << panel << ": stays near its point";
    EXPECT_TRUE(UiDriver::Click(marker->_button->gameObject())) << panel;
    // The count shows that the tap ran the marker's action and was not taken by the panel.
    EXPECT_EQ(taps, 1) << panel;
    // Each round reuses the key "k" with the same template. Were the old marker still there, the
    // next spawn would return null.
    ScreenSpaceMarker::KillMarker("k");
    Frames(1);
  }
}

TEST_F(ScreenSpaceMarkerTest, MarkersOfNeighbouringPlotsStandApartAndEachTakesItsTap) {
  // Five points a few pixels apart in the middle of the screen, as neighbouring plots are far away.
  std::vector<int> taps(5, 0);
  std::vector<ScreenSpaceMarker*> markers;
  for (int i = 0; i < 5; ++i) {
    // The five points run from (540, 900) to (588, 980), far closer together than the markers are
    // wide, so without spreading they would cover each other.
    const eng::Vector2 at{540.0f + 12 * i, 900.0f + 20 * i};
    markers.push_back(ScreenSpaceMarker::SpawnKeyedMarker("n" + std::to_string(i), "LevelUpMarker",
                                                          Target(UnderScreenPoint(at)), [&taps, i] { ++taps[i]; }, false));
    ASSERT_NE(markers.back(), nullptr);
  }
  Frames(2);
  std::vector<eng::Rect> boxes;
  for (ScreenSpaceMarker* m : markers) boxes.push_back(MarkerClearance::ScreenBox(*dynamic_cast<eng::ui::RectTransform*>(m->transform())));
  for (size_t a = 0; a < boxes.size(); ++a)
    for (size_t b = a + 1; b < boxes.size(); ++b) EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << a << " and " << b;
  // Where they stand stays put from frame to frame.
  const eng::Vector3 before = markers[4]->transform()->position();
  Frames(3);
  EXPECT_NEAR((markers[4]->transform()->position() - before).magnitude(), 0, 0.01f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(UiDriver::Click(markers[i]->_button->gameObject())) << i;
    EXPECT_EQ(taps[i], 1) << i;
  }
}

// Two markers whose places, kept from frame to frame, stand after each change of what they are made from
// where two markers spawned afresh in that state stand.
TEST_F(ScreenSpaceMarkerTest, KeptPlacesMatchFreshOnesAfterEachChangeOfWhatTheyAreMadeFrom) {
  MainMainHUD* hud = MainMainHUD::Instance.get();
  auto* canvas = hud->gameObject()->GetComponent<eng::ui::Canvas>();
  auto* screen = dynamic_cast<eng::ui::RectTransform*>(hud->transform());
  eng::GameObject* money = UiDriver::Find(hud->gameObject(), "Money");
  ASSERT_NE(money, nullptr);
  const eng::Vector2 middle{540, 900};
  const eng::Vector2 underMoney = UiDriver::CenterOf(money) - eng::Vector2{0, 40};
  eng::Camera* camera = eng::Camera::allCameras().front();
  // The view is remembered because two of the cases change the camera, and each case has to begin
  // from the same picture.
  const eng::Quaternion view = camera->transform()->rotation();
  const float fieldOfView = camera->fieldOfView();

  // What the markers are made from besides the world: the first one shown, the second one's offset and size.
  struct Dress {
    // A change is made on the live markers and noted here as well, so that the markers spawned
    // afterwards can be given the same state. A change to the world itself needs no note, as both
    // pairs see it.
    bool first = true;
    eng::Vector3 offset;
    eng::Vector2 size;  // zero: the template's
  };
  struct Case {
    const char* what;
    eng::Vector2 at;  // where the first marker's point shows; the second's a little beside it
    std::function<void()> setUp;
    std::function<void(Dress&, eng::Transform* first)> change;
  };
  // Each entry touches one different input of the placement. An input that does not make the kept
  // places out of date would show up as its own failing case.
  const std::vector<Case> cases{
      {"the camera turns", middle, [] {}, [camera](Dress&, eng::Transform*) {
         camera->transform()->SetRotation(camera->transform()->rotation() * eng::Quaternion::Euler({1, 2, 0}));
       }},
      {"the view narrows", middle, [] {}, [camera](Dress&, eng::Transform*) { camera->SetFieldOfView(50); }},
      {"the first one's object moves onto the second", middle, [] {},
       [](Dress&, eng::Transform* first) { first->SetPosition(UnderScreenPoint({556, 926})); }},
      {"the first one goes", middle, [] {}, [](Dress& dress, eng::Transform*) {
         dress.first = false;
         ScreenSpaceMarker::KillMarker("first");
       }},
      {"the second one's offset rises", middle, [] {}, [](Dress& dress, eng::Transform*) {
         dress.offset = {0, 40, 0};
         ScreenSpaceMarker::GetKeyedMarker("second")->_worldOffset = dress.offset;
       }},
      {"the second one grows", middle, [] {}, [](Dress& dress, eng::Transform*) {
         dress.size = {330, 330};
         eng::ui::AsRect(ScreenSpaceMarker::GetKeyedMarker("second")->transform())->SetSizeDelta(dress.size);
       }},
      {"a panel over them appears", underMoney, [money] { money->SetActive(false); },
       [money](Dress&, eng::Transform*) { money->SetActive(true); }},
      {"the cull bounds shrink", middle, [] {}, [canvas, money](Dress&, eng::Transform*) {
         ScreenSpaceMarker::InitCull(canvas, eng::ui::AsRect(money->transform()));
       }},
  };
  struct Stand {
    eng::Vector3 position, scale;
    eng::Rect box;
    bool culled = false;
  };
  auto spawn = [](const Dress& dress, eng::Transform* first, eng::Transform* second) {
    if (dress.first) ScreenSpaceMarker::SpawnKeyedMarker("first", "LevelUpMarker", first, {}, false);
    // The second marker is spawned after the first in both rounds. The order has to be the same
    // for their places to be comparable.
    ScreenSpaceMarker* other = ScreenSpaceMarker::SpawnKeyedMarker("second", "LevelUpMarker", second, dress.offset, {}, false);
    if (dress.size != eng::Vector2{}) eng::ui::AsRect(other->transform())->SetSizeDelta(dress.size);
  };
  // Reads the markers in a fixed order and leaves out a missing one, so after the first one goes
  // the list has a single entry for the second.
  auto stands = [] {
    std::vector<Stand> out;
    for (const char* key : {"first", "second"})
      if (ScreenSpaceMarker* m = ScreenSpaceMarker::GetKeyedMarker(key))
        out.push_back({m->transform()->position(), m->transform()->localScale(),
                       MarkerClearance::ScreenBox(*eng::ui::AsRect(m->transform())), m->IsCulled()});
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setup runs before the spawn, so the panel case settles with the panel hidden and meets
    // it only through the change.
    c.setUp();
    eng::Transform* first = Target(UnderScreenPoint(c.at));
    eng::Transform* second = Target(UnderScreenPoint(c.at + eng::Vector2{12, 20}));
    Dress dress;
    spawn(dress, first, second);
    Frames(3);
    const std::vector<Stand> settled = stands();
    c.change(dress, first);
    // A single frame: the kept places must be right in the first frame after the change and not
    // merely approach the right ones over several.
    Frames(1);
    const std::vector<Stand> kept = stands();
    ScreenSpaceMarker::KillMarker("first");
    ScreenSpaceMarker::KillMarker("second");
    // A frame passes with neither marker present, so the new pair starts from nothing that was
    // kept for the old one.
    Frames(1);
    spawn(dress, first, second);
    Frames(1);
    const std::vector<Stand> fresh = stands();
    ASSERT_EQ(kept.size(), fresh.size());
    // When a marker has gone, the sizes already differ and the change counts as seen. The
    // comparison by index below then pairs different markers, but it can no longer alter the
    // answer.
    bool moved = kept.size() != settled.size();
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_NEAR((kept[i].position - fresh[i].position).magnitude(), 0, 1e-3f) << i;
      EXPECT_NEAR((kept[i].scale - fresh[i].scale).magnitude(), 0, 1e-5f) << i;
      EXPECT_NEAR((kept[i].box.max() - fresh[i].box.max()).magnitude(), 0, 1e-3f) << i;
      EXPECT_EQ(kept[i].culled, fresh[i].culled) << i;
      if (i < settled.size())
        moved = moved || (kept[i].position - settled[i].position).magnitude() > 0.5f ||
                (kept[i].box.max() - settled[i].box.max()).magnitude() > 0.5f || kept[i].culled != settled[i].culled;
    }
    // Guards the test itself. If a change had no visible effect, kept and fresh places would agree
    // even if nothing had been worked out again.
    EXPECT_TRUE(moved) << "the change moves a marker";

    // The camera, the panel and the cull bounds are shared by all cases, so each is put back and
    // one frame run before the next case measures its points.
    ScreenSpaceMarker::KillMarker("first");
    ScreenSpaceMarker::KillMarker("second");
    eng::Destroy(first->gameObject());
    eng::Destroy(second->gameObject());
    money->SetActive(true);
    camera->transform()->SetRotation(view);
    camera->SetFieldOfView(fieldOfView);
    ScreenSpaceMarker::InitCull(canvas, screen);
    Frames(1);
  }
}

TEST(MarkerClearanceTest, TheShortestMoveOutThatMeetsNoPanelAndStaysOnTheScreen) {
  const eng::Rect screen{0, 0, 1000, 1000};
  // Moves end this far from the obstacle's edge, so the expected offsets are written in terms of
  // it and hold if the gap is changed.
  const float g = MarkerClearance::kGap;
  struct Case {
    const char* what;
    eng::Rect marker;
    std::vector<eng::Rect> panels, placed;
    eng::Vector2 offset;
  };
  // A rectangle is x, y, width and height, with y growing upwards. For the top panel the marker's
  // upper edge at 950 must come down to 800 - g. In the two-panel case that place overlaps the
  // second panel, and passing below both would take 350 + g, so moving right by 300 + g wins.
  const std::vector<Case> cases{
      {"clear: stays", {400, 400, 100, 100}, {{0, 0, 200, 200}}, {}, {0, 0}},
      {"under the bottom edge of a top panel: down", {100, 850, 100, 100}, {{0, 800, 400, 200}}, {}, {0, 800 - g - 950}},
      {"a little into a panel's side: sideways", {380, 500, 100, 100}, {{0, 400, 400, 300}}, {}, {400 + g - 380, 0}},
      {"the short way leads into a second panel: the next shortest", {100, 850, 100, 100},
       {{0, 800, 400, 200}, {0, 600, 400, 150}}, {}, {400 + g - 100, 0}},
      {"the short way leaves the screen: the other way", {10, 450, 100, 100}, {{0, 300, 150, 400}}, {}, {150 + g - 10, 0}},
      {"on a placed marker: off it", {420, 480, 100, 100}, {}, {{400, 400, 100, 100}}, {0, 500 + g - 480}},
  };
  for (const Case& c : cases) {
    const eng::Vector2 offset = MarkerClearance::Offset(c.marker, c.panels, c.placed, screen);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-3f) << c.what;
    EXPECT_NEAR(offset.y, c.offset.y, 1e-3f) << c.what;
  }
}

TEST_F(ScreenSpaceMarkerTest, KeyedRegistryHoldsOneLiveMarkerPerKey) {
  eng::Transform* target = Target({0, 0, 100});
  int taps = 0;
  ScreenSpaceMarker* first = ScreenSpaceMarker::SpawnKeyedMarker("k", "BankMarker", target, [&taps] { ++taps; }, false);
  ASSERT_NE(first, nullptr);
  // The same key with the same template returns null and changes nothing: the new action and the
  // new self-destroying flag are both ignored.
  EXPECT_EQ(ScreenSpaceMarker::SpawnKeyedMarker("k", "BankMarker", target, [] {}, true), nullptr);
  first->SimulateClick();
  EXPECT_EQ(taps, 1) << "the first action stays bound";
  EXPECT_EQ(ScreenSpaceMarker::GetKeyedMarker("k"), first);

  eng::Handle<ScreenSpaceMarker> old(first);
  // Another template under the same key replaces the marker at once; the old handle is dead before
  // a frame has run.
  ScreenSpaceMarker* second = ScreenSpaceMarker::SpawnKeyedMarker("k", "MafiaMarker", target, [] {}, true);
  EXPECT_FALSE(old);
  ASSERT_NE(second, nullptr);
  eng::Handle<ScreenSpaceMarker> self(second);
  // Spawned with the last argument true, so the marker destroys itself after the tap and frees its
  // key.
  second->SimulateClick();
  EXPECT_FALSE(self) << "destroyed after its action";
  EXPECT_EQ(ScreenSpaceMarker::GetKeyedMarker("k"), nullptr);

  // Neither key has a live marker now, one never having had one. Killing such a key has to pass
  // quietly.
  ScreenSpaceMarker::KillMarker("never used");
  ScreenSpaceMarker::KillMarker("k");
  // The followed object gone takes the marker with it.
  ScreenSpaceMarker* follower = ScreenSpaceMarker::SpawnKeyedMarker("f", "BankMarker", target, {}, false);
  eng::Handle<ScreenSpaceMarker> followerHandle(follower);
  eng::Destroy(target->gameObject());
  // The marker notices the loss of its target when it is next updated, so one frame is needed
  // before the key is free.
  Frames(1);
  EXPECT_FALSE(followerHandle);
  EXPECT_EQ(ScreenSpaceMarker::GetKeyedMarker("f"), nullptr);

  // Nothing is spawned while no HUD is shown.
  MainMainHUD::Instance->Hide();
  // The HUD is given a second to close, so that the spawn is tried with no HUD shown.
  Frames(60);
  EXPECT_EQ(ScreenSpaceMarker::SpawnMarker("BankMarker", Target({0, 0, 100})), nullptr);
}

TEST_F(ScreenSpaceMarkerTest, FadeUpOutlivesItsFollowedObjectAndRises) {
  eng::Transform* target = Target({0, 0, 100});
  ASSERT_TRUE(ScreenMarkers::Current().SpawnFadingMarker("LeaderPlace", target, "7", 5, 3));
  // The fading marker has no key to look it up by here, so it is taken from the end of the enabled
  // list, where the newest one stands.
  ScreenSpaceMarker* marker = ScreenSpaceMarker::EnabledMarkers().back();
  eng::Handle<ScreenSpaceMarker> handle(marker);
  EXPECT_EQ(marker->_text->text(), "7");
  Frames(60);
  // Sixty frames are one second: at 5 units a second the offset is 5, and with one of its 3
  // seconds gone the opacity is 2/3.
  EXPECT_NEAR(marker->_worldOffset.y, 5, 0.2f);
  EXPECT_NEAR(marker->_text->color().a, 2.0f / 3, 0.02f);
  eng::Destroy(target->gameObject());
  // Now 160 frames, about 2.7 s, have passed and the marker is still there without its target,
  // unlike a keyed marker, which goes with it. At 185 frames the 3 s are over.
  Frames(100);
  EXPECT_TRUE(handle);
  Frames(25);
  EXPECT_FALSE(handle);
}

}  // namespace
