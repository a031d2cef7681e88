/*
 * Checks the building actions of BuildController against a scripted server: what each call sends,
 * which events and callbacks follow, and what happens when calls overlap. A test scripts the
 * answers for a path, makes the call and runs frames until the replies are in. The fixture signs
 * in a player and writes the controller's events to a journal, which is compared as a whole so
 * that order and repeats count. Most actions are covered by a table of cases; the tests after it
 * deal with overlapping calls, the naming of suppliers and the queue of offers requests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json_read.h"
#include "game/build_controller.h"
#include "game/builds_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

// A signed-in player "u1" of region "r1"; every event of the building actions is written to a journal.
class BuildActionsTest : public test::AccountTest {
 protected:
  // The base fixture is set up first, then the login data that the calls read their token and
  // player id from. GameStarted clears the known buildings, so each test begins without any.
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.regionId = "r1";
    BuildsController::GameStarted();
    Journal(BuildController::OnBuildCreateResponseGetted, "created");
    Journal(BuildController::OnBuildDestroyResponseGetted, "destroyed");
    Journal(BuildController::OnPerkConnectionsResponseGetted, "offers");
    Journal(BuildController::OnPerkConnectionResponseGetted, "connection");
    Journal(BuildController::OnPerkMineConnectionResponseGetted, "mine");
    Journal(BuildController::OnPerkRegionConnectionResponseGetted, "region");
    Journal(BuildController::OnPerkBuy, "bought");
    Journal(BuildController::OnPerkSell, "sold");
  }
  void TearDown() override {
    // The handlers write into this fixture's journal, while the events are static and outlive it.
    // A handler left behind would write into a destroyed object during the next test.
    for (auto& remove : _unsubscribe) remove();
    BuildsController::GameStarted();
    AccountTest::TearDown();
  }

  // Subscribes to an event of any signature and writes a line with the name followed by each
  // argument. A purchase event carrying 3 gives "bought 3"; an event without arguments gives just
  // its name.
  template <class... Args>
  void Journal(eng::Event<Args...>& event, std::string name) {
    auto id = event.Add([this, name](Args... args) {
      std::string line = name;
      ((line += " " + std::to_string(args)), ...);
      _journal.push_back(line);
    });
    // Keeps the event by reference together with the id of the handler, so TearDown can remove
    // each handler without knowing the event's type.
    _unsubscribe.push_back([&event, id] { event.Remove(id); });
  }

  // Offers of a need: the supplier building ids, in order.
  static BuildController::ConnectionsCallback Collect(std::vector<std::string>& into) {
    // Appends to the caller's vector through a reference, so the vector must live until the reply
    // is in. Several requests may share one vector, which then shows the order of their replies.
    return [&into](const BuildController::PerkConnectionsResponse& response) {
      for (const auto& offer : response.data.connections) into.push_back(offer.buildId.Text());
    };
  }

  // Only the id and the owner are filled in; they decide whether a supplier counts as the player's
  // own.
  static void StoreBuild(const std::string& id, const std::string& owner) {
    BuildsController::Build build;
    build._id = id;
    build.owner = owner;
    BuildsController::AllBuilds.Store(id, build);
  }

  std::vector<std::string> _journal;
  std::vector<std::function<void()>> _unsubscribe;
};

// One row of the action table: the call, the request it must send and what must follow from it.
struct ActionCase {
  const char* name;
  const char* path;
  // The row fixes the action's own arguments and leaves the success and failure callbacks to the
  // test.
  std::function<void(Callback, Callback)> call;
  // Compared as plain text, so the order of the keys and the spacing matter too.
  const char* body;
  std::vector<std::string> events;  // raised on success, in order
  const char* busyText;             // single-flight kinds only
  bool failsWithoutServer;          // onFailure also after a network error or an unreadable reply
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class BuildActionKinds : public BuildActionsTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(BuildActionKinds, AnAcceptedCallSendsItsRecordRaisesItsEventsAndSucceeds) {
  const ActionCase& c = GetParam();
  // The PerkConnection row names b2 as its supplier and expects the "mine" event, which needs b2
  // to be known as a building of u1.
  StoreBuild("b2", "u1");
  _server.Answer(c.path, ScriptedTransport::Ok());
  test::Counter success, failure;
  c.call(success.Fn(), failure.Fn());
  Frames(4);
  auto sent = _server.RequestsTo(c.path);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, c.body);
  EXPECT_EQ(_journal, c.events);
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 0);
}

// A refusal by the server calls onFailure for each kind and logs the server's text. Without a
// readable reply a dialog opens instead, and onFailure is called only where failsWithoutServer is
// set; in the table that is BuildActivation alone. In none of the three paths may an event be
// raised or success be called.
TEST_P(BuildActionKinds, EachFailurePathCallsOnFailureOnlyWhereTheKindSaysSo) {
  const ActionCase& c = GetParam();
  struct Path {
    const char* name;
    ScriptedTransport::Reply reply;
    bool fails;
    bool dialog;
  };
  const Path paths[] = {
      {"server error", ScriptedTransport::Error("Build b1 belongs to another user"), true, false},
      {"network error", ScriptedTransport::NoResponse(), c.failsWithoutServer, true},
      {"unreadable reply", ScriptedTransport::Body("<html>502</html>"), c.failsWithoutServer, true},
  };
  for (const Path& p : paths) {
    // Each path gets a transport of its own, so it holds just the one answer and nothing is left
    // over from the path before.
    ScriptedTransport server;
    server.Answer(c.path, p.reply);
    _journal.clear();
    test::Counter success, failure;
    eng::LogCapture log;
    c.call(success.Fn(), failure.Fn());
    Frames(4);
    EXPECT_EQ(failure.calls, p.fails ? 1 : 0) << p.name;
    EXPECT_EQ(success.calls, 0) << p.name;
    EXPECT_TRUE(_journal.empty()) << p.name;
    EXPECT_EQ(OpenDialogs() > 0, p.dialog) << p.name;
    if (!p.dialog) {
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: Build b1 belongs to another user")) << p.name;
    }
    // The next path counts open dialogs again. The two paths that expect a dialog follow each
    // other, so one left from the network error would let the unreadable reply pass without
    // opening its own.
    for (auto* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
    Frames(1);
  }
}

// Adds nothing to its base; as a separate suite it can be given the shorter list of guarded
// actions.
class SingleFlightActionKinds : public BuildActionKinds {};

TEST_P(SingleFlightActionKinds, ASecondCallWhileOneRunsLogsItsTextAndFailsAtOnce) {
  const ActionCase& c = GetParam();
  _server.Answer(c.path, ScriptedTransport::Ok("{}", 1000, 3));
  test::Counter first, second, secondFailure;
  c.call(first.Fn(), {});
  eng::LogCapture log;
  // No frame runs between the two calls, so the first is still under way here. The refusal must
  // come inside the call itself: the checks below are made before the next frame.
  c.call(second.Fn(), secondFailure.Fn());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.busyText));
  EXPECT_EQ(secondFailure.calls, 1);
  EXPECT_EQ(_server.RequestsTo(c.path).size(), 1u);
  Frames(5);
  // The refused call must not disturb the running one, which still ends in success.
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  // The refusal above has already put the busy text into the log; without clearing it, the check
  // below would find that old line.
  log.Clear();
  c.call({}, {});
  EXPECT_FALSE(log.Contains(c.busyText)) << "free again once the task ended";
}

// The immediate variants share a path with the ordinary ones; for a demolition only the momentum
// flag in the body differs. PerkSell and CancelPerking go to the seller's building b2, not to b1.
// The last row passes "../x?y" as an id: the dots become %2E, the slash %2F and the question mark
// %3F, so an id cannot add path segments or a query.
const std::vector<ActionCase> kActions = {
    ActionCase{"CreateBuild", "/build/create",
               [](Callback s, Callback f) { BuildController::CreateBuild("s1", "farm", {1, 3, 90}, s, f); },
               R"({"token":"secret-token","streetId":"s1","typeId":"farm","position":{"x":1,"y":3,"angle":90},"withStart":true})",
               {"created"}, "Build creating is already in process...", false},
    ActionCase{"DestroyBuild", "/build/b1/destroy",
               [](Callback s, Callback f) { BuildController::DestroyBuild("b1", s, f); },
               R"({"token":"secret-token","momentum":false})", {"destroyed"}, nullptr, false},
    ActionCase{"DestroyBuildMomentum", "/build/b1/destroy",
               [](Callback s, Callback f) { BuildController::DestroyBuildMomentum("b1", s, f); },
               R"({"token":"secret-token","momentum":true})", {"destroyed"}, nullptr, false},
    ActionCase{"CancelBuilding", "/build/b1/cancel",
               [](Callback s, Callback f) { BuildController::CancelBuilding("b1", s, f); },
               R"({"token":"secret-token"})", {}, "Cancel building is already in process...", false},
    ActionCase{"CancelBuildingMomentum", "/build/b1/cancel",
               [](Callback s, Callback f) { BuildController::CancelBuildingMomentum("b1", s, f); },
               R"({"token":"secret-token"})", {}, nullptr, false},
    ActionCase{"BuildActivation", "/build/b1/start",
               [](Callback s, Callback f) { BuildController::BuildActivation("b1", s, f); },
               R"({"token":"secret-token"})", {}, nullptr, true},
    ActionCase{"PerkConnection", "/build/b1/perkconnection",
               [](Callback s, Callback f) { BuildController::PerkConnection("b1", "n1", "p2", "b2", false, s, f); },
               R"({"token":"secret-token","perkId":"n1","sellerPerkId":"p2","sellerBuildId":"b2","remove":false})",
               {"connection", "mine"}, "Perk connection is already in process...", false},
    ActionCase{"PerkBuy", "/build/b1/perkbuy",
               [](Callback s, Callback f) { BuildController::PerkBuy("b1", "n1", "p2", "b2", 3, s, f); },
               R"({"token":"secret-token","perkId":"n1","sellerPerkId":"p2","sellerBuildId":"b2","count":3})",
               {"bought 3"}, "Perk buy is already in process...", false},
    ActionCase{"PerkSell", "/build/b2/perksell",
               [](Callback s, Callback f) { BuildController::PerkSell("b2", "p2", 4, s, f); },
               R"({"token":"secret-token","perkId":"p2","count":4})", {"sold 4"}, nullptr, false},
    ActionCase{"CancelPerking", "/build/b2/connectionremove",
               [](Callback s, Callback f) { BuildController::CancelPerking("p2", "b2", s, f); },
               R"({"token":"secret-token","perkId":"p2"})", {}, "Cancel perking is already in process...", false},
    ActionCase{"IdsAreOnePathSegment", "/build/%2E%2E%2Fx%3Fy/destroy",
               [](Callback s, Callback f) { BuildController::DestroyBuildMomentum("../x?y", s, f); },
               R"({"token":"secret-token","momentum":true})", {"destroyed"}, nullptr, false},
};

// Picks the rows that have a busy text, 5 of the 11. A new row with such a text joins the overlap
// test by itself.
std::vector<ActionCase> SingleFlightActions() {
  std::vector<ActionCase> guarded;
  for (const ActionCase& c : kActions)
    if (c.busyText) guarded.push_back(c);
  return guarded;
}

// The name becomes part of the test's name, so a new row needs a unique one made of letters,
// digits or underscores.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Kinds, BuildActionKinds, ::testing::ValuesIn(kActions), CaseName);
INSTANTIATE_TEST_SUITE_P(Kinds, SingleFlightActionKinds, ::testing::ValuesIn(SingleFlightActions()), CaseName);

// The analytics events are observed through the log. Both calls pass empty callbacks, so success
// without a listener is covered as well.
TEST_F(BuildActionsTest, PurchasesAndSalesSendTheirAnalyticsEvents) {
  _server.Answer("/build/b1/perkbuy", ScriptedTransport::Ok());
  _server.Answer("/build/b2/perksell", ScriptedTransport::Ok());
  eng::LogCapture log;
  BuildController::PerkBuy("b1", "n1", "p2", "b2", 1, {}, {});
  BuildController::PerkSell("b2", "p2", 1, {}, {});
  Frames(4);
  EXPECT_TRUE(log.Contains("Analytics event BuyPerkWithoutAlliance"));
  EXPECT_TRUE(log.Contains("Analytics event SellToTransportCenter"));
}

// Demolitions have no guard against overlapping: the second call is made before any frame has run,
// and both must be sent and raise their event.
TEST_F(BuildActionsTest, ADemolitionAndAnImmediateOneOfTheSameBuildingBothReachTheServer) {
  _server.Answer("/build/b1/destroy", ScriptedTransport::Ok("{}", 1000, 1));
  eng::LogCapture log;
  BuildController::DestroyBuild("b1", {}, {});
  BuildController::DestroyBuildMomentum("b1", {}, {});
  Frames(4);
  auto sent = _server.RequestsTo("/build/b1/destroy");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(_journal, (std::vector<std::string>{"destroyed", "destroyed"}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "https://game.test/build/b1/destroy"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, R"({"status":"ok")"));
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, eng::LogLevel::Warning) << "an accepted demolition: " << line.text;
  // The token travels in the request body, so this check makes sure that logging the request does
  // not write it out.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

TEST_F(BuildActionsTest, AnImmediateCancellationTakesNoPartInTheGuardedOne) {
  // This answer never comes, which keeps the guarded cancellation running to the end of the test.
  _server.Answer("/build/b1/cancel", ScriptedTransport::Never());
  _server.Answer("/build/b2/cancel", ScriptedTransport::Body(R"({"status":"ok","timestamp":5})"));
  test::Counter guarded, immediate, busy;
  eng::LogCapture log;
  BuildController::CancelBuilding("b1", guarded.Fn(), {});
  BuildController::CancelBuildingMomentum("b2", immediate.Fn(), {});
  Frames(3);
  EXPECT_EQ(immediate.calls, 1);
  EXPECT_TRUE(log.Contains(R"(After cancel: {"status":"ok","timestamp":5})"));
  // The guard covers the action and not the building: b3 is refused because b1 is still being
  // cancelled. No answer is scripted for b3, since the refusal comes before anything is sent.
  BuildController::CancelBuilding("b3", {}, busy.Fn());
  EXPECT_EQ(busy.calls, 1) << "the guarded cancellation still runs";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Cancel building is already in process..."));
  EXPECT_EQ(guarded.calls, 0);
}

struct LinkCase {
  const char* name;
  const char* supplierOwner;  // nullptr: the supplier building is not known here
  bool remove;
  std::vector<std::string> events;
};

// The general "connection" event comes first, then "mine" if the supplier is known to belong to
// the player, otherwise "region". A supplier that is not known here is treated like another
// player's.
TEST_F(BuildActionsTest, ALinkOrUnlinkNamesTheSupplierAsThePlayersOwnOrAnothers) {
  const LinkCase cases[] = {
      {"link to an own supplier", "u1", false, {"connection", "mine"}},
      {"unlink from an own supplier", "u1", true, {"connection", "mine"}},
      {"link to another player's supplier", "bob", false, {"connection", "region"}},
      {"unlink from another player's supplier", "bob", true, {"connection", "region"}},
      {"a supplier not in the region's maps", nullptr, false, {"connection", "region"}},
  };
  _server.Answer("/build/b1/perkconnection", ScriptedTransport::Ok());
  for (const LinkCase& c : cases) {
    // Forgets the b2 of the previous row. The last row depends on this, as it needs a supplier
    // that is not known.
    BuildsController::GameStarted();
    if (c.supplierOwner) StoreBuild("b2", c.supplierOwner);
    _journal.clear();
    test::Counter success;
    // Success is written to the same journal as the events, so the comparison also proves that it
    // comes after them: connection, mine, success for the first row.
    BuildController::PerkConnection("b1", "n1", "p2", "b2", c.remove, [&] {
      success.calls++;
      _journal.push_back("success");
    }, {});
    Frames(3);
    std::vector<std::string> expected = c.events;
    expected.push_back("success");
    EXPECT_EQ(_journal, expected) << c.name;
  }
  const auto sent = _server.RequestsTo("/build/b1/perkconnection");
  ASSERT_EQ(sent.size(), 5u);
  // The second request belongs to the second row, the first one that unlinks.
  EXPECT_NE(sent[1].body.find(R"("remove":true)"), std::string::npos);
}

// A newer request replaces the one still running: the offers of A never reach the callback, only
// one event is raised, and the replaced request does not count as a failure.
TEST_F(BuildActionsTest, TheLatestOffersRequestOfTheScreensWins) {
  _server.Answer("/build/connections", ScriptedTransport::Ok(R"({"connections":[{"buildId":"A"}],"total":1})", 1000, 3));
  _server.Answer("/build/connections", ScriptedTransport::Ok(R"({"connections":[{"buildId":"B"}],"total":1})", 1000, 3));
  std::vector<std::string> offers;
  test::Counter failure;
  // The last argument picks the mode: false is a screen's request, which the next one of its kind
  // replaces; true puts the request into the queue.
  BuildController::PerkConnectios("need_a", "r1", Collect(offers), failure.Fn(), false);
  Frames(1);
  BuildController::PerkConnectios("need_b", "r1", Collect(offers), failure.Fn(), false);
  Frames(6);
  EXPECT_EQ(offers, std::vector<std::string>{"B"});
  EXPECT_EQ(_journal, std::vector<std::string>{"offers"});
  EXPECT_EQ(failure.calls, 0);
  EXPECT_EQ(_server.InFlight(), 0) << "the stopped request went with its task";
}

// A queued request runs beside a screen's request and ends first. Its end must not make the
// controller lose track of the screen's request: otherwise need_b could not stop need_a, and
// "screen A" would turn up among the offers.
TEST_F(BuildActionsTest, AQueuedOffersRequestThatEndsLeavesTheScreensRequestReplaceable) {
  _server.Answer("/build/connections", ScriptedTransport::Ok(R"({"connections":[{"buildId":"screen A"}]})", 1000, 6));
  _server.Answer("/build/connections", ScriptedTransport::Ok(R"({"connections":[{"buildId":"tutorial"}]})", 1000, 1));
  _server.Answer("/build/connections", ScriptedTransport::Ok(R"({"connections":[{"buildId":"screen B"}]})", 1000, 1));
  std::vector<std::string> offers;
  BuildController::PerkConnectios("need_a", "r1", Collect(offers), {}, false);
  BuildController::PerkConnectios("need_t", "r1", Collect(offers), {}, true);
  Frames(3);
  ASSERT_EQ(offers, std::vector<std::string>{"tutorial"});
  BuildController::PerkConnectios("need_b", "r1", Collect(offers), {}, false);
  // Enough frames for the slow reply of the first screen request to arrive if it had not been
  // stopped.
  Frames(8);
  EXPECT_EQ(offers, (std::vector<std::string>{"tutorial", "screen B"}));
}

TEST_F(BuildActionsTest, QueuedOffersRunOneAtATimeInCallOrder) {
  for (const char* supplier : {"first", "second", "third"})
    _server.Answer("/build/connections",
                   ScriptedTransport::Ok(std::string(R"({"connections":[{"buildId":")") + supplier + R"("}]})", 1000, 2));
  std::vector<std::string> offers;
  int mostInFlight = 0;
  for (const char* need : {"n1", "n2", "n3"}) BuildController::PerkConnectios(need, "r1", Collect(offers), {}, true);
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u) << "the first goes out inside its call";
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    // Sampled after each frame. The expected peak of exactly 1 shows both that requests were seen
    // under way and that no two overlapped.
    mostInFlight = std::max(mostInFlight, _server.InFlight());
  }
  EXPECT_EQ(mostInFlight, 1);
  EXPECT_EQ(offers, (std::vector<std::string>{"first", "second", "third"}));
  // The offers show only the order of the answers, so the needs are read from the sent bodies to
  // prove that the requests went out in call order too.
  std::vector<std::string> needs;
  for (const auto& sent : _server.RequestsTo("/build/connections"))
    needs.push_back(eng::json::Parse(sent.body).value_or(eng::json::Document())["perkId"].get<std::string>());
  EXPECT_EQ(needs, (std::vector<std::string>{"n1", "n2", "n3"}));
}

TEST_F(BuildActionsTest, TwentyOffersRequestsWaitBehindTheRunningOneAndTheNextIsRefused) {
  // The first request never ends, so nothing leaves the queue and its length depends on the calls
  // alone.
  _server.Answer("/build/connections", ScriptedTransport::Never());
  test::Counter refused;
  eng::LogCapture log;
  // The 1st goes out at once; the 2nd to the 21st wait.
  for (int i = 0; i < 21; ++i) BuildController::PerkConnectios("n", "r1", {}, refused.Fn(), true);
  EXPECT_FALSE(log.Contains("requestQueue is oversized"));
  EXPECT_EQ(refused.calls, 0);
  // The 22nd call: one request is running and 20 are waiting, so this one finds the queue full. It
  // is refused inside the call, before any frame runs.
  BuildController::PerkConnectios("n", "r1", {}, refused.Fn(), true);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "requestQueue is oversized"));
  EXPECT_EQ(refused.calls, 1);
  Frames(3);
  // The waiting requests stay unsent as long as the first has not ended.
  EXPECT_EQ(_server.RequestsTo("/build/connections").size(), 1u);
}

TEST_F(BuildActionsTest, ASceneReloadStartsTheOffersQueueAfresh) {
  _server.Answer("/build/connections", ScriptedTransport::Never());
  // The first request goes out and never ends; the other two wait behind it. If the reload kept
  // this state, the new request would wait for ever.
  for (int i = 0; i < 3; ++i) BuildController::PerkConnectios("old", "r1", {}, {}, true);
  eng::Engine::ReloadScene();
  Frames(2);
  // Scripted only now, after the first request has taken the answer that never comes.
  _server.Answer("/build/connections", ScriptedTransport::Ok(R"({"connections":[{"buildId":"new"}]})"));
  std::vector<std::string> offers;
  BuildController::PerkConnectios("new", "r1", Collect(offers), {}, true);
  Frames(3);
  EXPECT_EQ(offers, std::vector<std::string>{"new"});
  auto sent = _server.RequestsTo("/build/connections");
  // One request from before the reload and the new one; the two that were waiting must not be sent
  // later.
  ASSERT_EQ(sent.size(), 2u) << "the requests left waiting in the old scene are gone";
  EXPECT_NE(sent[1].body.find(R"("perkId":"new")"), std::string::npos);
}

}  // namespace
