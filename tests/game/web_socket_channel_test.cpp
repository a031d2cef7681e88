// The realtime channel through the real socket client against a socket.io 2.5.1 peer: what each channel's
// pushes raise, what malformed and unknown pushes log, and how often each channel is subscribed.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "game/regions_controller.h"
#include "game/streets_controller.h"
#include "tests/game/builds_fixture.h"
#include "tests/support/node_peer.h"

namespace {

using Strings = std::vector<std::string>;
using W = WebSocketController;
using namespace std::chrono_literals;

// The tests here share one signed-in client and one peer, and judge a push by two records:
// _journal, which collects a line for each event raised, and a LogCapture opened around the push.
class WebSocketChannelTest : public test::BuildsTest {
 protected:
  // The peer starts first because its port is part of _socketUrl, and the address has to be in
  // place before the base set-up runs.
  void SetUp() override {
    _peer = std::make_unique<test::NodePeer>("socket_peer.js");
    _socketUrl = "ws://127.0.0.1:" + std::to_string(_peer->Port()) + "/socket.io/?EIO=3&transport=websocket";
    BuildsTest::SetUp();
    // The region and street answers are static and outlive a test, so they are emptied and then
    // filled with just what the pushes refer to: region r1, and street s1 with a point at x 3, y
    // 1. A rentPrice for s1 at 3, 1 finds that point.
    RegionsController::RegionsResponse = {};
    RegionsController::RegionsResponse.data.regions.resize(1);
    RegionsController::RegionsResponse.data.regions[0]._id = "r1";
    StreetsController::StreetsResponse = {};
    StreetsController::StreetsResponse.data.streets.resize(1);
    StreetsController::StreetsResponse.data.streets[0]._id = "s1";
    StreetsController::StreetsResponse.data.streets[0].points.push_back({10, "pt", 3, 1});
    // Each handler turns an event into a line of text, so comparing the whole journal catches an
    // event raised twice as well as one that is missing. The "changed" and "removeOf" lines of
    // buildings come from the base fixture, not from here.
    Journal(RegionsController::OnRegionTimeChanged, [this](std::string id) { _journal.push_back("day " + id); });
    Journal(StreetsController::OnRentPointUpdate, [this](std::string id, int32_t x, int32_t y) {
      _journal.push_back("rent " + id + " " + std::to_string(x) + " " + std::to_string(y));
    });
    // The two arguments are ignored and the static profile is read instead, so the line shows what
    // was stored after the merge. A push with token "other" therefore still has to give "profile
    // New secret-token".
    Journal(LoginController::OnSomethingChanged, [this](LoginController::Response, LoginController::Response) {
      _journal.push_back("profile " + LoginController::LoginResponse.data.name + " " + LoginController::LoginResponse.data.token);
    });
    Journal(W::RaidOrderCreateEventResponse::OnGetSocket, [this](W::RaidOrderCreateEventResponse) { _journal.push_back("raid create"); });
    Journal(W::RaidOrderCancelEventResponse::OnGetSocket,
            [this](W::RaidOrderCancelEventResponse m) { _journal.push_back("raid cancel " + m.data.buildId.Text()); });
    Journal(W::RaidOrderApplyEventResponse::OnGetSocket,
            [this](W::RaidOrderApplyEventResponse m) { _journal.push_back("raid apply " + m.data.newOwner.Text()); });
    Journal(W::RacketApplyEventResponse::OnGetSocket, [this](W::RacketApplyEventResponse m) {
      _journal.push_back("racket " + m.data.status.Text() + " " + std::to_string(m.data.amount));
    });
    Journal(W::RacketListOpenEventResponse::OnGetSocket,
            [this](W::RacketListOpenEventResponse m) { _journal.push_back("racket list " + m.data.racketer.Text()); });
    Journal(W::RentOrderEventResponse::OnOrderCreate, [this](std::string s, int32_t x, int32_t y) {
      _journal.push_back("order " + s + " " + std::to_string(x) + " " + std::to_string(y));
    });
    Journal(W::RentOrderEventResponse::OnOrderApply, [this](std::string s, int32_t x, int32_t y) {
      _journal.push_back("order apply " + s + " " + std::to_string(x) + " " + std::to_string(y));
    });
    Journal(LoginController::OnRatingChanged, [this] { _journal.push_back("rating"); });
  }
  // The base tear-down runs while the peer is still there, and the peer is released last.
  void TearDown() override {
    RegionsController::RegionsResponse = {};
    StreetsController::StreetsResponse = {};
    BuildsTest::TearDown();
    _peer.reset();
  }

  // Frames (the socket dispatches in its Update) until done holds.
  static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds costs no frame, and
    // one that the last frame fulfilled still counts even when the limit has just passed.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      // Without the pause the loop would spin through frames while the bytes are still on their
      // way from the peer.
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // Raises the login event directly instead of sending a login request, and then needs frames
  // because the connection completes over several of them. A failed ASSERT leaves only this
  // helper; the calling test is marked as failed but goes on.
  void SignIn() {
    LoginController::OnLoginResponseGetted.Raise();
    ASSERT_TRUE(RunUntil([this] { return _socket->IsConnected(); }));
  }
  // The payload is spliced in as raw JSON, so a plain string must bring its own quotes. Reading
  // the "emitted" line keeps commands and replies in step, as an unread reply would be taken for
  // that of the next call. It confirms the peer's side only; the client still needs frames to
  // receive the push.
  void Emit(const std::string& channel, const std::string& payloadJson) {
    _peer->Send(R"({"cmd":"emit","event":")" + channel + R"(","payload":)" + payloadJson + "}");
    ASSERT_EQ(_peer->ReadLine(), "emitted");
  }
  // Emits, then a marker on the ads channel, and runs frames until the marker is handled: pushes arrive in
  // order, so everything the first raised is in the journal and the log by then.
  void Push(const std::string& channel, const std::string& payloadJson, eng::LogCapture& log) {
    // The counter gives each push a new marker, so the wait below can't be met by the marker of an
    // earlier push in the same log.
    const std::string marker = "end-" + std::to_string(++_markers);
    Emit(channel, payloadJson);
    // The ads channel suits the marker because its handler logs the frame and adds nothing to the
    // journal.
    Emit("u1_ads", "\"" + marker + "\"");
    ASSERT_TRUE(RunUntil([&] { return log.Contains(marker); })) << channel << " " << payloadJson;
  }

  std::unique_ptr<test::NodePeer> _peer;
  int _markers = 0;
};

struct PushCase {
  const char* name;
  const char* channel;
  const char* payload;
  Strings raised;      // the journal afterwards
  const char* logged;  // a log line it writes, or ""
  // Only looked at when logged is not empty; the line must then have been written at exactly this
  // level.
  eng::LogLevel level = eng::LogLevel::Info;
};

class WebSocketPushes : public WebSocketChannelTest, public ::testing::WithParamInterface<PushCase> {};

// The log capture opens after the subscriptions, so a line written during sign-in can't satisfy a
// case.
TEST_P(WebSocketPushes, ReachTheirMergeOrEventOnce) {
  const PushCase& c = GetParam();
  SignIn();
  // Building channels are not among those a sign-in subscribes. Without this call the b7 rows
  // would receive nothing, while u2 stays unsubscribed for the row that expects silence.
  _socket->ListenBuild("b7");
  eng::LogCapture log;
  Push(c.channel, c.payload, log);
  EXPECT_EQ(_journal, c.raised);
  // An empty text means that the row makes no claim about the log, not that the log must be empty.
  if (*c.logged) {
    EXPECT_TRUE(log.Contains(c.level, c.logged)) << c.logged;
  }
}

// Rows that expect an empty journal matter as much as the others. Region r9 is not in the cache,
// so its record raises no day event, and [1,2] is valid JSON but no object, so it is an error. An
// object where level should be a number costs only that field: the building is still merged and
// "changed b1" appears. newBuildOrder takes s4 from location and 2, 5 from position, giving "order
// s4 2 5" and no "changed b3". The last argument makes the row's name the test name, so names must
// be unique.
INSTANTIATE_TEST_SUITE_P(
    Frames, WebSocketPushes,
    ::testing::Values(
        PushCase{"Profile", "u1", R"({"_id":"u1","name":"New","token":"other"})", {"profile New secret-token"}, ""},
        PushCase{"Ads", "u1_ads", R"({"event":"adsViewDone"})", {}, R"(["u1_ads",{"event":"adsViewDone"}])"},
        PushCase{"NewBuild", "r1", R"({"event":"newBuild","data":{"buildData":{"_id":"b1","owner":"u2"}}})", {"changed b1"}, ""},
        PushCase{"NewBuildDone", "r1", R"({"event":"newBuildDone","data":{"buildData":{"_id":"b1"}}})", {"changed b1"}, ""},
        PushCase{"BuildDestroy", "r1", R"({"event":"buildDestroy","data":{"buildData":{"_id":"b1"}}})", {"changed b1"}, ""},
        PushCase{"BuildDestroyDone", "r1", R"({"event":"buildDestroyDone","data":{"buildId":"b1"}})", {"removeOf b1"}, ""},
        PushCase{"RentPrice", "r1", R"({"event":"rentPrice","data":{"streetId":"s1","x":3,"y":1,"rent":25}})",
                 {"rent s1 3 1"}, "renpPriceChangedSocket", eng::LogLevel::Debug},
        PushCase{"NewBuildOrder", "r1",
                 R"({"event":"newBuildOrder","data":{"buildData":{"_id":"b3","location":{"streetId":"s4"},"position":{"x":2,"y":5}}}})",
                 {"order s4 2 5"}, "renpPriceChangedSocket", eng::LogLevel::Debug},
        PushCase{"RegionDay", "r1",
                 R"({"users":{"limit":40,"count":3},"_id":"r1","createdAt":1700000000,"day":{"duration":600,"day":4,"time":120}})",
                 {"day r1"}, ""},
        PushCase{"DayEnd", "r1", R"({"event":"dayEnd","data":{"day":5}})", {}, "dayEnd", eng::LogLevel::Debug},
        PushCase{"PerkConnection", "r1", R"({"event":"buildPerkConnection","data":{"buildId":"b1"}})", {}, ""},
        PushCase{"PerkConnectionRemove", "r1", R"({"event":"buildPerkConnectionRemove","data":{"buildId":"b1"}})", {}, ""},
        PushCase{"NewUser", "r1", R"({"event":"newUser","data":{"userId":"u5"}})", {}, ""},
        PushCase{"RaidCreate", "u1_events", R"({"event":"raidOrderCreate","data":{"buildId":"b2"}})", {"raid create"}, "USER EVENT", eng::LogLevel::Debug},
        PushCase{"RaidCancel", "u1_events", R"({"event":"raidOrderCancel","data":{"buildId":"b2"}})", {"raid cancel b2"}, ""},
        PushCase{"RaidApply", "u1_events", R"({"event":"raidOrderApply","data":{"buildId":"b2","newOwner":"u9"}})",
                 {"raid apply u9"}, ""},
        PushCase{"RacketApply", "u1_events", R"({"event":"racketApply","data":{"status":"success","racketer":"u5","amount":70}})",
                 {"racket success 70"}, R"({"event":"racketApply","data":{"status":"success","racketer":"u5","amount":70}})"},
        PushCase{"RacketList", "u1_events", R"({"event":"racketList","data":{"status":"open","racketer":"u5","amount":0}})",
                 {"racket list u5"}, ""},
        PushCase{"RentOrder", "u1_events", R"({"event":"rentOrder","data":{"streetId":"S","x":2,"y":1}})", {"order S 2 1"},
                 "rentOrder socket"},
        PushCase{"RentOrderApply", "u1_events", R"({"event":"rentOrderApply","data":{"streetId":"S","x":3,"y":1}})",
                 {"order apply S 3 1"}, "rentOrderApply  socket"},
        PushCase{"BuildChannel", "b7", R"({"_id":"b7","owner":"u2","level":3})", {"changed b7"}, ""},
        PushCase{"UnknownUserEvent", "u1_events", R"({"event":"somethingNew"})", {}, "I dont know this event:",
                 eng::LogLevel::Error},
        PushCase{"UserEventNoObject", "u1_events", R"("nope")", {}, R"(USER EVENT Deserialize failed, target: "nope")",
                 eng::LogLevel::Error},
        PushCase{"RegionMessageNoObject", "r1", "[1,2]", {}, "Socket region message unreadable", eng::LogLevel::Error},
        PushCase{"NewBuildOddField", "r1", R"({"event":"newBuild","data":{"buildData":{"_id":"b1","level":{}}}})",
                 {"changed b1"}, "Socket newBuild kept a default: data.buildData.level", eng::LogLevel::Warning},
        PushCase{"RegionRecordWithoutKnownRegion", "r1", R"({"_id":"r9","day":{"duration":600,"day":1,"time":5}})", {}, ""},
        PushCase{"BuildWithoutId", "b7", R"({"owner":"u2"})", {}, "Socket building without a building id",
                 eng::LogLevel::Error},
        PushCase{"ChannelNobodyListensTo", "u2", R"({"_id":"u2","name":"Other"})", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One push on each of the four channels and a building channel; the journal names what they raised.
Strings OnePushEach(WebSocketChannelTest& t, std::function<void(const std::string&, const std::string&)> emit) {
  // The caller decides how a push is sent. The ads channel has no line here, since Push already
  // sends its marker there.
  emit("u1", R"({"_id":"u1","name":"Once"})");
  emit("r1", R"({"event":"rentPrice","data":{"streetId":"s1","x":3,"y":1,"rent":9}})");
  // There is no data object in this push; the create event is raised all the same.
  emit("u1_events", R"({"event":"raidOrderCreate"})");
  emit("b7", R"({"_id":"b7","owner":"u2"})");
  (void)t;
  // The lines stand in the order of the pushes above, so a new push needs its line at the same
  // place.
  return {"profile Once secret-token", "rent s1 3 1", "raid create", "changed b7"};
}

// A channel subscribed twice would run its handler twice for one push, so its line would appear
// twice in the journal.
TEST_F(WebSocketChannelTest, RepeatedSignInsSubscribeEachChannelOnce) {
  SignIn();
  LoginController::OnLoginResponseGetted.Raise();
  LoginController::OnLoginResponseGetted.Raise();
  // Storing the building is enough to subscribe its channel, which is why the explicit ListenBuild
  // below is reported as the second attempt.
  BuildsController::UpdateBuild(Record(R"({"_id":"b7","owner":"u2"})"));
  eng::LogCapture log;
  _socket->ListenBuild("b7");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Try to listen twice, build : b7"));
  // Drops what storing the building raised, so that only the four pushes are compared.
  _journal.clear();
  const Strings expected = OnePushEach(*this, [this, &log](const std::string& c, const std::string& p) { Push(c, p, log); });
  EXPECT_EQ(_journal, expected);
  // Four calls of Push send four markers. A doubled ads subscription would log eight frames.
  EXPECT_EQ(log.Count(R"(["u1_ads",)"), 4) << "the ads channel logs each marker once";
}

TEST_F(WebSocketChannelTest, FullDisconnectDropsPushesAndFullReconnectSubscribesEachChannelOnceAgain) {
  SignIn();
  _socket->ListenBuild("b7");
  _socket->SocketClient().FullDisconnect();
  EXPECT_FALSE(_socket->IsConnected());
  // Emit rather than Push, because with the client disconnected the marker could never arrive and
  // the wait would run into its limit.
  Emit("u1", R"({"_id":"u1","name":"Lost"})");
  // Gives a push that did get through the chance to be dispatched before the journal is found
  // empty.
  Frames(10);
  EXPECT_TRUE(_journal.empty()) << "a push while disconnected is lost";

  // The first round reconnects from the disconnected state, the second while the connection of the
  // first is still up. Neither may lose a subscription or double one.
  for (int round = 0; round < 2; ++round) {
    _socket->SocketClient().FullReconnect();
    ASSERT_TRUE(RunUntil([this] { return _socket->IsConnected(); }));
    // Each round is compared with the full list, so lines of the previous round have to go.
    // Building b7 is not listened to again, so its line proves that the reconnect restored that
    // channel too.
    _journal.clear();
    eng::LogCapture log;
    const Strings expected = OnePushEach(*this, [this, &log](const std::string& c, const std::string& p) { Push(c, p, log); });
    EXPECT_EQ(_journal, expected) << "round " << round;
  }
}

// The rating channel and the debug listeners are not part of the sign-in, so both are switched on
// by hand before the log is captured.
TEST_F(WebSocketChannelTest, TopChangesRaiseTheRatingEventAndTheDebugListenersLogTheChannels) {
  SignIn();
  _socket->ListenTopChanges();
  _socket->ListenDebug();
  eng::LogCapture log;
  Push("u1_topChanges", R"({"oldPlace":7,"newPlace":3})", log);
  // A field of the wrong type is only a warning and the event is still raised. The array pushed
  // next can't be read as an object, so it logs an error and raises nothing: three pushes, two
  // "rating" lines.
  Push("u1_topChanges", R"({"oldPlace":"far"})", log);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Socket rating change kept a default: oldPlace"));
  Push("u1_topChanges", "[3]", log);
  EXPECT_EQ(_journal, (Strings{"rating", "rating"})) << "a field of the wrong type keeps its default";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Socket rating change unreadable"));
  // The region handler raises nothing for dayEnd, so this line shows the debug listener at work
  // beside it, with the whole frame as received.
  Push("r1", R"({"event":"dayEnd"})", log);
  EXPECT_TRUE(log.Contains(R"(Socket r1: ["r1",{"event":"dayEnd"}])"));
  EXPECT_TRUE(log.Contains(R"(Socket u1_ads: ["u1_ads",)"));
}

}  // namespace
