// The start-up's requests and log lines, in their order, against the local game server with a region whose
// buildings take several pages.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/house_cell.h"

namespace {

using eng::json::Document;

// Server ids (24 hex digits) read "<id>".
std::string FoldIds(const std::string& text) {
  std::string out;
  // Each pass moves past a whole run of hex digits or past one other character, so the loop comes
  // to an end on any text.
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Only a run of exactly 24 digits counts as an id, so "/street/", 24 digits and "/security"
    // become "/street/<id>/security". An id with another hex digit or a letter from a to f
    // directly beside it makes a longer run and stays as it is.
    if (end - i == 24) {
      out += "<id>";
      i = end;
    } else if (end > i) {
      // Other runs are copied whole, which also covers ordinary words: the "ed" of "Signed" is a
      // run of two.
      out.append(text, i, end - i);
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, or the loop would insert for ever.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Long lines (reply dumps) are compared by their start.
constexpr size_t kCompared = 100;

// The player and his street exist beforehand, so there is one sign-in, no sign-up and no street
// creation. The three security calls belong to the three streets, and the three building lists are
// two pages for the region and one for the player.
const std::vector<std::string> kRequests = {
    "/user/signin",    "/settings/list",         "/perk/list",
    "/buildType/list", "/city/list",             "/region/list",
    "/street/list",    "/street/<id>/security",  "/street/<id>/security",
    "/street/<id>/security", "/build/list",      "/build/list",
    "/build/list",
};

// From the sequence's first line to OnInitDone; the realtime channel's connection line (it comes when its
// thread connects) and the notes said once a process are left out.
const std::vector<std::string> kLines = {
    "INIT. Start",
    "INIT. Try to BuildsController.GameStarted",
    "Store: local stand-in store (no platform store on this machine)",
    "Splash: Login/Registration",
    "INIT. Store: initialized (local stand-in store)",
    "1,000 tarvs | A handful of tarvs | $0.99",
    "2,500 tarvs | A pocket of tarvs | $1.99",
    "6,000 tarvs | A bag of tarvs | $4.99",
    "15,000 tarvs | A case of tarvs | $9.99",
    "40,000 tarvs | A safe of tarvs | $19.99",
    "100,000 tarvs | A vault of tarvs | $49.99",
    "Fence colours | Colour the fences of your street | $2.99",
    "Suit colours | Colour your dwellers' suits | $2.99",
    "Store | A luxury store for your street | $4.99",
    "Theatre | A luxury theatre for your street | $9.99",
    "Tower | A luxury tower for your street | $14.99",
    "INIT. Wait for PushManager.IsReady",
    "INIT. PushManager.IsReady==true",
    "INIT. Wait for Push.PushManager.Token",
    "INIT. Push.PushManager.Token Exist",
    "<color=#0031FF>region-docks ListenRegion</color>",
    "<color=#0031FF><id>_events</color>",
    "INIT. Signed in as <device>1990 (<id>)",
    "Splash: Get settings",
    "INIT. Settings version 8",
    "INIT. Signed in and settings loaded",
    "Splash: Getting perks catalog..",
    R"({"status":"ok","data":{"perks":[{"cost":20,"antipods":["need_grain"],"_id":"grain","name":"Grain","p)",
    "Splash: Client: 8, Server: 8",
    "Splash: Getting builds catalog..",
    "Splash: Getting cities..",
    "Splash: Getting regions..",
    "Splash: Getting streets..",
    "Getting streets",
    "INIT. UpdateSecurity start",
    "INIT. UpdateSecurity finish",
    "Splash: Building streets..",
    "INIT. playerStreetBuildedTrue",
    "Splash: Initializing streets..",
    "INIT. Start StreetInit",
    "INIT. End StreetInit",
    "Splash: Getting builds..",
    "INIT. Start GetBuilds1",
    "Getting 20/21",
    "Getting 40/21",
    "Getting done",
    "INIT. End GetBuilds1",
    "INIT. Start GetBuilds2",
    "Getting 20/7",
    "Getting done",
    "INIT. End GetBuilds2",
    "Try to listen twice, build : <id>",
    "Try to listen twice, build : <id>",
    "Try to listen twice, build : <id>",
    "Try to listen twice, build : <id>",
    "Try to listen twice, build : <id>",
    "Try to listen twice, build : <id>",
    "Try to listen twice, build : <id>",
    "Splash: Build points initialization..",
    "Splash: Calculating cross roads and paths..",
    "Splash: Initialization success!",
};

// Compares one complete start with the fixed lists above. A test hands its scene to
// ExpectTheOrder, which fills the region, records what was sent and logged up to OnInitDone, and
// then compares. Much of the client's state is static, so SetUp and TearDown clear it by hand.
class StartUpOrderE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // A random id gives each test its own login. It is set before the client is prepared.
    _device = "order-device-" + std::to_string(std::random_device()());
    eng::Settings::Set("device.id", _device);
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    HouseCell::ClearRegistry();
  }
  void TearDown() override {
    // The handler added by ExpectTheOrder holds references to that function's local variables.
    // Left in place, it would write to dead variables at the next start.
    NetworkController::OnInitDone.RemoveAll();
    PushManager::IsReady = false;
    PushManager::Token.reset();
    GameServerTest::TearDown();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // A player with his street at slot x and a kiosk on each of his first `buildings` points; his user id.
  std::string MakePlayer(const std::string& login, const std::string& password, int x, int buildings) {
    Document reply = Server().Control("/_control/players", {{"login", login}, {"password", password}, {"level", 3},
                                                            {"balance", 100000}, {"street", {{"x", x}}}});
    // A reply without an id throws here, so a player who could not be made stops the test.
    const std::string id = reply["data"]["profile"]["_id"].get<std::string>();
    // Odd points get a kiosk and even ones a farm: 7 buildings are 4 kiosks and 3 farms. The
    // replies are not looked at, so a building the server refuses is simply left out.
    for (int y = 1; y <= buildings; ++y)
      Server().Control("/_control/builds", {{"owner", id}, {"typeId", y % 2 ? "kiosk" : "farm"}, {"built", true},
                                            {"position", {{"x", 1}, {"y", y}, {"angle", 0}}}});
    return id;
  }

  // 21 buildings stand in the region (the neighbours' points that share a grid cell with a building of the
  // street beside stay empty): two pages of the region's list and one of the player's.
  void ExpectTheOrder(const test::SceneBuilder& scene) {
    // The client signs in under this login, which the expected lines show as "<device>1990".
    const std::string login = _device + "1990";
    MakePlayer(login, login + "_MockSigilKey", 1, 7);
    // The three players ask for 7 + 12 + 12 = 31 buildings, of which 21 stand. At 20 to a page
    // that takes two pages, logged as "Getting 20/21" and "Getting 40/21"; the player's own 7 fit
    // on one.
    MakePlayer("order-neighbour-a", "pw-a", 2, 12);
    MakePlayer("order-neighbour-b", "pw-b", 3, 12);
    // Where the client's own requests begin in the server's list.
    const size_t before = Server().RequestPaths().size();

    eng::LogCapture log;
    std::vector<std::string> lines, paths;
    // Both lists are taken at the moment the start-up reports its end, so requests and lines that
    // come later, from polling for example, cannot get into the comparison.
    NetworkController::OnInitDone.Add([&, this] {
      bool begun = false;
      for (const eng::LogLine& line : log.Lines()) {
        // Stays true from the first "INIT. Start" on, and that line itself is kept.
        begun = begun || line.text == "INIT. Start";
        if (!begun || line.text.starts_with("Socket connected") || line.text.starts_with("The reaction skips ")) continue;
        // Ids are folded first, which leaves the device name whole: its random number has at most
        // 10 digits and the login adds 4, well short of 24.
        std::istringstream text(Replaced(FoldIds(line.text), _device, "<device>"));
        // A log entry of several lines becomes several entries, each cut to the compared length,
        // and an empty one disappears.
        for (std::string part; std::getline(text, part);) lines.push_back(part.substr(0, kCompared));
      }
      const std::vector<std::string> all = Server().RequestPaths();
      for (size_t i = before; i < all.size(); ++i) paths.push_back(FoldIds(all[i]));
    });
    // The handler has to be in place before the scene loads, or the end of the start-up could be
    // missed.
    scene.Load();
    ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));

    EXPECT_EQ(paths, kRequests);
    std::vector<std::string> expected;
    // Cut exactly as the logged lines were, so a long reply dump matches by its start.
    for (const std::string& line : kLines) expected.push_back(line.substr(0, kCompared));
    EXPECT_EQ(lines, expected);
  }

  std::string _device;
  eng::TempDataDir _dataDir;
};

TEST_F(StartUpOrderE2E, RequestsAndLogLinesComeInTheirOrder) {
  ExpectTheOrder(test::SceneBuilder().Network({.startUp = true, .realtime = true}).City());
}

// The client builds its world while the sign-in is on its way: the same requests and lines.
TEST_F(StartUpOrderE2E, RequestsAndLogLinesKeepTheirOrderWithTheWorldBuiltDuringTheSignIn) {
  // It uses the same expected lists, so building the world early may not move a single request or
  // line.
  ExpectTheOrder(test::SceneBuilder().Network({.startUp = true, .realtime = true}).City().WorldDuringSignIn());
}

}  // namespace
