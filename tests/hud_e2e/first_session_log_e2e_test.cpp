// A new player's first session against the local game server, played through the interface: sign-up, the
// store, a building bought and finished, its demolition. The terminal shows no error or warning; the log
// file keeps the session's trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "app/templates/reference_layout.h"
#include "core/ui/custom_scrooller.h"
#include "core/util/log_output.h"
#include "engine/input/input.h"
#include "engine/render/screen_fit.h"
#include "engine/ui/sprite_catalogue.h"
#include "game/building_extentions.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/map_input_links.h"
#include "tests/hud_e2e/building_screens_e2e_fixture.h"
#include "world/builder.h"
#include "world/city_hud.h"
#include "world/house_cell.h"

namespace {
using eng::ui::UiDriver;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class FirstSessionE2E : public test::BuildingScreensE2E {
 protected:
  // The session's scene has the city view, whose ghost the store needs; the log goes to a file and a
  // terminal of the test's own from the first line on.
  void SetUp() override {
    GameServerTest::SetUp();
    _terminal = std::tmpfile();
    ASSERT_NE(_terminal, nullptr);
    _output = std::make_unique<LogOutput>(_dataDir.path / "tarvosa.log", _terminal, false, eng::LogLevel::Milestone);
    _previousSink = eng::Log::SetSink([this](const eng::LogLine& line) { _output->Write(line); });
    eng::Input::Install();
    eng::render::ScreenFit::SetReferenceSize(kReferenceLayout);
    eng::Settings::Set("device.id", "first-session-" + std::to_string(std::random_device()()));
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
    CityHud::Install(nullptr);
    HouseCell::ClearRegistry();
    BuildingScreensE2E::TearDown();
    eng::render::ScreenFit::SetReferenceSize({});
    eng::Log::SetSink(std::move(_previousSink));
    _output.reset();
    if (_terminal) std::fclose(_terminal);
  }

  std::string Terminal() {
    std::fflush(_terminal);
    std::rewind(_terminal);
    std::string text;
    for (int c; (c = std::fgetc(_terminal)) != EOF;) text += static_cast<char>(c);
    return text;
  }
  std::string LogFile() const {
    std::ifstream in(_dataDir.path / "tarvosa.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::FILE* _terminal = nullptr;
  std::unique_ptr<LogOutput> _output;
  eng::Log::Sink _previousSink;
};

TEST_F(FirstSessionE2E, TheTerminalShowsNoErrorOrWarningAndTheLogFileKeepsTheTrace) {
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                    WebSocketController::Instance->IsConnected(); },
                       std::chrono::seconds(30)));
  const std::string me = LoginController::GetUserId();

  // The store: the farm's card to the middle, its ghost on a free plot, the buy button.
  // The interface fitted to the camera's 540 x 960 pixels, as the window does.
  eng::render::ScreenFit::Apply(540, 960);
  ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  ASSERT_TRUE(MainBuildingHUD::Instance);
  eng::render::ScreenFit::Apply(540, 960);
  MainBuildingHUD* store = MainBuildingHUD::Instance.get();
  const auto units = store->ActualUnits();
  size_t index = 0;
  while (index < units.size() && units[index]->GetCatalogItem()._id.Text() != "farm") ++index;
  ASSERT_LT(index, units.size());
  BuildingHUDUnit* farm = units[index];
  store->_scrolRect->SetHorizontalNormalizedPosition(static_cast<float>(index) / static_cast<float>(units.size() - 1));
  ASSERT_TRUE(RunUntil([store, farm] { return store->GetCurrentBuildUnit() == farm; }));
  ASSERT_TRUE(RunUntil([farm] { return farm->GetBuyButton()->interactable() && BuildPoint::SelectedFreeBuild; },
                       std::chrono::seconds(15)));
  const int y = BuildPoint::SelectedFreeBuild->GetBuildPointPosition().y;
  ASSERT_TRUE(UiDriver::Click(farm->GetBuyButton()->gameObject()));

  // Bought, then finished.
  std::string id;
  ASSERT_TRUE(RunUntil([&] {
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(me, 1, y);
    if (point && point->GetBuildedBuild()) id = point->GetBuildInstanceItemId(false);
    return !id.empty();
  }));
  ASSERT_TRUE(RunUntil([&id] {
    const BuildsController::Build* record = BuildsController::OnlyMyBuilds.Find(id);
    return record && !BuildingExtentions::IsInBuilding(*record);
  }, std::chrono::seconds(40)));

  // Demolished through its screen.
  MainPerkingHUD* screen = OpenOwn(id);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(UiDriver::Click(screen->GetRemoveButton()->gameObject()));
  ASSERT_TRUE(PressDialog("Yes"));
  ASSERT_TRUE(RunUntil([&id] { return BuildsController::AllBuilds.Find(id) == nullptr; }, std::chrono::seconds(30)));
  RunUntil([] { return false; }, std::chrono::seconds(3));  // what follows a demolition

  // The terminal: what a player or an operator must act on. A picture the game lacks is reported once.
  std::map<std::string, int> missingPictures;
  for (const std::string& line : Lines(Terminal())) {
    const std::string picture = "[error] There is no sprite in ";
    if (line.starts_with(picture) && !eng::ui::SpriteCatalogue::Contains(line.substr(picture.size()))) {
      EXPECT_EQ(++missingPictures[line], 1) << line;
      continue;
    }
    EXPECT_FALSE(line.starts_with("[error]") || line.starts_with("[warning]")) << line;
  }

  // The file: every line, at its level, markup dropped.
  const std::string file = "\n" + LogFile();
  for (const std::string& kept :
       {std::string("\nINIT. Start\n"), std::string("\nINIT. Wait for PushManager.IsReady\n"),
        std::string("\nerror: Unknown login or wrong password\n"),
        std::string("\nINIT. No account for this device yet: signing up\n"),
        std::string("\n[debug] {\"status\":\"ok\",\"data\":{\"perks\":["),
        std::string("/build/" + id + "/destroy\n"), std::string("\nINIT. Signed in and settings loaded\n")})
    EXPECT_NE(file.find(kept), std::string::npos) << kept;
  EXPECT_EQ(file.find("<color="), std::string::npos);
}

}  // namespace
