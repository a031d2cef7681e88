// The realtime channel's handlers, fed raw event frames as the socket client hands them over.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "game/regions_controller.h"
#include "game/streets_controller.h"
#include "tests/game/builds_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using test::ScriptedTransport;
using Point = std::tuple<std::string, int32_t, int32_t>;

// Puts the payload in unchecked and unescaped, which lets the malformed cases through: "u1" and
// {oops become ["u1",{oops].
std::string Frame(const std::string& channel, const std::string& payload) {
  return "[\"" + channel + "\"," + payload + "]";
}

// The handlers are called directly with no peer behind them, so they have done their work when the
// call returns and most tests need no frames. State still lives in static members of the
// controllers, hence the clearing before and after each test.
class WebSocketControllerTest : public test::BuildsTest {
 protected:
  void SetUp() override {
    BuildsTest::SetUp();
    RegionsController::RegionsResponse = {};
    StreetsController::StreetsResponse = {};
  }
  void TearDown() override {
    RegionsController::RegionsResponse = {};
    StreetsController::StreetsResponse = {};
    BuildsTest::TearDown();
  }
  // The channel is given twice, as the argument and inside the frame, and the two must agree:
  // CutPayload refuses a frame that names another channel.
  void Region(const std::string& payload) { _socket->RegionHandler("r1", Frame("r1", payload)); }
  void UserEvent(const std::string& payload) { _socket->UserEventsHandler("u1_events", Frame("u1_events", payload)); }
};

TEST_F(WebSocketControllerTest, ThePayloadIsCutAfterTheChannelName) {
  std::string payload;
  // The result is the text between the comma after the name and the closing bracket, written to
  // the last argument; the return value tells whether the frame had that form.
  ASSERT_TRUE(WebSocketController::CutPayload(R"(["u1",{"a":1}])", "u1", payload));
  EXPECT_EQ(payload, R"({"a":1})");
  // In turn: nothing at all, a lone bracket, a name without payload, another channel's name, a
  // missing closing bracket and a missing start.
  for (const char* bad : {"", "[", R"(["u1"])", R"(["u2",{}])", R"(["u1",{})", R"(u1",{}])"}) {
    // A new capture for each frame, otherwise the error of the first one would satisfy the rest.
    eng::LogCapture log;
    EXPECT_FALSE(WebSocketController::CutPayload(bad, "u1", payload)) << bad;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Socket frame of u1 unreadable")) << bad;
  }
}

// The push carries a token that must be refused and leaves out login and socials, which must not
// be emptied by the merge. Name and balance are taken over.
TEST_F(WebSocketControllerTest, TheUserChannelMergesTheProfileKeepingTheTokenLoginAndSocials) {
  LoginController::LoginResponse.data.login = "device-71990";
  LoginController::LoginResponse.data.socials = {{"FaceBook", "fb-42", 5}};
  _socket->UserHandler("u1", Frame("u1", R"({"_id":"u1","name":"New","token":"other","balance":5000000000})"));
  EXPECT_EQ(LoginController::LoginResponse.data.name, "New");
  // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so the balance must be read
  // and kept in 64 bits.
  EXPECT_EQ(LoginController::LoginResponse.data.balance, 5'000'000'000);
  EXPECT_EQ(LoginController::LoginResponse.data.token, "secret-token");
  EXPECT_EQ(LoginController::LoginResponse.data.login, "device-71990");
  // An ASSERT, because the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(LoginController::LoginResponse.data.socials.size(), 1u);
  EXPECT_EQ(LoginController::LoginResponse.data.socials[0].login, "fb-42");
}

TEST_F(WebSocketControllerTest, RegionBuildingEventsMergeTheRecord) {
  for (const char* event : {"newBuild", "newBuildDone", "buildDestroy"}) {
    // All three events expect the same single line, so what the previous one left must be cleared
    // first.
    _journal.clear();
    Region(std::string(R"({"event":")") + event + R"(","data":{"buildData":{"_id":"b1","owner":"u2"}}})");
    EXPECT_EQ(_journal, (Strings{"changed b1"})) << event;
  }
  // The last event was buildDestroy, and the building is still in the map: it is merged like the
  // others, and only buildDestroyDone removes it.
  EXPECT_TRUE(BuildsController::AllBuilds.Contains("b1"));
}

TEST_F(WebSocketControllerTest, BuildDestroyDoneEmptiesThePointAndTheMaps) {
  // Owner u1 is the signed-in user, which puts the building into OnlyMyBuilds as well, so the
  // removal from both maps is tested.
  BuildsController::UpdateBuild(Record(R"({"_id":"b1","owner":"u1"})"));
  // Removes the line raised by storing the building; what remains comes from the push alone.
  _journal.clear();
  Region(R"({"event":"buildDestroyDone","data":{"buildId":"b1"}})");
  EXPECT_EQ(_journal, (Strings{"removeOf b1"}));
  EXPECT_FALSE(BuildsController::AllBuilds.Contains("b1"));
  EXPECT_FALSE(BuildsController::OnlyMyBuilds.Contains("b1"));
}

// The payload here is the building record itself, with no event name or data object around it as
// on the region channel.
TEST_F(WebSocketControllerTest, TheBuildChannelMergesTheWholeRecord) {
  _socket->BuildHandler("b7", Frame("b7", R"({"_id":"b7","owner":"u2","level":3})"));
  ASSERT_TRUE(BuildsController::AllBuilds.Contains("b7"));
  EXPECT_EQ(BuildsController::AllBuilds.Find("b7")->level, 3);
}

TEST_F(WebSocketControllerTest, ARentPriceIsWrittenIntoTheCachedStreet) {
  StreetsController::StreetsResponse.data.streets.resize(1);
  auto& street = StreetsController::StreetsResponse.data.streets[0];
  street._id = "s1";
  // The handler finds the point by street id and coordinates, so 3 and 1 must match the x and y of
  // the push.
  street.points.push_back({10, "pt", 3, 1});
  std::vector<Point> updates;
  Journal(StreetsController::OnRentPointUpdate,
          [&](std::string id, int32_t x, int32_t y) { updates.emplace_back(id, x, y); });
  Region(R"({"event":"rentPrice","data":{"streetId":"s1","x":3,"y":1,"rent":25}})");
  // Read through the static list again, so the check is on what the cache holds after the push.
  EXPECT_EQ(StreetsController::StreetsResponse.data.streets[0].points[0].rent, 25);
  // Comparing the whole list also proves that the update was announced once.
  EXPECT_EQ(updates, (std::vector<Point>{{"s1", 3, 1}}));
}

// The announced id is that of the street in location, s4, not the building's b3, and the
// coordinates come from position.
TEST_F(WebSocketControllerTest, ANewBuildOrderAnnouncesTheRentPointOfTheBuilding) {
  std::vector<Point> orders;
  Journal(WebSocketController::RentOrderEventResponse::OnOrderCreate,
          [&](std::string id, int32_t x, int32_t y) { orders.emplace_back(id, x, y); });
  Region(R"({"event":"newBuildOrder","data":{"buildData":{"_id":"b3","location":{"streetId":"s4"},"position":{"x":2,"y":5}}}})");
  EXPECT_EQ(orders, (std::vector<Point>{{"s4", 2, 5}}));
  EXPECT_FALSE(BuildsController::AllBuilds.Contains("b3")) << "an order is no building yet";
}

TEST_F(WebSocketControllerTest, AnyOtherRegionMessageUpdatesTheRegionsDayValues) {
  // The region must already be in the list with the id of the push; the handler updates a known
  // region and does not add one.
  RegionsController::RegionsResponse.data.regions.resize(1);
  RegionsController::RegionsResponse.data.regions[0]._id = "r1";
  // There is no event key in this message, which is what makes the handler treat it as a region
  // record.
  Region(R"({"_id":"r1","users":{"limit":40,"count":3},"day":{"duration":600,"day":4,"time":120}})");
  EXPECT_EQ(RegionsController::RegionsResponse.data.regions[0].day.time, 120);
  EXPECT_EQ(RegionsController::RegionsResponse.data.regions[0].day.duration, 600);
}

// The push says only that somebody arrived. The street is taken from the server's answer to the
// request that follows, not from the push.
TEST_F(WebSocketControllerTest, ANewUserInTheRegionReloadsTheStreetList) {
  _server.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[{"_id":"s5","position":{"x":5,"y":1},"owner":"u5"}],"total":1})"));
  int stored = 0;
  // Added straight to the static event and capturing a local by reference, so it has to be removed
  // before the test ends; a later raise would write to a variable that is gone.
  StreetsController::OnStreetsResponseGetted.Add([&] { ++stored; });
  Region(R"({"event":"newUser","data":{"userId":"u5","street":{"_id":"s5"}}})");
  // The request and its answer need frames, unlike the handler call itself.
  Frames(5);
  EXPECT_EQ(_server.RequestsTo("/street/list").size(), 1u);
  EXPECT_EQ(stored, 1);
  ASSERT_EQ(StreetsController::StreetsResponse.data.streets.size(), 1u);
  // The pushed street had an _id and no owner, so "u5" can only have come from the scripted
  // answer.
  EXPECT_EQ(StreetsController::StreetsResponse.data.streets[0].owner.Text(), "u5");
  StreetsController::OnStreetsResponseGetted.RemoveAll();
}

TEST_F(WebSocketControllerTest, IgnoredRegionEventsChangeNothing) {
  for (const char* event : {"buildPerkConnection", "buildPerkConnectionRemove", "dayEnd"}) {
    eng::LogCapture log;
    // The payload carries a complete building id on purpose: a handler that merged it by mistake
    // would leave b1 in AllBuilds.
    Region(std::string(R"({"event":")") + event + R"(","data":{"buildData":{"_id":"b1"}}})");
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << event;
  }
  EXPECT_TRUE(BuildsController::AllBuilds.Empty());
  EXPECT_TRUE(_journal.empty());
}

TEST_F(WebSocketControllerTest, UserEventsRaiseTheirRecordsEvents) {
  // One list for all handlers, so the final comparison checks the order and the number of events
  // as well as their content.
  std::vector<std::string> seen;
  using W = WebSocketController;
  Journal(W::RaidOrderCreateEventResponse::OnGetSocket, [&](W::RaidOrderCreateEventResponse) { seen.push_back("create"); });
  Journal(W::RaidOrderCancelEventResponse::OnGetSocket,
          [&](W::RaidOrderCancelEventResponse m) { seen.push_back("cancel " + m.data.buildId.Text()); });
  Journal(W::RaidOrderApplyEventResponse::OnGetSocket,
          [&](W::RaidOrderApplyEventResponse m) { seen.push_back("apply " + m.data.newOwner.Text()); });
  Journal(W::RacketApplyEventResponse::OnGetSocket,
          [&](W::RacketApplyEventResponse m) { seen.push_back("racket " + std::to_string(m.data.amount)); });
  Journal(W::RacketListOpenEventResponse::OnGetSocket,
          [&](W::RacketListOpenEventResponse m) { seen.push_back("list " + m.data.racketer.Text()); });
  Journal(W::RentOrderEventResponse::OnOrderCreate, [&](std::string s, int32_t x, int32_t y) {
    seen.push_back("order " + s + " " + std::to_string(x) + " " + std::to_string(y));
  });
  Journal(W::RentOrderEventResponse::OnOrderApply, [&](std::string s, int32_t x, int32_t y) {
    seen.push_back("orderApply " + s + " " + std::to_string(x) + " " + std::to_string(y));
  });
  // The create event needs no data object; the others hand over fields of theirs.
  UserEvent(R"({"event":"raidOrderCreate"})");
  UserEvent(R"({"event":"raidOrderCancel","data":{"buildId":"b2"}})");
  UserEvent(R"({"event":"raidOrderApply","data":{"buildId":"b2","newOwner":"u9"}})");
  UserEvent(R"({"event":"racketApply","data":{"status":"ok","racketer":"u5","amount":70}})");
  UserEvent(R"({"event":"racketList","data":{"status":"ok","racketer":"u5","amount":0}})");
  UserEvent(R"({"event":"rentOrder","data":{"streetId":"S","x":2,"y":1}})");
  // Opened just before the last push, so the log check concerns that push alone.
  eng::LogCapture log;
  UserEvent(R"({"event":"rentOrderApply","data":{"streetId":"S","x":3,"y":1}})");
  // The two spaces are part of the logged text and must match exactly.
  EXPECT_TRUE(log.Contains("rentOrderApply  socket"));
  EXPECT_EQ(seen, (Strings{"create", "cancel b2", "apply u9", "racket 70", "list u5", "order S 2 1",
                           "orderApply S 3 1"}));
}

// The first line announces the unknown event and the second gives the payload, so the log shows
// what was received.
TEST_F(WebSocketControllerTest, AnUnknownUserEventLogsItsTwoErrorLines) {
  eng::LogCapture log;
  UserEvent(R"({"event":"somethingNew"})");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "I dont know this event:"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, R"({"event":"somethingNew"})"));
}

struct MalformedCase {
  const char* name;
  const char* channel;  // "user", "region", "events" or "build"
  const char* payload;
  const char* logged;
};

class WebSocketMalformed : public WebSocketControllerTest, public ::testing::WithParamInterface<MalformedCase> {};

// The name is set beforehand, so a profile that was partly merged before being refused would show
// as a changed name.
TEST_P(WebSocketMalformed, IsLoggedAndDroppedWithoutChangingState) {
  const MalformedCase& c = GetParam();
  LoginController::LoginResponse.data.name = "Kept";
  eng::LogCapture log;
  const std::string channel = c.channel;
  // The channel text picks the handler, and one that matches none of the four would call nothing
  // and fail at the log check.
  if (channel == "user") _socket->UserHandler("u1", Frame("u1", c.payload));
  if (channel == "region") Region(c.payload);
  if (channel == "events") UserEvent(c.payload);
  if (channel == "build") _socket->BuildHandler("b1", Frame("b1", c.payload));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logged)) << c.payload;
  EXPECT_TRUE(BuildsController::AllBuilds.Empty());
  EXPECT_TRUE(_journal.empty());
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Kept");
}

// Both user rows without an id end in the same message: {"name":"Other","level":1} has proper
// profile keys, yet the missing _id alone gets it dropped. The "nope" row expects the bare payload
// in the log, which shows that the frame around it was cut off first.
INSTANTIATE_TEST_SUITE_P(
    Payloads, WebSocketMalformed,
    ::testing::Values(
        MalformedCase{"UserNotJson", "user", "{oops", "Socket profile unreadable"},
        MalformedCase{"UserWithoutProfileKeys", "user", R"({"status":"ok"})", "Socket profile without a user id dropped"},
        MalformedCase{"UserWithoutId", "user", R"({"name":"Other","level":1})", "Socket profile without a user id dropped"},
        MalformedCase{"RegionNotJson", "region", "[1,2", "Socket region message unreadable"},
        MalformedCase{"RegionNotAnObject", "region", "[1,2]", "Socket region message unreadable"},
        MalformedCase{"NewBuildWithoutId", "region", R"({"event":"newBuild","data":{"buildData":{"owner":"u2"}}})",
                      "Socket newBuild without a building id"},
        MalformedCase{"DestroyWithoutId", "region", R"({"event":"buildDestroyDone","data":{}})",
                      "Socket buildDestroyDone without a building id"},
        MalformedCase{"EventsNotJson", "events", "nope", "USER EVENT Deserialize failed, target: nope"},
        MalformedCase{"BuildNotJson", "build", "]]", "Socket building unreadable"},
        MalformedCase{"BuildWithoutId", "build", R"({"owner":"u2"})", "Socket building without a building id"}),
    [](const auto& info) { return std::string(info.param.name); });

// Malformed means two things to the handlers: unreadable JSON drops the whole message, while one
// field of the wrong type costs that field and a warning with its path.
TEST_F(WebSocketControllerTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheRestIsRead) {
  struct Case {
    const char* label;
    std::function<void()> push;
    const char* logged;  // the warning naming the field's path
    std::function<bool()> read;
  };
  std::vector<Point> orders;
  Journal(WebSocketController::RentOrderEventResponse::OnOrderCreate,
          [&](std::string street, int32_t x, int32_t y) { orders.emplace_back(street, x, y); });
  // For the rent order, x is the list [1] and y is 4, so the event must arrive as s1, 0, 4. The
  // last case has no usable event name, so nothing can be read back and only the warning counts.
  const std::vector<Case> cases{
      {"a building record", [this] { Region(R"({"event":"newBuild","data":{"buildData":{"_id":"b1","owner":"u2","level":{}}}})"); },
       "Socket newBuild kept a default: data.buildData.level",
       [] {
         // The pointer is tested first because Find gives null when the building was dropped, and
         // the case should then fail rather than crash.
         const auto* build = BuildsController::AllBuilds.Find("b1");
         return build && build->owner.Text() == "u2" && build->level == 0;
       }},
      {"a profile", [this] { _socket->UserHandler("u1", Frame("u1", R"({"_id":"u1","name":{"x":1},"level":7})")); },
       "Socket profile kept a default: name", [] { return LoginController::LoginResponse.data.level == 7; }},
      {"a rent order", [this] { UserEvent(R"({"event":"rentOrder","data":{"streetId":"s1","x":[1],"y":4}})"); },
       "Socket rentOrder kept a default: data.x", [&orders] { return orders == std::vector<Point>{{"s1", 0, 4}}; }},
      {"the event name of a user event", [this] { UserEvent(R"({"event":{"a":1},"data":{}})"); },
       "Socket user event kept a default: event", [] { return true; }},
  };
  // The cases run in one fixture and state adds up, so each reads back only what its own push
  // wrote.
  for (const Case& c : cases) {
    eng::LogCapture log;
    c.push();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.logged)) << c.label;
    EXPECT_TRUE(c.read()) << c.label;
  }
}

// With no peer there is no connection, yet the subscriptions are made and logged at once; they do
// not wait for the socket to connect.
TEST_F(WebSocketControllerTest, EverySignInSubscribesTheFourChannels) {
  eng::LogCapture log;
  LoginController::OnLoginResponseGetted.Raise();
  EXPECT_TRUE(log.Contains("r1 ListenRegion"));
  EXPECT_TRUE(log.Contains("u1_events"));
  EXPECT_FALSE(_socket->IsConnected());
}

}  // namespace
