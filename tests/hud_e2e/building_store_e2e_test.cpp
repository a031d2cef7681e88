// The building store against the local game server, driven through the interface: the HUD's build button
// opens it, a card is chosen in the carousel, the ghost stands on a free plot of the player's street, and the
// buy button orders the building, which appears there under construction while the balance drops.
#include <gtest/gtest.h>

#include <random>

#include "app/templates/reference_layout.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/custom_scrooller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/screen_fit.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_driver.h"
#include "game/building_extentions.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "hud/map_input_links.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/pointer_feed.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/builder.h"
#include "world/cam_mover.h"
#include "world/city_hud.h"
#include "world/city_view.h"
#include "world/house_cell.h"

namespace {
using eng::ui::UiDriver;

class BuildingStoreE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::Input::Install();
    eng::Settings::Set("device.id", "store-device-" + std::to_string(std::random_device()()));
    eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    MapInputLinks::Install();
    test::SceneBuilder()
        .Camera({.position = eng::Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{540, 960}}})
        .Network({.startUp = true, .realtime = true})
        .City()
        .CityView()
        .Load();
  }
  void TearDown() override {
    PushManager::IsReady = false;
    PushManager::Token.reset();
    CityHud::Install(nullptr);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    GameServerTest::TearDown();
    eng::render::ScreenFit::SetReferenceSize({});
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  eng::TempDataDir _dataDir;
};

TEST_F(BuildingStoreE2E, TheHudOpensTheStoreWhoseCardBuildsOnTheGhostsPlot) {
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                    WebSocketController::Instance->IsConnected(); },
                       std::chrono::seconds(30)));
  const std::string me = LoginController::GetUserId();
  const int balance = LoginController::GetMoney();

  // The interface fitted to the camera's 540 x 960 pixels, as the window does.
  eng::render::ScreenFit::Apply(540, 960);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  ASSERT_TRUE(MainBuildingHUD::Instance);
  eng::render::ScreenFit::Apply(540, 960);
  MainBuildingHUD* store = MainBuildingHUD::Instance.get();
  ASSERT_FALSE(store->ActualUnits().empty());

  // Choose the farm: scroll its card to the middle and let the carousel select it.
  const auto units = store->ActualUnits();
  size_t index = 0;
  while (index < units.size() && units[index]->GetCatalogItem()._id.Text() != "farm") ++index;
  ASSERT_LT(index, units.size());
  BuildingHUDUnit* farm = units[index];
  const int price = farm->GetCatalogItem().price;
  ASSERT_GE(balance, price);
  store->_scrolRect->SetHorizontalNormalizedPosition(static_cast<float>(index) / static_cast<float>(units.size() - 1));
  ASSERT_TRUE(RunUntil([store, farm] { return store->GetCurrentBuildUnit() == farm; }));
  EXPECT_EQ(BuildingHUDUnit::SelectedUnitUI.get(), farm);

  // The ghost of the farm snaps to a free plot of the player's street, and the card may buy.
  ASSERT_TRUE(RunUntil([farm] { return farm->GetBuyButton()->interactable(); }, std::chrono::seconds(15)));
  ASSERT_NE(Builder::CurrentPreBuild(), nullptr);
  EXPECT_EQ(Builder::CurrentPreBuild()->PreBuildGO->name(), "Farm");
  BuildPoint* plot = BuildPoint::SelectedFreeBuild.get();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->GetOwnerId(), me);
  EXPECT_TRUE(plot->GetBuildInstanceItemId(false).empty());
  const int y = plot->GetBuildPointPosition().y;

  // Once the view has settled on the plot, the ghost's whole plot shows above the store's panel.
  for (int i = 0; i < 120; ++i) eng::Engine::Frame(1.0 / 60);
  eng::Camera* camera = eng::Camera::allCameras().front();
  const auto* panel = eng::ui::UiDriver::Find(store->gameObject(), "Panel")->GetComponent<eng::ui::RectTransform>();
  const float panelTop = panel->worldCorners()[1].y / static_cast<float>(eng::ui::Screen::height());
  const eng::Vector3 ghost = Builder::CurrentPreBuild()->PreBuildGO->transform()->position();
  EXPECT_LT(eng::Vector3::Distance(ghost, plot->transform()->position()), 1.0f);
  for (eng::Vector3 corner : {eng::Vector3{-15, 0, -15}, {15, 0, -15}, {-15, 0, 15}, {15, 0, 15}}) {
    const eng::Vector3 screen = camera->WorldToScreenPoint(ghost + corner);
    EXPECT_GT(screen.y / camera->pixelHeight(), panelTop + 0.02f) << "corner " << corner.x << ", " << corner.z;
  }

  ASSERT_TRUE(UiDriver::Click(farm->GetBuyButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return static_cast<bool>(MainMainHUD::Instance); }));
  EXPECT_FALSE(MainBuildingHUD::Instance);

  // The pushed building stands on the plot under construction, and the balance drops by the price.
  ASSERT_TRUE(RunUntil([&me, y] {
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(me, 1, y);
    return point && point->GetBuildedBuild();
  }));
  BuildPoint* built = BuildPoint::GetBuildPointByOwnerAndPos(me, 1, y);
  const BuildsController::Build* record = BuildsController::OnlyMyBuilds.Find(built->GetBuildInstanceItemId(false));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->typeId.Text(), "farm");
  EXPECT_TRUE(BuildingExtentions::IsInBuilding(*record));
  ASSERT_TRUE(RunUntil([balance, price] { return LoginController::GetMoney() == balance - price; }));
}

// A player's mouse drags, fed as window events: what starts on the store's carousel is the carousel's, what
// starts on the city pans it.
TEST_F(BuildingStoreE2E, ASwipeOnTheCarouselMovesTheCardsAndLeavesTheCameraWhileADragOnTheCityPans) {
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                    WebSocketController::Instance->IsConnected(); },
                       std::chrono::seconds(30)));
  eng::render::ScreenFit::Apply(540, 960);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  ASSERT_TRUE(MainBuildingHUD::Instance);
  eng::render::ScreenFit::Apply(540, 960);
  MainBuildingHUD* store = MainBuildingHUD::Instance.get();
  ASSERT_GT(store->ActualUnits().size(), 2u);
  ASSERT_TRUE(RunUntil([] { return Builder::IsCanBuild; }, std::chrono::seconds(15)));
  Frames(120);  // the camera has come to rest on the ghost's plot

  test::PointerFeed pointer;
  const int width = eng::ui::Screen::width(), height = eng::ui::Screen::height();
  eng::Transform* pivot = CamMover::Instance->GetOrigin();
  const eng::Vector3 pivotBefore = pivot->position();
  const float cardsBefore = store->_scrolRect->horizontalNormalizedPosition();
  const eng::Vector2 carousel = UiDriver::CenterOf(store->_scrolRect->gameObject());
  pointer.Drag(carousel, {-width * 0.4f, 0}, 12);
  EXPECT_NE(store->_scrolRect->horizontalNormalizedPosition(), cardsBefore) << "the cards moved";
  EXPECT_EQ(pivot->position(), pivotBefore) << "the city did not pan";
  Frames(60);
  EXPECT_EQ(pivot->position(), pivotBefore);
  EXPECT_TRUE(Builder::IsCanBuild) << "the ghost stays on the free plot";

  // A point of the city that no window covers.
  eng::Vector2 city{width * 0.5f, height * 0.95f};
  while (city.y > 0 && eng::ui::EventSystem::Raycast(city)) city.y -= 10;
  ASSERT_GT(city.y, 0) << "the store covers the whole screen";
  pointer.Drag(city, {-width * 0.3f, 0}, 12);
  EXPECT_GT(eng::Vector3::Distance(pivot->position(), pivotBefore), 1) << "a drag on the city pans";
}

}  // namespace
