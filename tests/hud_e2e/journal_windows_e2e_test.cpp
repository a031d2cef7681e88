// The journal windows against the local game server, tapped as a player taps them: after a sale, the rent
// of a building and a heist the HUD's journal button opens the journal, whose figure is the sum of the
// expanded journal's diagram rows; its events button opens the event log, whose sale row moves the camera
// to the building and returns to the main HUD; and a player back after five hours gets the while-away
// report at start-up with the server's sums.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/second_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "game/racket_controller.h"
#include "game/user_log_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "screens/check_report_dialog.h"
#include "screens/diagram_default_unit.h"
#include "screens/diagram_history_unit.h"
#include "screens/diagram_unit.h"
#include "screens/event_unit.h"
#include "screens/feature_window_links.h"
#include "screens/main_journal_hud.h"
#include "screens/second_expanded_events.h"
#include "screens/second_expanded_graph_ui.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scene_builder.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/feature_windows.h"

namespace {

namespace fs = std::filesystem;
using eng::ui::UiDriver;

// Rent every second (a started building's land fee), heists that always work and a quick rules tick.
fs::path JournalSeed() {
  const fs::path dir = test::CopySeed("journal-windows");
  eng::json::Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["tickMilliseconds"] = 200;
  rules["rentIntervalSeconds"] = 1;
  rules["racketChance"] = 1;
  test::WriteSeedJson(dir / "rules.json", rules);
  return dir;
}

// The amount of a figure text ("+1 350<sprite=4 tint=1>", "- $250.00"): its sign and digits up to a point.
int64_t Amount(const std::string& text) {
  int64_t value = 0;
  bool negative = false;
  for (char c : text) {
    if (c == '<' || c == '.') break;
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

class JournalWindowsE2E : public test::SeededGameServerTest<JournalSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    FeatureWindowLinks::Install();  // as the app does
    eng::ui::Screen::SetSize(1080, 1920);
    eng::Settings::Set("device.id", "journal-windows-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
  }
  void TearDown() override {
    FeatureWindows::Install(nullptr);
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    UserLogController::UserSummarise = {};
    SeededGameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // The device's player, with the given extra fields; his id.
  static std::string MakePlayer(eng::json::Document extra) {
    eng::json::Document player = {{"login", LoginController::DeviceLogin()}, {"password", LoginController::DevicePassword()},
                                  {"level", 11}, {"balance", 5000}, {"street", true}};
    player.update(extra);
    auto made = Server().Control("/_control/players", player);
    EXPECT_EQ(made.value("status", ""), "ok") << made.dump();
    return made["data"]["profile"].value("_id", std::string());
  }
  // The client starts.
  void Start() {
    test::SceneBuilder()
        .Camera({.pixelSize = {{1080, 1920}}})
        .Network({.startUp = true, .realtime = true})
        .City()
        .CityView()
        .Load();
    WaitForHud();
  }
  static std::string PlaceFarm(const std::string& owner) {
    auto placed = Server().Control("/_control/builds", {{"owner", owner}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 2}}},
                                                        {"producedCount", 5}});
    return placed["data"].value("_id", std::string());
  }
  // The start-up has shown the main HUD and the realtime channel listens.
  void WaitForHud() {
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                      WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  static void Wait(double seconds) {
    RunUntil([] { return false; }, std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
  }
  static bool Succeeds(const std::function<void(Callback, Callback)>& call) {
    bool done = false, failed = false;
    call([&done] { done = true; }, [&failed] { failed = true; });
    EXPECT_TRUE(RunUntil([&] { return done || failed; }));
    return done;
  }
  static void Tap(const eng::Component* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(UiDriver::Click(button->gameObject()));
  }

  eng::TempDataDir _dataDir;
};

TEST_F(JournalWindowsE2E, TheJournalsFigureIsItsRowsSumAndTheEventLogJumpsToTheSoldBuilding) {
  MakePlayer(eng::json::Document::object());
  Start();
  const std::string farm = PlaceFarm(LoginController::GetUserId());
  ASSERT_TRUE(RunUntil([&farm] { return BuildPoint::GetBuildPointByBuildInstanceId(farm) != nullptr; }));
  const std::string line = BuildsController::AllBuilds.Find(farm)->perksProduce.positive.at(0)._id.Text();
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) { BuildController::PerkSell(farm, line, 3, s, f); }));
  auto victim = Server().Control("/_control/players", {{"login", "journal-victim"}, {"password", "pw-v"},
                                                       {"regionId", LoginController::LoginResponse.data.regionId},
                                                       {"level", 3}, {"balance", 10000}, {"street", true}});
  const std::string victimId = victim["data"]["profile"].value("_id", std::string());
  ASSERT_TRUE(Succeeds([](Callback s, Callback f) { RacketController::GetRacketVictimList([s](const auto&) { s(); }, f); }));
  ASSERT_TRUE(Succeeds([&](Callback s, Callback f) { RacketController::RacketAttempt(victimId, s, [f](const auto&) { f(); }, f); }));
  Wait(2.5);  // the farm's land rent falls due
  // No more rent from here on, so that the journal and the expanded journal fetch the same day.
  ASSERT_EQ(Server().Control("/_control/rules", {{"rentIntervalSeconds", 3600}}).value("status", ""), "ok");

  Tap(MainMainHUD::Instance->_journalButton.get());
  ASSERT_TRUE(RunUntil([] { return MainJournalHUD::Instance && MainJournalHUD::Instance->_totalIncomeTextArea->text() != "- $0.00"; }));
  Wait(0.7);
  MainJournalHUD* journal = MainJournalHUD::Instance.get();
  const int64_t figure = Amount(journal->_totalIncomeTextArea->text());
  EXPECT_NE(figure, 0);

  Tap(journal->_moreInfoButton.get());
  ASSERT_TRUE(RunUntil([] { return SecondExpandedGraphUI::Instance && !SecondExpandedGraphUI::Instance->DiagramUnits().empty(); }));
  Wait(0.7);
  // Everything happened today, so the latest block's rows are today's.
  const DiagramDefaultUnit& block = *SecondExpandedGraphUI::Instance->_defaultDiagramUnit;
  int64_t rows = 0;
  std::vector<std::string> seen;
  for (const DiagramUnit* diagram : {block._incomeDiagramUnit.get(), block._outcomeDiagramUnit.get()})
    for (const auto& row : diagram->HistoryUnits()) {
      rows += Amount(row->_valueTextArea->text());
      seen.push_back(row->_labelTextArea->text() + " " + row->_valueTextArea->text());
    }
  EXPECT_EQ(figure, rows) << testing::PrintToString(seen);
  const auto& today = UserLogController::UserSummarise.data.at(0);
  EXPECT_GT(today.perksell, 0);
  EXPECT_GT(today.racket, 0);
  EXPECT_LT(today.landrent, 0);

  ASSERT_TRUE(UiDriver::Click(SecondExpandedGraphUI::Instance->gameObject(), "Close"));
  Wait(0.7);
  ASSERT_TRUE(MainJournalHUD::Instance);
  Tap(MainJournalHUD::Instance->_eventsButton.get());
  ASSERT_TRUE(RunUntil([] {
    if (!SecondExpandedEvents::Instance) return false;
    for (const auto& row : SecondExpandedEvents::Instance->Events())
      if (row->_useButton->gameObject()->activeInHierarchy()) return true;
    return false;
  }));
  Wait(0.7);
  const EventUnit* sale = nullptr;
  for (const auto& row : SecondExpandedEvents::Instance->Events())
    if (row->_infoTextArea->text().find("sold goods for") != std::string::npos) sale = row.get();
  ASSERT_NE(sale, nullptr);
  ASSERT_TRUE(sale->_useButton->gameObject()->activeInHierarchy());
  Tap(sale->_useButton.get());
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && !SecondExpandedEvents::Instance; }));
  const eng::Vector3 at = BuildPoint::GetBuildPointByBuildInstanceId(farm)->transform()->position();
  const eng::Vector3 origin = CamMover::Instance->GetOrigin()->position();
  EXPECT_NEAR(origin.x, at.x, 1e-2);
  EXPECT_NEAR(origin.z, at.z, 1e-2);
}

TEST_F(JournalWindowsE2E, APlayerBackAfterFiveHoursGetsTheReportWithTheServersSums) {
  eng::json::Document guide = eng::json::Document::array();
  for (int id = 0; id < 8; ++id) guide.push_back({{"Id", id}, {"Step", 100}, {"Completed", true}, {"LastSaveTime", 0}});
  // While he was away his farm took tenants' rent and paid its land fee.
  PlaceFarm(MakePlayer({{"guide", guide}, {"signedInSecondsAgo", 5 * 3600}}));
  Wait(2.5);
  Start();
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectOfType<CheckReportDialog>() != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return !UserLogController::UserSummarise.data.empty(); }));
  Wait(0.7);
  EXPECT_EQ(CheckReportDialog::DaysToAsk(), 1);
  const auto sum = UserLogController::UserSummarise.GetSum();
  CheckReportDialog* report = eng::GameObject::FindObjectOfType<CheckReportDialog>();
  EXPECT_NE(sum.total, 0);
  EXPECT_LT(sum.landrent, 0);
  EXPECT_EQ(Amount(report->_totalTarvs->text()), sum.total);
  EXPECT_EQ(report->_stolenMafiaContainer->activeSelf(), sum.racket != 0);
  Tap(report->_hideButton.get());
  ASSERT_TRUE(RunUntil([] { return eng::GameObject::FindObjectOfType<CheckReportDialog>() == nullptr; }));
}

}  // namespace
