// Buttons of the building screens that replace the main window, once or twice in a row: each chain ends
// with exactly one window shown on the main layer, and closing it brings the main HUD back.
#include <gtest/gtest.h>

#include <functional>

#include "core/ui/main_layer_controller.h"
#include "engine/core/log.h"
#include "hud/main_main_hud.h"
#include "hud/main_neighbour_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/raid_windows.h"
#include "hud/second_perking_ui.h"
#include "tests/hud/building_screens_fixture.h"

namespace {

using eng::ui::UiDriver;

class WindowChainsTest : public test::BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    _server.Answer("/build/connections", test::ScriptedTransport::Ok(R"({"connections":[],"total":0})"));
    _server.Answer("/user/info", test::ScriptedTransport::Ok(R"({"name":"Don"})"));
  }
  // The own-building screen of buildId, as the player opens it from the main HUD.
  static MainPerkingHUD* OpenOwnScreen(const std::string& buildId) {
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(30);
    Select(buildId);
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    Frames(30);
    return MainPerkingHUD::Instance.get();
  }
  // Taps the need row of the own-building screen: the need panel opens over it.
  static SecondPerkingUI* TapNeedRow(MainPerkingHUD* screen) {
    for (const auto& row : screen->GetAllPerks())
      if (row && !row->IsPositive() && row->GetPerkButton()) UiDriver::Click(row->GetPerkButton()->gameObject());
    Frames(30);
    return SecondPerkingUI::Instance.get();
  }
  // Taps the top edge of the full-screen widget named name, which the sheet anchored at the bottom leaves free.
  static bool TapAbove(AbstractWindow* window, const char* name) {
    eng::GameObject* widget = UiDriver::Find(window->gameObject(), name);
    if (!widget) return false;
    const eng::Vector2 center = UiDriver::CenterOf(widget);
    UiDriver::ClickAt({center.x, 2 * center.y - 30});
    return true;
  }
  // The names of the windows on screen.
  static std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (AbstractWindow* window : AbstractWindow::GetCurrentWindows()) names.push_back(window->gameObject()->name());
    return names;
  }
};

TEST_F(WindowChainsTest, EachButtonEndsWithOneMainWindowAndClosingItBringsTheHudBack) {
  struct Case {
    const char* label;
    const char* supplierOwner;  // the need's supplier; none for the own-building screen's own button
    std::function<void(MainPerkingHUD*)> tap;
    const char* shown;  // the one window shown after the tap
    const char* close;  // what the player taps to close it, above the sheet
    const char* logged;
    const char* raidFill;  // the building the raid window opened was filled with; empty for none
  };
  const std::vector<Case> cases{
      {"partner of another player", "B",
       [](MainPerkingHUD* screen) {
         SecondPerkingUI* panel = TapNeedRow(screen);
         ASSERT_NE(panel, nullptr);
         ASSERT_TRUE(UiDriver::Click(panel->_partnerInfoButton->gameObject()));
       },
       "NeighbourBuildingInfo(Clone)", "Outside", "", ""},
      {"own partner", "A",
       [](MainPerkingHUD* screen) {
         SecondPerkingUI* panel = TapNeedRow(screen);
         ASSERT_NE(panel, nullptr);
         ASSERT_TRUE(UiDriver::Click(panel->_partnerInfoButton->gameObject()));
       },
       "PerkingHUD(Clone)", "Outside", "", ""},
      {"defend: the raid window of the building", nullptr,
       [](MainPerkingHUD* screen) {
         eng::ui::Button* defend = screen->GetMailHUD()._raidButton.get();
         ASSERT_NE(defend, nullptr);
         defend->gameObject()->SetActive(true);
         ASSERT_TRUE(UiDriver::Click(defend->gameObject()));
       },
       "RaidVictimMain(Clone)", "Outside", "", "m1"},
  };
  // Records what the raid windows are filled with.
  struct Recorder : RaidWindows {
    void Init(AbstractWindow*, const std::string& buildId) override { filled = buildId; }
    std::string filled;
  } recorder;
  RaidWindows::Install(&recorder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Build buyer = Record("m1", "A", 0);
    if (c.supplierOwner) {
      Build supplier = Record("s1", c.supplierOwner, 2);
      Link(supplier, buyer);
    } else {
      BuildsController::UpdateBuild(buyer);
    }
    MainPerkingHUD* screen = OpenOwnScreen("m1");
    ASSERT_NE(screen, nullptr);
    eng::LogCapture log;
    c.tap(screen);
    Frames(60);
    EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
    ASSERT_NE(MainLayerController::ActualWindow(), nullptr);
    EXPECT_EQ(MainLayerController::ActualWindow()->gameObject()->name(), c.shown);
    if (*c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(recorder.filled, c.raidFill);

    ASSERT_TRUE(TapAbove(MainLayerController::ActualWindow(), c.close));
    Frames(60);
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainHUD(Clone)"});
    EXPECT_TRUE(MainMainHUD::Instance);

    MainLayerController::ActualWindow()->Hide();
    Frames(30);
    BuildsController::RemoveBuild("m1");
    BuildsController::RemoveBuild("s1");
    BuildPoint::SelectedBuildedBuild = {};
  }
  RaidWindows::Install(nullptr);
}

TEST_F(WindowChainsTest, AMissingMainWindowLeavesTheCurrentOneShownAndNamesIt) {
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  Frames(30);
  AbstractWindow* hud = MainLayerController::ActualWindow();
  ASSERT_NE(hud, nullptr);
  eng::LogCapture log;
  bool started = false, done = false;
  MainLayerController::ShowWindow("NoSuchWindow", [&started](AbstractWindow*) { started = true; }, [&done] { done = true; });
  Frames(30);
  EXPECT_EQ(MainLayerController::ActualWindow(), hud);
  EXPECT_EQ(Shown(), std::vector<std::string>{"MainHUD(Clone)"});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no NoSuchWindow in Resources/UI/"));
  EXPECT_FALSE(started || done);
}

}  // namespace
