/*
 * Checks two calls on a building, claiming the reward for a level and setting the price of a perk:
 * what each sends, how each kind of reply ends, and that price changes do not wait for one
 * another. A scripted transport plays the server, frames let its replies arrive, and the tests
 * then read the requests, counters, log and dialogs. The analytics event for a level depends on
 * shared state, as it is worked out from the cached building when the reply comes. That cache and
 * the event record are static, so the fixture prepares them before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/services/analytics_services.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/build_level_up_controller.h"
#include "game/builds_controller.h"
#include "game/custom_perk_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

class LevelRewardAndPriceTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    BuildsController::GameStarted();
    AnalyticsServices::Clear();
  }
  void TearDown() override {
    BuildsController::GameStarted();
    AnalyticsServices::Clear();
    AccountTest::TearDown();
  }
  // Storing under an id that is already there replaces the record, which is how a test imitates a
  // newer building pushed by the server. The owner matches the player id set in SetUp.
  static void StoreBuild(const std::string& id, int level) {
    BuildsController::Build build;
    build._id = id;
    build.owner = "u1";
    build.level = level;
    BuildsController::AllBuilds.Store(id, build);
  }
  // The "ReachedLevel" of every "BuildLevelUp" event sent, in order.
  static std::vector<std::string> ReachedLevels() {
    std::vector<std::string> levels;
    for (const PrimaryEvent& event : AnalyticsServices::Primary()) {
      if (event.name != "BuildLevelUp") continue;
      // The level is sent as text, so the test expects "4" and not 4; std::get throws if the
      // parameter ever holds another type.
      for (const PrimaryParameter& p : event.parameters)
        if (p.name == "ReachedLevel") levels.push_back(std::get<std::string>(p.value));
    }
    return levels;
  }
};

struct CallCase {
  const char* name;
  const char* path;
  std::function<void(Callback, Callback)> call;
  const char* body;
};

// The last row gives an id of ../x, which has to stay one segment: the dots are escaped as well as
// the slash, because a bare .. would be read as a step up in the path.
const CallCase kCalls[] = {
    {"LevelUp", "/build/b1/claimreward",
     [](Callback s, Callback f) { BuildLevelUpController::LevelUp("b1", s, f); }, R"({"token":"secret-token"})"},
    {"CustomPrice", "/build/b1/perkprice",
     [](Callback s, Callback f) { CustomPerkController::CustomPrice("b1", "p1", 23, s, f); },
     R"({"token":"secret-token","perkId":"p1","price":23})"},
    {"IdIsOnePathSegment", "/build/%2E%2E%2Fx/perkprice",
     [](Callback s, Callback f) { CustomPerkController::CustomPrice("../x", "p1", 5, s, f); },
     R"({"token":"secret-token","perkId":"p1","price":5})"},
};

TEST_F(LevelRewardAndPriceTest, EachCallSendsItsRecordAndJudgesTheReply) {
  // A refusal by the server goes to onFailure without a dialog. A missing or unreadable reply
  // opens the dialog and calls neither callback, so a caller cannot rely on one of them always
  // coming.
  struct Outcome {
    const char* name;
    ScriptedTransport::Reply reply;
    int success, failure;
    bool dialog;
  };
  const Outcome outcomes[] = {
      {"ok", ScriptedTransport::Ok(), 1, 0, false},
      {"server error", ScriptedTransport::Error("Build b1 belongs to another user"), 0, 1, false},
      {"network error", ScriptedTransport::NoResponse(), 0, 0, true},
      {"unreadable reply", ScriptedTransport::Body("<html>502</html>"), 0, 0, true},
  };
  for (const CallCase& c : kCalls) {
    for (const Outcome& o : outcomes) {
      // Each of the twelve combinations gets its own transport, counters and log, so the counts
      // below belong to one call.
      ScriptedTransport server;
      server.Answer(c.path, o.reply);
      test::Counter success, failure;
      eng::LogCapture log;
      c.call(success.Fn(), failure.Fn());
      Frames(4);
      const auto sent = server.RequestsTo(c.path);
      ASSERT_EQ(sent.size(), 1u) << c.name << " / " << o.name;
      EXPECT_EQ(sent[0].body, c.body) << c.name;
      EXPECT_EQ(success.calls, o.success) << c.name << " / " << o.name;
      EXPECT_EQ(failure.calls, o.failure) << c.name << " / " << o.name;
      EXPECT_EQ(OpenDialogs() > 0, o.dialog) << c.name << " / " << o.name;
      if (o.failure) {
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: Build b1 belongs to another user"));
      }
      // Dialogs stay open in the scene, and one left from this outcome would be counted in the
      // next.
      for (auto* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) eng::Destroy(dialog->gameObject());
      Frames(1);
    }
  }
}

TEST_F(LevelRewardAndPriceTest, TwoQuickPriceChangesAreBothSentAtOnce) {
  _server.Answer("/build/b1/perkprice", ScriptedTransport::Ok("{}", 1000, 5));
  test::Counter success;
  CustomPerkController::CustomPrice("b1", "p1", 21, success.Fn(), {});
  CustomPerkController::CustomPrice("b1", "p1", 22, success.Fn(), {});
  // Read before any frame runs, so both requests must have gone out inside the calls themselves.
  const auto sent = _server.RequestsTo("/build/b1/perkprice");
  ASSERT_EQ(sent.size(), 2u) << "neither waits for the other";
  EXPECT_NE(sent[1].body.find("\"price\":22"), std::string::npos);
  Frames(7);
  EXPECT_EQ(success.calls, 2);
}

// The reported level is the cached one plus 1, taken when the reply arrives and not when the call
// is made. A stored 3 gives 4, but if a record with level 5 comes in between, the event says 6. If
// the building has left the cache, no event is sent, though the success callback still runs.
TEST_F(LevelRewardAndPriceTest, TheReachedLevelIsReadWhenTheReplyArrives) {
  struct Case {
    const char* name;
    int storedLevel;
    int pushedLevel;  // 0: no push before the reply; -1: the building leaves the map
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {"stored level 3", 3, 0, {"4"}},
      {"a record pushed before the reply", 3, 5, {"6"}},
      {"the building is gone", 3, -1, {}},
  };
  for (const Case& c : cases) {
    AnalyticsServices::Clear();
    StoreBuild("b1", c.storedLevel);
    ScriptedTransport server;
    server.Answer("/build/b1/claimreward", ScriptedTransport::Ok("{}", 1000, 3));
    std::vector<std::string> order;
    // Notes how many events exist at the moment of the callback, so "success 0" means that the
    // event had not been sent yet. One entry in the list also means one callback.
    BuildLevelUpController::LevelUp("b1", [&] { order.push_back("success " + std::to_string(ReachedLevels().size())); }, {});
    // The request is on its way but unanswered after this frame, which leaves room for the push or
    // the removal below.
    Frames(1);
    if (c.pushedLevel > 0) StoreBuild("b1", c.pushedLevel);
    if (c.pushedLevel < 0) BuildsController::AllBuilds.Remove("b1");
    Frames(5);
    EXPECT_EQ(ReachedLevels(), c.reported) << c.name;
    EXPECT_EQ(order, std::vector<std::string>{"success 0"}) << c.name << ": the callback runs before the event";
  }
}

}  // namespace
