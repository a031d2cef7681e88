/*
 * Puts the static state behind the building store into a known shape before each test and clears
 * it afterwards. The account set-up runs first, then Reset, and the profile, streets, catalogues
 * and plot are filled last, because Reset would wipe the build types and the selected plot.
 * Catalogue data starts as JSON text, is read into response records and is handed to the
 * controllers, which derive their lookups from it. A test then opens the store and looks up its
 * cards by type id. As the state is static, a change made in a test outlasts the helper that made
 * it.
 */
#pragma once
// Building store tests: a signed-in player "u1" with a street "s1" and a free plot selected, a small catalogue
// (farm, mill, bakery, a luxury type and a tutorial type, with their perks), the store's window templates and a
// scripted game server.
#include <string>

#include "core/account/login_controller.h"
#include "core/services/analytics_services.h"
#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/json/json_read.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/screen.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/streets_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/hud_stand_ins.h"
#include "hud/main_building_hud.h"
#include "tests/account/account_fixture.h"
#include "world/build_point.h"
#include "world/builder.h"

namespace test {

// The JSON built below carries no luxury or tutorial mark, so for the store these two types differ
// from the others by id and name alone.
inline constexpr const char* kLuxuryId = "51ae2c6b-6619-4800-ac01-a7217b390492";
inline constexpr const char* kTutorialId = "c4561b6e-a34d-4a69-a124-647b7558e531";

// The arguments are pasted in without escaping, so a quote or backslash in them would break the
// JSON. An empty perk id leaves its list empty. For id "mill" producing "flour", the perk entry
// gets the id "p-mill" and the count 20, while a need gets "n-mill" and its count as the string
// "4".
inline std::string BuildTypeJson(const std::string& id, const std::string& name, int price, int level,
                                 const std::string& produces = "", const std::string& needs = "") {
  std::string positive = produces.empty() ? "" : R"({"_id":"p-)" + id + R"(","perkId":")" + produces + R"(","count":20})";
  std::string negative =
      needs.empty() ? "" : R"({"_id":"n-)" + id + R"(","perkId":")" + needs + R"(","opponentPerkCount":"4"})";
  // The time, rents and dweller limits are the same for each type, and the card tests expect the
  // texts made from them, so a changed value here changes those expectations.
  return R"({"_id":")" + id + R"(","name":")" + name + R"(","description":"About )" + name + R"(","price":)" +
         std::to_string(price) + R"(,"minUserLevel":)" + std::to_string(level) +
         R"(,"buildingTime":5400,"landRent":30,"dwellersRent":4,"dwellers":{"category":"workers","limits":[10,12]},)" +
         R"("perks":{"positive":[)" + positive + R"(],"negative":[)" + negative + "]}}";
}

class StoreTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    eng::ui::Screen::SetSize(1080, 1920);
    eng::ui::PointerInput::Reset();
    eng::ui::EventSystem::Reset();
    Reset();
    auto& profile = LoginController::LoginResponse.data;
    profile._id = "u1";
    profile.token = "secret-token";
    profile.level = 3;
    profile.balance = 1000;
    // The second street belongs to another player, so an order that took the wrong street would
    // show up in its body.
    ReadInto(R"({"data":{"streets":[{"_id":"s1","owner":"u1"},{"_id":"s2","owner":"u2"}]}})",
             StreetsController::StreetsResponse);
    SetCatalogue({BuildTypeJson("mill", "Mill", 600, 3, "flour", "need_grain"),
                  BuildTypeJson("farm", "Farm", 300, 1, "grain"),
                  BuildTypeJson("bakery", "Bakery", 900, 1, "bread", "need_flour"),
                  BuildTypeJson(kLuxuryId, "Grand Bakery", 950, 1, "bread"),
                  BuildTypeJson(kTutorialId, "Tutor Hut", 100, 1, "grain")});
    ReadInto(R"({"data":{"perks":[
        {"_id":"grain","name":"Grain","antipods":["need_grain"]},{"_id":"flour","name":"flour","antipods":["need_flour"]},
        {"_id":"bread","name":"Bread","antipods":[]},
        {"_id":"need_grain","name":"Need grain","antipods":["grain"]},
        {"_id":"need_flour","name":"Need flour","antipods":["flour"]}]}})",
             PerksCatalogController::PerksCatalogResponse);
    // The split collections are derived from the response, so this call has to follow the read
    // above.
    PerksCatalogController::InitSplitedCollections();
    _point = eng::GameObject::Create("Plot")->AddComponent<BuildPoint>();
    _point->Init(1, 4, "u1");
    BuildPoint::SelectedFreeBuild = _point;
  }
  // The selected plot is dropped first, so that no static pointer to it remains while the
  // registries and the account state are cleared.
  void TearDown() override {
    Reset();
    BuildPoint::ClearRegistries();
    AccountTest::TearDown();
  }
  // No line here restores the balance, level, streets or perks, so a test that changes them
  // carries the change into its next case. The selected plot is cleared, and a test that needs one
  // selects _point again.
  static void Reset() {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    HudStandIns::Use();
    AnalyticsServices::Clear();
    Builder::IsCollide = false;
    BuildPoint::SelectedFreeBuild = nullptr;
    LoginController::LoginResponse.data.builds.clear();
    BuildsCatalogController::AllBuilds.Clear();
  }
  // The record is emptied first so that fields missing from the JSON do not keep old values. A
  // read that is not clean fails the test and prints the text.
  template <class T>
  static void ReadInto(const std::string& json, T& record) {
    record = T{};
    EXPECT_TRUE(eng::json::Read(json, record).clean) << json;
  }
  static void SetCatalogue(const std::vector<std::string>& types) {
    std::string list;
    for (const std::string& type : types) list += (list.empty() ? "" : ",") + type;
    BuildsCatalogController::Response response;
    ReadInto(R"({"status":"ok","data":{"buildTypes":[)" + list + "]}}", response);
    BuildsCatalogController::SetBuildsCatalog(response);
  }
  // The id must be in the catalogue, as the result of Find is dereferenced unchecked.
  static const BuildsCatalogController::BuildType& Type(const std::string& id) {
    return *BuildsCatalogController::AllBuilds.Find(id);
  }
  // The frame lets the window fill its cards. The result is null if the store did not open.
  static MainBuildingHUD* OpenStore() {
    MainLayerController::ShowWindow(MainBuildingHUD::kWindowName);
    Frames(1);
    return MainBuildingHUD::Instance.get();
  }
  // The store must not be null. Null is returned when no active card has the type.
  static BuildingHUDUnit* CardOf(const MainBuildingHUD* store, const std::string& typeId) {
    for (BuildingHUDUnit* unit : store->ActualUnits())
      if (unit->GetCatalogItem()._id.Text() == typeId) return unit;
    return nullptr;
  }
  // Type ids of the active cards, left to right.
  static std::vector<std::string> Order(const MainBuildingHUD* store) {
    std::vector<std::string> ids;
    for (BuildingHUDUnit* unit : store->ActualUnits()) ids.push_back(unit->GetCatalogItem()._id.Text());
    return ids;
  }
  // Adds the building to the local profile and sends no request. The product id goes into the
  // record's _id, which is how the luxury card learns that its pack is bought.
  static void Buy(const std::string& typeId, const std::string& productId) {
    LoginController::Response::Data::Build build;
    build.typeId = typeId;
    build._id = productId;
    LoginController::LoginResponse.data.builds.push_back(build);
  }

  BuildPoint* _point = nullptr;
};

}  // namespace test
