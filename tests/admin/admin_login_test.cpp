// The admin call's judgement, the sign-in and the token every admin call carries.
#include <gtest/gtest.h>

#include <cstdio>

#include "admin/admin_numbers.h"
#include "engine/core/log.h"
#include "tests/admin/admin_fixture.h"

namespace {
using test::ScriptedTransport;

class AdminLoginTest : public test::AdminTest {};

// Each case signs in twice: first with a good reply that stores tok-old, then with the reply under
// test. A failure must therefore leave tok-old in place, and a success must replace it.
TEST_F(AdminLoginTest, TheSignInIsJudgedByItsStatusAndAFailureKeepsTheStoredToken) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    bool success;
    const char* token;  // afterwards
    const char* line;   // logged
  };
  // The status and the token are judged separately. A reply without a status still succeeds if it
  // brings a token, while an ok status without a token fails.
  const Case cases[] = {
      {"ok", SignIn("tok-new"), true, "tok-new", "Login done: designer on https://admin.test/user/signin"},
      {"no status", ScriptedTransport::Body(R"({"data":{"login":"designer","token":"tok-bare"}})"), true, "tok-bare",
       "Login done: designer"},
      {"error", ScriptedTransport::Error("Unknown login or wrong password"), false, "tok-old",
       "error: Unknown login or wrong password"},
      {"not JSON", ScriptedTransport::Body("<html>502 Bad Gateway</html>", 0, 502), false, "tok-old", "not JSON"},
      {"network error", ScriptedTransport::NoResponse("Connection refused"), false, "tok-old", "Connection refused"},
      {"no token", ScriptedTransport::Ok(R"({"login":"designer"})"), false, "tok-old", "holds no token"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's server for the length of the case, so that answers and recorded requests
    // start empty and the count of two below holds.
    test::ScriptedTransport server;
    server.Answer("/user/signin", SignIn("tok-old"));
    AdminLoginController::Login({}, {});
    Frames(3);
    ASSERT_EQ(Token(), "tok-old");
    // The first sign-in has already taken the tok-old answer, so this one goes to the second.
    server.Answer("/user/signin", c.reply);
    // Capturing starts after the first sign-in, so the expected line can come only from the
    // second.
    eng::LogCapture log;
    test::Counter ok, failed;
    AdminLoginController::Login(ok.Fn(), failed.Fn());
    Frames(3);
    EXPECT_EQ(ok.calls, c.success ? 1 : 0);
    EXPECT_EQ(failed.calls, c.success ? 0 : 1);
    EXPECT_EQ(Token(), c.token);
    EXPECT_TRUE(log.Contains(c.line));
    // Neither the password nor a token may be logged, whether the sign-in succeeds or fails. All
    // tokens of this test begin with tok-, so one search covers them.
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.text.find(test::kAdminPassword), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("tok-"), std::string::npos) << line.text;
    }
    const auto sent = server.RequestsTo("/user/signin");
    // One request for each Login call: a failed sign-in is not sent again.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].url, "https://admin.test/user/signin");
    EXPECT_EQ(sent[1].body, R"({"login":"designer","password":"pw-Secret-42"})");
  }
}

// The catalogue call does not sign in by itself; it sends whatever token is stored at that moment,
// and null when there is none. The disabled flag travels as the text true or false, not as a JSON
// boolean.
TEST_F(AdminLoginTest, ACallBeforeTheFirstSignInSendsANullTokenAndOneAfterItTheToken) {
  server.Answer("/perk/list", ScriptedTransport::Ok(R"({"perks":[],"total":0})"));
  PerkEditor::GetPerksCatalog(host, false, {}, {});
  Frames(3);
  server.Answer("/user/signin", SignIn("tok-1"));
  AdminLoginController::Login({}, {});
  Frames(3);
  PerkEditor::GetPerksCatalog(host, true, {}, {});
  Frames(3);
  const auto sent = server.RequestsTo("/perk/list");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, R"({"token":null,"disabled":"false"})");
  EXPECT_EQ(sent[1].body, R"({"token":"tok-1","disabled":"true"})");
}

TEST_F(AdminLoginTest, TwoQueuedSignInsBothSucceedAndTheLaterReplyGivesTheToken) {
  // The replies take 2 and 4 frames. Even if the second request waits for the first, that makes 6,
  // which fits in the 8 frames run below.
  server.Answer("/user/signin", SignIn("tok-first", 2));
  server.Answer("/user/signin", SignIn("tok-second", 4));
  test::Counter first, second;
  AdminLoginController::Login(first.Fn(), {});
  AdminLoginController::Login(second.Fn(), {});
  Frames(8);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(Token(), "tok-second");
}

// The missing host is reported through the failure callback and an error line, not by a request to
// an incomplete address.
TEST_F(AdminLoginTest, WithoutAHostNothingIsSentAndTheCallFails) {
  eng::Settings::Unset("admin.host");
  eng::LogCapture log;
  test::Counter failed;
  AdminLoginController::Login({}, failed.Fn());
  Frames(3);
  EXPECT_EQ(failed.calls, 1);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "admin.host is not set"));
}

// A sign and surrounding spaces are accepted, so " -3 " reads as -3. An exponent is not, and a
// decimal takes a single separator, which is why "1,5.5" fails.
TEST(AdminNumbersTest, WholeNumberFieldsTakeOnlyDigitsAndDecimalFieldsTakeAPointOrAComma) {
  struct Case {
    const char* text;
    bool whole;
    int64_t wholeValue;
    bool decimal;
    double decimalValue;
  };
  const Case cases[] = {
      {"12", true, 12, true, 12},      {" -3 ", true, -3, true, -3}, {"0.5", false, 0, true, 0.5},
      {"0,5", false, 0, true, 0.5},    {"1.5", false, 0, true, 1.5}, {"", false, 0, false, 0},
      {"1e3", false, 0, false, 0},     {"abc", false, 0, false, 0},  {"1,5.5", false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 77 is a marker that no case yields: after a failed read it must still be there, because the
    // readers leave their output alone when they return false.
    int64_t whole = 77;
    double decimal = 77;
    EXPECT_EQ(AdminNumbers::ReadInteger(c.text, whole), c.whole);
    EXPECT_EQ(whole, c.whole ? c.wholeValue : 77);
    EXPECT_EQ(AdminNumbers::ReadDecimal(c.text, decimal), c.decimal);
    EXPECT_EQ(decimal, c.decimal ? c.decimalValue : 77);
  }
  // A whole value is written without a decimal point, so a number that came in as 4 does not turn
  // into 4.0 in a field.
  EXPECT_EQ(AdminNumbers::FormatDecimal(4), "4");
  EXPECT_EQ(AdminNumbers::FormatDecimal(1.5), "1.5");
}

// Host and password are unset and so come from the file, while the login set by the fixture stays
// in force.
TEST_F(AdminLoginTest, TheSettingsFileGivesWhatTheEnvironmentDoesNot) {
  eng::Settings::Unset("admin.host");
  eng::Settings::Unset("admin.password");
  const std::string path = ::testing::TempDir() + "/admin-settings-test.conf";
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    // The lines cover a comment, spaces around the equals sign, a trailing slash on the host,
    // which is dropped, and a line without an equals sign, which is reported and passed over.
    std::fputs("# local server\nadmin.host = http://127.0.0.1:9/\nadmin.password=from-file\nbroken line\n", file);
    // Closing writes the buffered text out, which has to happen before the settings are read.
    std::fclose(file);
  }
  eng::Settings::Set("admin.settings_file", path);
  AdminSettings::Reload();
  // The capture starts after Reload and still sees the warning about the broken line: the file is
  // read at the first lookup, not by Reload itself.
  eng::LogCapture log;
  EXPECT_EQ(AdminSettings::Host(), "http://127.0.0.1:9");
  EXPECT_EQ(AdminSettings::Password(), "from-file");
  EXPECT_EQ(AdminSettings::Login(), "designer");
  EXPECT_TRUE(log.Contains("is not key=value"));
  std::remove(path.c_str());
}

}  // namespace
