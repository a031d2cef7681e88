// The building merge: maps, perk maps, effects on the build points and the order of the events.
#include <gtest/gtest.h>

#include "game/streets_controller.h"
#include "tests/game/builds_fixture.h"

namespace {

using Build = BuildsController::Build;
using Strings = std::vector<std::string>;

// Adds nothing to the shared fixture. It gives these tests their own suite name and gives the
// parameterised suite further down a base to extend.
class BuildsMergeTest : public test::BuildsTest {};

// An own building "b1" at (3, 2) on the player's street with one produced line and one need.
const char* kOwn =
    R"({"_id":"b1","owner":"u1","position":{"x":3,"y":2,"angle":90},"dwellers":{"totalActive":2},)"
    R"("perksProduce":{"positive":[{"_id":"p1","producedCount":1,"opponentBuildId":"b9"}],)"
    R"("negative":[{"_id":"n1","opponentBuildId":"b8","opponentPerkId":"p8","opponentPerkCountBought":0}]}})";

TEST_F(BuildsMergeTest, ANewBuildingIsStoredSubscribedAndAnnouncedAfterItsPerks) {
  // Starts as false, so an event that never arrives fails the test just like one raised before the
  // maps are filled.
  bool storedWhenAnnounced = false;
  Journal(BuildsController::OnBuildChanged, [&](std::string id) {
    storedWhenAnnounced = BuildsController::AllBuilds.Contains(id) && BuildsController::OnlyMyBuilds.Contains(id) &&
                          BuildsController::AllPositivePerks.Contains("p1");
  });
  BuildsController::UpdateBuild(Record(kOwn));
  // Comparing the whole journal checks the order and also that nothing else was raised: the need
  // n1 is stored without an entry of its own.
  EXPECT_EQ(_journal, (Strings{"produced p1", "changed b1"}));
  EXPECT_TRUE(storedWhenAnnounced);
  EXPECT_TRUE(BuildsController::AllNegativePerks.Contains("n1"));
  EXPECT_EQ(_socket->ListenedBuilds(), (Strings{"b1"}));
}

TEST_F(BuildsMergeTest, AnotherPlayersBuildingStaysOutOfThePlayersMap) {
  BuildsController::UpdateBuild(Record(R"({"_id":"b2","owner":"u2","position":{"x":1,"y":1}})"));
  EXPECT_TRUE(BuildsController::AllBuilds.Contains("b2"));
  EXPECT_FALSE(BuildsController::OnlyMyBuilds.Contains("b2"));
  EXPECT_EQ(_journal, (Strings{"changed b2"}));
}

TEST_F(BuildsMergeTest, RecordsWithoutAnIdAreSkippedWithAWarning) {
  eng::LogCapture log;
  // A missing id and an empty one take the same path, which is why the two calls add up to a count
  // of two.
  BuildsController::UpdateBuild(Record(R"({"owner":"u1","typeId":"farm","position":{"x":3,"y":2}})"));
  BuildsController::UpdateBuild(Record(R"({"_id":"","owner":"u1"})"));
  EXPECT_EQ(log.Count("A building record without an id was skipped"), 2u);
  EXPECT_TRUE(BuildsController::AllBuilds.Empty());
  EXPECT_TRUE(BuildsController::OnlyMyBuilds.Empty());
  EXPECT_TRUE(_socket->ListenedBuilds().empty()) << "no channel \"\" is subscribed";
  EXPECT_TRUE(_journal.empty());

  // A bad perk line costs only that line. The building itself has an id, so it is stored, and each
  // warning names it so the record can be traced.
  BuildsController::UpdateBuild(
      Record(R"({"_id":"b3","owner":"u2","perksProduce":{"positive":[{"perkId":"x"}],"negative":[{"_id":""}]}})"));
  EXPECT_TRUE(BuildsController::AllBuilds.Contains("b3"));
  EXPECT_TRUE(BuildsController::AllPositivePerks.Empty());
  EXPECT_TRUE(BuildsController::AllNegativePerks.Empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "A produced perk without an id was skipped in building b3"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "A needed perk without an id was skipped in building b3"));
}

TEST_F(BuildsMergeTest, TheBuildingChannelIsSubscribedOncePerBuilding) {
  eng::LogCapture log;
  BuildsController::UpdateBuild(Record(kOwn));
  EXPECT_EQ(log.Count("Try to listen twice, build : b1"), 1u) << "the player's map asks again and is refused";
  BuildsController::UpdateBuild(Record(kOwn));
  // After the removal b1 is in neither map, so the next merge treats it as new. The list of
  // channels must still hold it once: the subscription outlives the record.
  BuildsController::RemoveBuild("b1");
  BuildsController::UpdateBuild(Record(kOwn));
  EXPECT_EQ(_socket->ListenedBuilds(), (Strings{"b1"}));
}

TEST_F(BuildsMergeTest, AChangedOwnBuildingPlaysItsEffectsBeforeTheEvent) {
  BuildsController::UpdateBuild(Record(kOwn));
  BuildsController::AllPositivePerks.Store("p8", {});  // the supplier's line is known
  _journal.clear();
  // No real count is -1, so this value would show that the event was never raised.
  int storedWhenProduced = -1;
  Journal(BuildsController::OnPerkProduced,
          [&](std::string id) { storedWhenProduced = BuildsController::AllPositivePerks.Find(id)->producedCount; });
  // Three values differ from the stored record. The active dwellers drop from 2 to 1, which gives
  // "out"; the need's bought count rises from 0 to 2, a purchase from b8; the produced count rises
  // from 1 to 4, a sale to b9 followed by the produced event.
  BuildsController::UpdateBuild(Record(
      R"({"_id":"b1","owner":"u1","position":{"x":3,"y":2,"angle":90},"dwellers":{"totalActive":1},)"
      R"("perksProduce":{"positive":[{"_id":"p1","producedCount":4,"opponentBuildId":"b9"}],)"
      R"("negative":[{"_id":"n1","opponentBuildId":"b8","opponentPerkId":"p8","opponentPerkCountBought":2}]}})"));
  EXPECT_EQ(_journal, (Strings{"dwellers b1 out", "transfer b1 b8 p8 buy", "transfer b1 b9 p1 sale", "produced p1",
                               "changed b1"}));
  EXPECT_EQ(storedWhenProduced, 1) << "raised before the stored line changes";
  EXPECT_EQ(BuildsController::AllPositivePerks.Find("p1")->producedCount, 4);
  EXPECT_EQ(BuildsController::OnlyMyBuilds.Find("b1")->dwellers.totalActive, 1);
  EXPECT_EQ(BuildsController::AllNegativePerks.Find("n1")->opponentPerkCountBought, 2);
}

TEST_F(BuildsMergeTest, MergingTheSameRecordTwiceOnlyAnnouncesItAgain) {
  BuildsController::UpdateBuild(Record(kOwn));
  // Drops the "produced p1" entry of the first merge, so the comparison below sees the second
  // merge alone.
  _journal.clear();
  BuildsController::UpdateBuild(Record(kOwn));
  EXPECT_EQ(_journal, (Strings{"changed b1"}));
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 1u);
}

TEST_F(BuildsMergeTest, AShorterNeedListIsComparedOverTheCommonIndicesOnly) {
  BuildsController::UpdateBuild(Record(
      R"({"_id":"b1","owner":"u1","perksProduce":{"negative":[{"_id":"n1"},{"_id":"n2","opponentBuildId":"b8","opponentPerkId":"p8"}]}})"));
  BuildsController::AllPositivePerks.Store("p8", {});
  _journal.clear();
  // Index 0 is in both lists, and there n1 gains a supplier and a bought count of 3, which plays
  // one purchase. Index 1 is only in the stored list, so n2 raises nothing, and the new list must
  // not be read past its end.
  BuildsController::UpdateBuild(Record(
      R"({"_id":"b1","owner":"u1","perksProduce":{"negative":[{"_id":"n1","opponentBuildId":"b8","opponentPerkId":"p8","opponentPerkCountBought":3}]}})"));
  EXPECT_EQ(_journal, (Strings{"transfer b1 b8 p8 buy", "changed b1"}));
}

TEST_F(BuildsMergeTest, ACapturedBuildingLeavesItsOldPointBeforeTheNewRecordIsAnnounced) {
  BuildsController::UpdateBuild(Record(kOwn));
  _journal.clear();
  std::string ownerWhenAnnounced;
  Journal(BuildsController::OnBuildChanged,
          [&](std::string id) { ownerWhenAnnounced = BuildsController::AllBuilds.Find(id)->owner.Text(); });
  eng::LogCapture log;
  BuildsController::UpdateBuild(Record(R"({"_id":"b1","owner":"u2","position":{"x":3,"y":2,"angle":90}})"));
  // The removal uses the stored owner and position, u1 at (3, 2), so it has to run while the old
  // record can still be read.
  EXPECT_EQ(_journal, (Strings{"translate u1>u2", "removeAt u1 3 2", "changed b1"}));
  EXPECT_EQ(ownerWhenAnnounced, "u2");
  EXPECT_TRUE(log.Contains("Find translated build b1 time "));
  EXPECT_TRUE(log.Contains("BEFORE AllBuilds[build._id] == build is False"));
  EXPECT_TRUE(log.Contains("AllBuilds[build._id] == build is True"));
  // An entry in this map therefore does not prove that the player still owns the building. The
  // current owner is in AllBuilds.
  EXPECT_EQ(BuildsController::OnlyMyBuilds.Find("b1")->owner.Text(), "u1") << "the last own record stays";
}

// One second record, merged over b5 of owner u2 at (3, 2). The name becomes the suffix of the
// test's name, and moved tells whether a translate entry must come first in the journal.
struct MoveCase {
  const char* name;
  const char* record;
  bool moved;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class BuildsMove : public BuildsMergeTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BuildsMove, OnlyOwnerOrPositionChangesCountAsAMove) {
  BuildsController::UpdateBuild(Record(R"({"_id":"b5","owner":"u2","position":{"x":3,"y":2,"angle":0}})"));
  _journal.clear();
  BuildsController::UpdateBuild(Record(GetParam().record));
  // The empty check comes first because front() on an empty vector is undefined. rfind with
  // position 0 can match only at the start, so it works as a prefix test.
  const bool translated = !_journal.empty() && _journal.front().rfind("translate", 0) == 0;
  EXPECT_EQ(translated, GetParam().moved);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BuildsMove,
    ::testing::Values(MoveCase{"Angle", R"({"_id":"b5","owner":"u2","position":{"x":3,"y":2,"angle":180}})", false},
                      MoveCase{"X", R"({"_id":"b5","owner":"u2","position":{"x":4,"y":2}})", true},
                      MoveCase{"Y", R"({"_id":"b5","owner":"u2","position":{"x":3,"y":1}})", true},
                      MoveCase{"Owner", R"({"_id":"b5","owner":"u3","position":{"x":3,"y":2}})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildsMergeTest, ANewRaidOrderRaisesTheAttackAfterTheChange) {
  BuildsController::UpdateBuild(Record(R"({"_id":"b1","owner":"u1","raids":{"list":[{"_id":"o1","activation":5}]}})"));
  _journal.clear();
  // o1 is in both lists and stays silent; only o2 is new, so exactly one raid event is expected.
  BuildsController::UpdateBuild(Record(
      R"({"_id":"b1","owner":"u1","raids":{"list":[{"_id":"o1","activation":5},{"_id":"o2","activation":9}]}})"));
  EXPECT_EQ(_journal, (Strings{"changed b1", "raid b1 o2"}));
}

// The player's building on another street whose construction started within 20 s of now was rented there.
TEST_F(BuildsMergeTest, TheRentAnalyticsCompareTimesToTheSecond) {
  StreetsController::StreetsResponse.data.streets.resize(1);
  StreetsController::StreetsResponse.data.streets[0]._id = std::string("s2");
  StreetsController::StreetsResponse.data.streets[0].owner = std::string("u2");
  // The cases tell whole seconds from float rounding. With now at 1766745600, a start 30 s later
  // would round back to now and look recent, yet nothing may be sent. With now at 1766745660, a
  // start 10 s later would round 128 s away from it, yet the event must be sent.
  struct Case {
    int64_t now, startAfterNow;
    bool sent;
  };
  // 1766745600 is a multiple of 128, where a float holds only every 128th second.
  for (const Case& c : {Case{1766745600, 0, true}, Case{1766745600, -15, true}, Case{1766745600, 30, false},
                        Case{1766745660, 10, true}, Case{1766745660, 100, false}}) {
    // The current time is taken from the login response, so it is set again for each case. The
    // maps are not cleared in between: from the second case on, the merge meets a b3 that is
    // already stored.
    LoginController::LoginResponse.timestamp = c.now;
    LoginController::SetLoginResponse(LoginController::LoginResponse);
    eng::LogCapture log;
    BuildsController::UpdateBuild(Record(R"({"_id":"b3","owner":"u1","location":{"streetId":"s2"},"building":{"start":)" +
                                         std::to_string(c.now + c.startAfterNow) + "}}"));
    EXPECT_EQ(log.Contains("Analytics event BuildOnRentSuccessed"), c.sent) << c.now << " + " << c.startAfterNow;
  }
  // The response is static and would carry street s2 into later tests. The checks above are
  // EXPECTs, which do not leave the test early, so a failed one still reaches this reset.
  StreetsController::StreetsResponse = {};
}

TEST_F(BuildsMergeTest, RemovingDropsTheBuildingFromBothMapsOnly) {
  BuildsController::UpdateBuild(Record(kOwn));
  _journal.clear();
  BuildsController::RemoveBuild("b1");
  EXPECT_FALSE(BuildsController::AllBuilds.Contains("b1"));
  EXPECT_FALSE(BuildsController::OnlyMyBuilds.Contains("b1"));
  // Perk lines stay behind when their building goes, and no event tells listeners about the
  // removal.
  EXPECT_TRUE(BuildsController::AllPositivePerks.Contains("p1"));
  EXPECT_TRUE(_journal.empty());
}

}  // namespace
