/*
 * Sends events through AnalyticsManager and reads back what reached two recorders, the primary
 * service and the app-event service, as well as the log file they share. Common parameters are
 * taken from the static login response when an event is sent, and the event's own parameters are
 * joined to them. The two services differ in number types, in parameter order for some events and
 * in whether they accept a record, so the tests compare both sides. Login data and recorded events
 * are static and are cleared around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "engine/prefs/app_data.h"
#include "tests/prefs/temp_data_dir.h"

namespace {

using Typed = std::variant<std::string, int64_t, double>;

// Clears the login data and the recorders on both sides of a test, so the size checks count just
// the events that the test itself sends.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoginController::LoginResponse = {};
    AnalyticsServices::Clear();
  }
  void TearDown() override {
    LoginController::LoginResponse = {};
    AnalyticsServices::Clear();
  }
  // Fills the profile fields that the common parameters use. The rating 2.5 is exact in binary, so
  // widening it from float to double still compares equal.
  static void SignIn() {
    auto& data = LoginController::LoginResponse.data;
    data.name = "Corp";
    data.level = 4;
    data.experience = 120;
    data.regionId = "r1";
    data.rating = 2.5f;
  }
  // Keeps the order of the parameters, so comparing the result checks their order as well as their
  // presence.
  static std::vector<std::string> Names(const std::vector<PrimaryParameter>& parameters) {
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.name);
    return names;
  }
  static std::vector<std::string> Names(const AnalyticsParameters& values) {
    std::vector<std::string> names;
    for (const auto& [name, value] : values) names.push_back(name);
    return names;
  }
  eng::TempDataDir _dataDir;
};

// Before sign-in the common parameters are still sent, as empty texts and zeros, so an event has
// six of them either way.
TEST_F(AnalyticsTest, CommonParametersComeFromTheProfileAtSendingTime) {
  struct Case {
    bool signedIn;
    std::vector<PrimaryParameter> common;
  };
  // The signed-out case has to come first: SignIn changes the static login data, and nothing in
  // the loop undoes it.
  const Case cases[] = {
      {false, {{"PlayerName", Typed(std::string())}, {"PlayerLevel", Typed(int64_t{0})}, {"PlayerExperience", Typed(int64_t{0})},
               {"RegionId", Typed(std::string())}, {"BusinessRating", Typed(0.0)}, {"IsProdServer", Typed(int64_t{1})}}},
      {true, {{"PlayerName", Typed(std::string("Corp"))}, {"PlayerLevel", Typed(int64_t{4})}, {"PlayerExperience", Typed(int64_t{120})},
              {"RegionId", Typed(std::string("r1"))}, {"BusinessRating", Typed(2.5)}, {"IsProdServer", Typed(int64_t{1})}}},
  };
  for (const auto& c : cases) {
    // Clears the event of the previous case, so index 0 is the one just sent.
    AnalyticsServices::Clear();
    if (c.signedIn) SignIn();
    AnalyticsManager::SendSimpleEvent("GameLoadingDone");
    ASSERT_EQ(AnalyticsServices::Primary().size(), 1u);
    EXPECT_EQ(AnalyticsServices::Primary()[0].parameters, c.common) << "signed in: " << c.signedIn;
    ASSERT_EQ(AnalyticsServices::AppEvents().size(), 1u);
    const AnalyticsParameters& values = AnalyticsServices::AppEvents()[0].values;
    ASSERT_EQ(values.size(), 6u);
    // Index 1 is PlayerLevel. The same 4 is a 64-bit integer at the primary service.
    EXPECT_EQ(values[1].second, AnalyticsValue(c.signedIn ? 4 : 0)) << "32-bit integer at the app-event service";
    // Index 4 is BusinessRating, a float here but a double at the primary service.
    EXPECT_EQ(values[4].second, AnalyticsValue(c.signedIn ? 2.5f : 0.0f));
  }
}

// Six common and four own parameters make ten at the app-event service. The primary service gets
// nine, because the record is left out there without holding back the rest of the event.
TEST_F(AnalyticsTest, OwnParametersFollowTheCommonOnesAndARecordReachesOnlyTheAppEventService) {
  SignIn();
  AnalyticsManager::SendSimpleEvent("Probe", {{"Text", std::string("t")},
                                              {"Count", 3},
                                              {"Share", 0.5f},
                                              {"Record", AnalyticsRecord{R"({"a":1})"}}});
  const PrimaryEvent& primary = AnalyticsServices::Primary().back();
  EXPECT_EQ(primary.name, "Probe");
  EXPECT_EQ(Names(primary.parameters),
            (std::vector<std::string>{"PlayerName", "PlayerLevel", "PlayerExperience", "RegionId", "BusinessRating",
                                      "IsProdServer", "Text", "Count", "Share"}));
  // Indexes 7 and 8 are Count and Share, after six common parameters and Text: the int is widened
  // to 64 bits and the float to double.
  EXPECT_EQ(primary.parameters[7].value, Typed(int64_t{3}));
  EXPECT_EQ(primary.parameters[8].value, Typed(0.5));
  const AppEvent& appEvent = AnalyticsServices::AppEvents().back();
  ASSERT_EQ(appEvent.values.size(), 10u);
  EXPECT_EQ(appEvent.values[9].second, AnalyticsValue(AnalyticsRecord{R"({"a":1})"}));
}

// These events carry five common parameters, without IsProdServer. The primary service gets the
// event's own parameters first, while the app-event service gets the common ones first.
TEST_F(AnalyticsTest, DedicatedEventsPutTheirOwnParametersFirstAndLeaveOutIsProdServer) {
  SignIn();
  AnalyticsManager::NewPerking("neg1", "pos1", 25, "u2", "manual create perking");
  AnalyticsManager::RemoveBuild("b1", 3, true);
  const auto& primary = AnalyticsServices::Primary();
  ASSERT_EQ(primary.size(), 2u);
  EXPECT_EQ(Names(primary[0].parameters),
            (std::vector<std::string>{"NegativePerkId", "PositivePerkId", "PositivePerkCost", "PositivePerkOwnerId", "Reason",
                                      "PlayerName", "PlayerLevel", "PlayerExperience", "RegionId", "BusinessRating"}));
  EXPECT_EQ(primary[0].parameters[2].value, Typed(int64_t{25}));
  // Index 2 of the second event is IsHavePerkConnections: a flag is sent as the text "true",
  // whereas the perk cost above stays a number.
  EXPECT_EQ(primary[1].parameters[2].value, Typed(std::string("true")));
  const auto& appEvents = AnalyticsServices::AppEvents();
  // Index 1 is the RemoveBuild event, since NewPerking was sent before it.
  EXPECT_EQ(Names(appEvents[1].values),
            (std::vector<std::string>{"PlayerName", "PlayerLevel", "PlayerExperience", "RegionId", "BusinessRating",
                                      "BuildId", "BuildLevel", "IsHavePerkConnections"}));
}

// These helpers turn numbers into text, so level 5 arrives as "5". For a rating change from 10 to
// 11 the last parameter is the new value.
TEST_F(AnalyticsTest, HelpersSendTheirNamedEventsWithTextValues) {
  AnalyticsManager::StreetAdded();
  AnalyticsManager::BuildLevelUp("b7", 5);
  AnalyticsManager::BusinessRatingChanged(10, 11);
  const auto& primary = AnalyticsServices::Primary();
  ASSERT_EQ(primary.size(), 3u);
  EXPECT_EQ(primary[0].parameters.back(), (PrimaryParameter{"NewStreetAdded", Typed(std::string("done"))}));
  EXPECT_EQ(primary[1].parameters.back(), (PrimaryParameter{"ReachedLevel", Typed(std::string("5"))}));
  EXPECT_EQ(primary[2].name, "BusinessRatingChanged");
  EXPECT_EQ(primary[2].parameters.back(), (PrimaryParameter{"NewBr", Typed(std::string("11"))}));
}

TEST_F(AnalyticsTest, EveryEventIsAppendedToTheLogFileOfEachService) {
  AnalyticsManager::SendSimpleEvent("OnDynamicLink", "UrlOriginalString", std::string("tarvosa://a"));
  // The path is resolved inside the temporary data directory, so the file holds the events of this
  // test alone.
  auto path = eng::AppData::ResolvePath(AnalyticsServices::kLogFile);
  ASSERT_TRUE(path);
  std::ifstream file(*path);
  std::stringstream text;
  text << file.rdbuf();
  // The searched text spans two neighbouring fields, so it also fixes their order and the lack of
  // spaces between them.
  EXPECT_NE(text.str().find(R"("service":"primary","event":"OnDynamicLink")"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(R"("service":"app-event","event":"OnDynamicLink")"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(R"("UrlOriginalString":"tarvosa://a")"), std::string::npos) << text.str();
}

}  // namespace
