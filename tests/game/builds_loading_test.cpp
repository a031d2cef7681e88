// The paged building load, the single request and the new-start reset.
#include <gtest/gtest.h>

#include <string>

#include "engine/json/json_read.h"
#include "game/builds_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

// The data of a page: buildings "b<first>" to "b<first + count - 1>" and the server's total.
std::string PageData(int first, int count, int total) {
  // The total is independent of the count, so a test can make the server claim more than it sends.
  // PageData(20, 2, 45) gives "b20" and "b21" with a total of 45, and a count of 0 gives an empty
  // list.
  std::string builds;
  for (int i = first; i < first + count; ++i)
    builds += std::string(builds.empty() ? "" : ",") + R"({"_id":"b)" + std::to_string(i) + R"(","owner":"u2"})";
  return R"({"builds":[)" + builds + R"(],"total":)" + std::to_string(total) + "}";
}

class BuildsLoadingTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.regionId = "r1";
    Reset();
  }
  // GameStarted first stops a load that a test left running, for instance one whose answer never
  // comes. It keeps the stored responses, so Reset has to clear those separately.
  void TearDown() override {
    BuildsController::GameStarted();
    Reset();
    AccountTest::TearDown();
  }
  static void Reset() {
    BuildsController::BuildsResponse = {};
    BuildsController::OnlyMyBuildsResponse = {};
  }
  // A body that cannot be parsed becomes an empty document instead of being skipped, so that index
  // i still belongs to request i.
  std::vector<eng::json::Document> Bodies() {
    std::vector<eng::json::Document> bodies;
    for (const auto& sent : _server.RequestsTo("/build/list"))
      bodies.push_back(eng::json::Parse(sent.body).value_or(eng::json::Document()));
    return bodies;
  }
};

// The skips are the offsets expected in the requests, one for each page, and also decide which
// answers are scripted. The name becomes part of the test's name.
struct PagingCase {
  const char* name;
  int buildings;
  std::vector<int> skips;
};

class BuildsPaging : public BuildsLoadingTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(BuildsPaging, AsksPagesOfTwentyWhileSkipIsBelowTotalAndJoinsThemInOrder) {
  const PagingCase& c = GetParam();
  for (size_t page = 0; page < c.skips.size(); ++page) {
    const int first = c.skips[page];
    // For 45 buildings the pages hold 20, 20 and 5. The lower bound keeps the count from going
    // negative when the offset lies past the end.
    const int count = std::max(0, std::min(20, c.buildings - first));
    _server.Answer("/build/list", ScriptedTransport::Ok(PageData(first, count, c.buildings), 2000 + page));
  }
  test::Counter success, failure, got;
  auto id = BuildsController::OnBuildsResponseGetted.Add(got.Fn());
  eng::LogCapture log;
  BuildsController::GetBuildsCombine(false, success.Fn(), failure.Fn());
  // Three frames for each page and three to spare, so 12 for the region with three pages.
  Frames(3 * static_cast<int>(c.skips.size()) + 3);
  BuildsController::OnBuildsResponseGetted.Remove(id);

  ASSERT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 0);
  EXPECT_EQ(got.calls, 1);
  auto bodies = Bodies();
  // The number of requests is checked as well as their contents: 40 buildings must not cause a
  // third request at skip 40, while an empty region still needs one to learn its total.
  ASSERT_EQ(bodies.size(), c.skips.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(bodies[i]["skip"], c.skips[i]);
    EXPECT_EQ(bodies[i]["limit"], 20);
    EXPECT_EQ(bodies[i]["owner"], false);
    EXPECT_EQ(bodies[i]["regionId"], "r1");
    EXPECT_EQ(bodies[i]["token"], "secret-token");
  }
  const auto& stored = BuildsController::BuildsResponse;
  ASSERT_EQ(stored.data.builds.size(), static_cast<size_t>(c.buildings));
  for (int i = 0; i < c.buildings; ++i) EXPECT_EQ(stored.data.builds[i]._id.Text(), "b" + std::to_string(i));
  EXPECT_EQ(stored.data.total, c.buildings);
  // With three pages the answers carry 2000, 2001 and 2002, and 2002 has to be kept.
  EXPECT_EQ(stored.timestamp, 2000 + static_cast<int64_t>(c.skips.size()) - 1) << "the last page's timestamp";
  EXPECT_EQ(stored.status.Text(), "ok");
  EXPECT_TRUE(log.Contains("Getting done"));
  // The message counts what was asked for, not what arrived: the empty region logs 20/0 too.
  EXPECT_TRUE(log.Contains("Getting 20/" + std::to_string(c.buildings)));
  EXPECT_TRUE(BuildsController::AllBuilds.Empty()) << "the load does not merge";
}

INSTANTIATE_TEST_SUITE_P(Regions, BuildsPaging,
                         ::testing::Values(PagingCase{"Empty", 0, {0}}, PagingCase{"OnePage", 20, {0}},
                                           PagingCase{"ThreePages", 45, {0, 20, 40}},
                                           PagingCase{"ExactlyTwoPages", 40, {0, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same path with the owner flag set must fill only the player's response and leave the
// region's alone. The failure callback is empty, which the load has to accept.
TEST_F(BuildsLoadingTest, ThePlayersOwnLoadAsksForOwnerAndStoresSeparately) {
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 2, 2)));
  test::Counter success;
  BuildsController::GetBuildsCombine(true, success.Fn(), {});
  Frames(4);
  ASSERT_EQ(success.calls, 1);
  EXPECT_EQ(Bodies().at(0)["owner"], true);
  EXPECT_EQ(BuildsController::OnlyMyBuildsResponse.data.builds.size(), 2u);
  EXPECT_TRUE(BuildsController::BuildsResponse.data.builds.empty());
}

// Going by the total alone, the load would keep asking for pages up to 2147483647. The empty page
// ends it as a success with the 20 records received, and the extra frames give a third request
// time to show up.
TEST_F(BuildsLoadingTest, AnEmptyPageEndsTheLoadWhateverTheTotalSays) {
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 20, 2147483647)));
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(20, 0, 2147483647)));
  test::Counter success, failure;
  eng::LogCapture log;
  BuildsController::GetBuildsCombine(false, success.Fn(), failure.Fn());
  Frames(12);
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 0);
  EXPECT_EQ(_server.RequestsTo("/build/list").size(), 2u);
  EXPECT_EQ(BuildsController::BuildsResponse.data.builds.size(), 20u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Builds page at 20 is empty while the server counts 2147483647"));
}

// The load is all or nothing: the 20 buildings of the good first page are dropped with the failed
// second one. Another load afterwards shows that the failure also released the single slot for
// loads.
TEST_F(BuildsLoadingTest, AFailedPageEndsTheLoadWithFailureAndStoresNothing) {
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 20, 45)));
  _server.Answer("/build/list", ScriptedTransport::Error("db down"));
  test::Counter success, failure;
  BuildsController::GetBuildsCombine(false, success.Fn(), failure.Fn());
  Frames(6);
  EXPECT_EQ(failure.calls, 1);
  EXPECT_EQ(success.calls, 0);
  EXPECT_EQ(Bodies().size(), 2u);
  EXPECT_TRUE(BuildsController::BuildsResponse.data.builds.empty());
  test::Counter again;
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 1, 1)));
  BuildsController::GetBuildsCombine(false, again.Fn(), {});
  Frames(4);
  EXPECT_EQ(again.calls, 1) << "the slot is free after a failure";
}

// The wrong type costs only the field: level stays 0, and the building and those after it are
// kept. The warning names the exact path, so the bad record can be found.
TEST_F(BuildsLoadingTest, AnOddBuildingKeepsItsDefaultsAndTheLoadGoesOn) {
  _server.Answer("/build/list",
                 ScriptedTransport::Ok(R"({"builds":[{"_id":"b0","owner":"u2"},{"_id":"b1","owner":"u2","level":"high"},)"
                                       R"({"_id":"b2","owner":"u2"}],"total":3})"));
  test::Counter success, failure;
  eng::LogCapture log;
  BuildsController::GetBuildsCombine(false, success.Fn(), failure.Fn());
  Frames(4);
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 0);
  const auto& builds = BuildsController::BuildsResponse.data.builds;
  ASSERT_EQ(builds.size(), 3u);
  EXPECT_EQ(builds[1]._id.Text(), "b1");
  EXPECT_EQ(builds[1].level, 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "data.builds[1].level: expected an integer"));
}

// Unlike an error reply, a missing response calls neither callback, so a caller cannot rely on one
// of them ending its wait.
TEST_F(BuildsLoadingTest, ANetworkErrorShowsTheDialogEndsWithoutCallbacksAndFreesTheSlot) {
  _server.Answer("/build/list", ScriptedTransport::NoResponse());
  test::Counter success, failure;
  BuildsController::GetBuildsCombine(false, success.Fn(), failure.Fn());
  Frames(4);
  EXPECT_EQ(success.calls + failure.calls, 0);
  // Capturing starts after the first load, and a second call serves as the probe: it would log the
  // message at once if the slot were still taken.
  eng::LogCapture log;
  BuildsController::GetBuildsCombine(false, {}, {});
  EXPECT_FALSE(log.Contains("Builds getting Combine is already in process..."));
}

// No frame runs in this test, so the failure must come from within the second call. The first load
// keeps the slot, and the refused one sends no request.
TEST_F(BuildsLoadingTest, ASecondLoadWhileOneRunsFailsAtOnce) {
  _server.Answer("/build/list", ScriptedTransport::Never());
  BuildsController::GetBuildsCombine(false, {}, {});
  eng::LogCapture log;
  test::Counter failure;
  BuildsController::GetBuildsCombine(false, {}, failure.Fn());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Builds getting Combine is already in process..."));
  EXPECT_EQ(failure.calls, 1);
  EXPECT_EQ(Bodies().size(), 1u);
}

TEST_F(BuildsLoadingTest, GameStartedStopsTheRunningPageSoALatePageCannotFreeTheNextLoad) {
  // The first answer arrives after five frames and the second never, so the first load is still
  // waiting when GameStarted stops it and the next one stays open.
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 5, 5), 1000, 5));
  _server.Answer("/build/list", ScriptedTransport::Never());
  test::Counter firstSuccess, firstFailure;
  BuildsController::GetBuildsCombine(false, firstSuccess.Fn(), firstFailure.Fn());
  Frames(1);

  eng::LogCapture log;
  BuildsController::GameStarted();
  EXPECT_TRUE(log.Contains("buildsCombineProcess != null, try to close"));
  BuildsController::GetBuildsCombine(false, {}, {});
  // Ten frames take the test well past the moment when the first answer is due, so a page that was
  // still being listened for would show up here.
  Frames(10);
  EXPECT_EQ(firstSuccess.calls + firstFailure.calls, 0) << "the stopped load never ends";
  EXPECT_TRUE(BuildsController::BuildsResponse.data.builds.empty()) << "its late page is not stored";
  log.Clear();
  // A third call is the probe. If the late page had released the slot, this call would start a
  // load instead of logging the message.
  BuildsController::GetBuildsCombine(false, {}, {});
  EXPECT_TRUE(log.Contains("Builds getting Combine is already in process...")) << "the second load still runs";
}

// GameStarted clears what the game works with but not the last replies, which is why the total of
// 3 survives. Code that needs the replies gone has to clear them itself.
TEST_F(BuildsLoadingTest, GameStartedEmptiesTheLiveMapsAndKeepsTheStoredResponses) {
  BuildsController::AllBuilds.Store("b1", {});
  BuildsController::OnlyMyBuilds.Store("b1", {});
  BuildsController::AllPositivePerks.Store("p1", {});
  BuildsController::AllNegativePerks.Store("n1", {});
  BuildsController::BuildsResponse.data.total = 3;
  eng::LogCapture log;
  BuildsController::GameStarted();
  EXPECT_TRUE(BuildsController::AllBuilds.Empty());
  EXPECT_TRUE(BuildsController::OnlyMyBuilds.Empty());
  EXPECT_TRUE(BuildsController::AllPositivePerks.Empty());
  EXPECT_TRUE(BuildsController::AllNegativePerks.Empty());
  EXPECT_EQ(BuildsController::BuildsResponse.data.total, 3);
  EXPECT_FALSE(log.Contains("try to close")) << "no load was running";
}

// This request does not page: one reply with skip 0 is everything it stores, so a region with more
// than 1000 buildings would not fit in it.
TEST_F(BuildsLoadingTest, TheSingleRequestAsksUpToAThousandAndStoresTheReply) {
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 3, 3)));
  test::Counter success;
  BuildsController::GetBuilds(false, success.Fn(), {});
  Frames(3);
  ASSERT_EQ(success.calls, 1);
  EXPECT_EQ(Bodies().at(0)["limit"], 1000);
  EXPECT_EQ(Bodies().at(0)["skip"], 0);
  EXPECT_EQ(BuildsController::BuildsResponse.data.builds.size(), 3u);

  _server.Answer("/build/list", ScriptedTransport::Error("nope"));
  test::Counter failure;
  BuildsController::GetBuilds(true, {}, failure.Fn());
  Frames(3);
  EXPECT_EQ(failure.calls, 1);
}

// In merging mode the stored response holds one page at a time. Of 45 buildings the first two
// pages are merged while the following request is under way, and the last 5 stay stored because no
// further request follows them.
TEST_F(BuildsLoadingTest, AMergingLoadMergesEachPageWhileTheNextIsOnItsWayAndLeavesTheLastForTheNextLoad) {
  // Each reply comes two frames after its request, so the test can look while a page is on its way.
  for (int skip : {0, 20, 40})
    _server.Answer("/build/list", ScriptedTransport::Ok(PageData(skip, std::min(20, 45 - skip), 45), 1000, 2));
  test::Counter success;
  BuildsController::GetBuildsCombine(false, success.Fn(), {}, true);
  std::vector<size_t> mergedWhenAsked;  // the records merged at the end of the frame that sent each request
  size_t asked = 0;
  // Ends on success or after 20 frames, so a load that hangs fails the assertion below instead of
  // looping forever.
  for (int frame = 0; frame < 20 && success.calls == 0; ++frame) {
    Frames(1);
    // Notes the size of the map once for each new request. The first request finds nothing merged,
    // the second finds 20 and the third 40.
    for (; asked < _server.RequestsTo("/build/list").size(); ++asked)
      mergedWhenAsked.push_back(BuildsController::AllBuilds.Size());
  }
  ASSERT_EQ(success.calls, 1);
  EXPECT_EQ(mergedWhenAsked, (std::vector<size_t>{0, 20, 40})) << "a page is merged as soon as the next one is asked for";
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 40u);
  EXPECT_EQ(BuildsController::BuildsResponse.data.builds.size(), 5u) << "the last page waits";
  EXPECT_EQ(BuildsController::BuildsResponse.data.total, 45);

  // The player's load merges it while its own first page is on its way; its own page waits for the merge.
  _server.Answer("/build/list", ScriptedTransport::Ok(R"({"builds":[{"_id":"b3","owner":"u1"}],"total":1})", 1000, 2));
  test::Counter own;
  BuildsController::GetBuildsCombine(true, own.Fn(), {}, true);
  // No frame has run since the call, so the 5 waiting records are merged inside GetBuildsCombine
  // itself, giving 40 + 5 = 45.
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 45u);
  Frames(6);
  ASSERT_EQ(own.calls, 1);
  EXPECT_TRUE(BuildsController::BuildsResponse.data.builds.empty());
  EXPECT_TRUE(BuildsController::OnlyMyBuilds.Empty());
  // Merges what the last load left behind. After the final merging load a caller has to do this,
  // or its last page never reaches the maps.
  BuildsController::MergeStoredResponses();
  EXPECT_EQ(BuildsController::OnlyMyBuilds.Size(), 1u);
  EXPECT_TRUE(BuildsController::OnlyMyBuildsResponse.data.builds.empty());
  // Merging takes the records out of the response but leaves the total, which can still be read
  // afterwards.
  EXPECT_EQ(BuildsController::OnlyMyBuildsResponse.data.total, 1);
}

// GameStarted keeps the stored records but has to cancel their waiting merge; otherwise the next
// merging load would put buildings of the previous start into the new maps.
TEST_F(BuildsLoadingTest, ANewStartNeverMergesThePageAMergingLoadOfTheStartBeforeLeft) {
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(0, 3, 3)));
  BuildsController::GetBuildsCombine(false, {}, {}, true);
  Frames(4);
  ASSERT_EQ(BuildsController::BuildsResponse.data.builds.size(), 3u);
  BuildsController::GameStarted();
  _server.Answer("/build/list", ScriptedTransport::Ok(PageData(10, 1, 1)));
  test::Counter success;
  BuildsController::GetBuildsCombine(true, success.Fn(), {}, true);
  Frames(4);
  ASSERT_EQ(success.calls, 1);
  EXPECT_TRUE(BuildsController::AllBuilds.Empty());
  // An explicit call does merge both stored responses: b0 to b2 from the first load and b10 from
  // the second make 4.
  BuildsController::MergeStoredResponses();
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 4u) << "the stored records merge only when asked";
}

}  // namespace
