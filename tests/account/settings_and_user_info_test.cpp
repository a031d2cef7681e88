/*
 * Exercises the settings request and the cache of other players' profiles. A test queues a reply
 * on _server, starts a controller call, runs frames so that the reply can arrive, and then reads
 * the static state the call filled. The ad price also depends on the level held in LoginResponse,
 * so that shared state is set by hand. The user info tests each use their own user id, so a record
 * cached by one cannot answer for another.
 */
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "core/account/settings_controller.h"
#include "core/account/user_info_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

class SettingsTest : public test::AccountTest {};

TEST_F(SettingsTest, LoadsTheSettingsWithATextTimestamp) {
  // The reply is given whole through Body because its timestamp is a JSON string; the test expects
  // that text back unchanged.
  _server.Answer("/settings/list",
                 ScriptedTransport::Body(R"({"status":"ok","data":{"version":9,"defaultRegionParams":{"dayDuration":600,"usersLimit":500},
                   "LevelSettings":{"level3":{"adsRewards":{"daily":5,"fixed":70}},"level4":{"adsRewards":{"fixed":80}}}},
                   "timestamp":"1700000000"})"));
  test::Counter success;
  SettingsController::GetSettings(success.Fn(), {});
  Frames(1);
  ASSERT_EQ(success.calls, 1);
  EXPECT_EQ(_server.RequestsTo("/settings/list")[0].body, R"({"name":null})");
  EXPECT_EQ(SettingsController::SettingsResponse.timestamp, "1700000000");
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, 9);
  EXPECT_EQ(SettingsController::GetMaxPlayers(), 500);
  // The level picks the table entry: 3 reads "level3" and its adsRewards.fixed of 70, not the
  // daily 5 beside it nor the 80 of "level4".
  LoginController::LoginResponse.data.level = 3;
  EXPECT_EQ(SettingsController::GetAdPrice(), 70);
  LoginController::LoginResponse.data.level = 12;
  EXPECT_EQ(SettingsController::GetAdPrice(), 0) << "a level beyond the table";
}

// One reply and the version expected from it. The name becomes the test's suffix, so it must be
// unique and a valid identifier part.
struct VersionCase {
  const char* name;
  const char* data;
  int version;
};

class SettingsVersion : public test::AccountTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(SettingsVersion, IsReadAsTheServerSendsIt) {
  _server.Answer("/settings/list", ScriptedTransport::Ok(GetParam().data));
  SettingsController::GetSettings({}, {});
  Frames(1);
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, GetParam().version);
}

// Missing and Zero both expect 0, so a reader of the version cannot tell an absent field from a
// zero one.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsVersion,
                         ::testing::Values(VersionCase{"Missing", "{}", 0}, VersionCase{"Zero", R"({"version":0})", 0},
                                           VersionCase{"Eight", R"({"version":8})", 8},
                                           VersionCase{"Nine", R"({"version":9})", 9},
                                           VersionCase{"Ten", R"({"version":10})", 10},
                                           VersionCase{"Eleven", R"({"version":11})", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

class UserInfoTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    // The token goes into the /user/info body checked below, so it must be in LoginResponse before
    // a fetch is started.
    LoginController::LoginResponse.data.token = "secret-token";
  }
};

TEST_F(UserInfoTest, AMissIsFetchedOnceAndThenServedFromTheCache) {
  _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"Rival","level":7,"logo":2,"rating":3.5})"));
  std::string name;
  auto onInfo = [&name](const UserInfoController::Response& info) { name = info.data.name; };
  EXPECT_FALSE(UserInfoController::TryToGetUserInfoCashed("rival-1", onInfo, {}));
  EXPECT_EQ(name, "");
  Frames(2);
  EXPECT_EQ(name, "Rival");
  auto sent = _server.RequestsTo("/user/info");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"token":"secret-token","userId":"rival-1"})");

  name.clear();
  // The callback form returns false on a hit as well as on a miss. What differs is the moment the
  // callback runs: on a hit it is before the call returns, so no frames are needed here.
  EXPECT_FALSE(UserInfoController::TryToGetUserInfoCashed("rival-1", onInfo, {}));
  EXPECT_EQ(name, "Rival") << "at once, from the cache";
  EXPECT_EQ(_server.RequestsTo("/user/info").size(), 1u);

  UserInfoController::Response cached;
  EXPECT_TRUE(UserInfoController::TryToGetUserInfoCashed("rival-1", cached, false));
  EXPECT_EQ(cached.data.level, 7);
}

TEST_F(UserInfoTest, TheOutFormOnAMissSendsOnlyWhenAskedTo) {
  _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"Later"})"));
  UserInfoController::Response result;
  EXPECT_FALSE(UserInfoController::TryToGetUserInfoCashed("rival-2", result, false));
  Frames(2);
  EXPECT_TRUE(_server.Requests().empty());
  // With true the miss starts a fetch but still returns false, since the reply is not there yet.
  // The caller has to ask again later to get the record.
  EXPECT_FALSE(UserInfoController::TryToGetUserInfoCashed("rival-2", result, true));
  Frames(2);
  EXPECT_TRUE(UserInfoController::TryToGetUserInfoCashed("rival-2", result, false));
  EXPECT_EQ(result.data.name, "Later");
}

TEST_F(UserInfoTest, ARefusedFetchLeavesTheCacheAndCallsOnFailure) {
  _server.Answer("/user/info", ScriptedTransport::Error("Unknown user"));
  test::Counter failure;
  UserInfoController::GetUserInfo("rival-3", {}, failure.Fn());
  Frames(2);
  EXPECT_EQ(failure.calls, 1);
  UserInfoController::Response result;
  // Passing false keeps this a pure look into the cache, without starting another fetch.
  EXPECT_FALSE(UserInfoController::TryToGetUserInfoCashed("rival-3", result, false));
}

TEST_F(UserInfoTest, TheCacheKeepsAnOldNameUntilTheNextFetch) {
  _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"Old"})"));
  _server.Answer("/user/info", ScriptedTransport::Ok(R"({"name":"New"})"));
  UserInfoController::GetUserInfo("rival-4", {}, {});
  Frames(2);
  UserInfoController::Response result;
  UserInfoController::TryToGetUserInfoCashed("rival-4", result, false);
  EXPECT_EQ(result.data.name, "Old");
  // GetUserInfo fetches even though rival-4 is cached, and the second queued reply then replaces
  // the stored record.
  UserInfoController::GetUserInfo("rival-4", {}, {});
  Frames(2);
  UserInfoController::TryToGetUserInfoCashed("rival-4", result, false);
  EXPECT_EQ(result.data.name, "New");
}

}  // namespace
