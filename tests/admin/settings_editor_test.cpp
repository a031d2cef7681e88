// The single-value settings screen: what it shows, what each field sends (the decimal rule on rates), the
// level table edit, the reload after a success, and the store product calls of its test buttons.
#include <gtest/gtest.h>

#include "admin/admin_templates.h"
#include "admin/settings_editor.h"
#include "admin/settings_editor_hud.h"
#include "admin/store_product_editor.h"
#include "engine/core/log.h"
#include "tests/admin/admin_fixture.h"

namespace {
using test::ScriptedTransport;

// The list reply's data; levelKey is the level table's key as the server spells it.
std::string SettingsData(const std::string& levelKey = "LevelSettings") {
  // level1 is complete, level2 lacks both reward parts, and level42 has no row on the screen. The
  // fields after the table are still expected to be read, so an entry with missing parts must not
  // stop the reading.
  return R"({")" + levelKey + R"(":{"level1":{"newDwellersCount":5,"experienceThreshold":0,"businessRatingReq":5,
    "adsRewards":{"daily":5,"fixed":50},"loginRewards":[{"day":1,"reward":100}]},
    "level2":{"newDwellersCount":10,"experienceThreshold":100,"businessRatingReq":10},
    "level42":{"newDwellersCount":1,"experienceThreshold":1,"businessRatingReq":1}},
    "version":8,"userInitialBalance":5000,"buildDestroyMultiplexor":0.5,"newUserDwellerCount":10,
    "dwellerInitialBalance":100,"perkSellFeePercent":10,"dwellersIncreaseRate":0.25,"dwellersDecreaseRate":0.5})";
}

class SettingsEditorTest : public test::AdminTest {
 protected:
  void SetUp() override {
    AdminTest::SetUp();
    // SettingsEditor keeps its last response and its running edits in static state, which would
    // otherwise leak from one test into the next.
    SettingsEditor::ResetForTests();
  }
  // Queues one sign-in and one list reply before the screen exists, since opening it starts the
  // load. Later loads reuse these replies unless a test queues others.
  SettingsEditorHUD* OpenScreen(const std::string& levelKey = "LevelSettings") {
    server.Answer("/user/signin", SignIn("tok-a"));
    server.Answer("/settings/list", ScriptedTransport::Ok(SettingsData(levelKey)));
    auto* screen = eng::Instantiate(SettingsEditorTemplate())->GetComponent<SettingsEditorHUD>();
    Frames(6);
    return screen;
  }
  size_t Sent(const std::string& path) const { return server.RequestsTo(path).size(); }
};

TEST_F(SettingsEditorTest, TheScreenShowsTheServersValuesWithADecimalPointAndTheLevelsOfItsRows) {
  // The table may arrive under either spelling, and both must fill the same LevelSettings field.
  for (const char* levelKey : {"LevelSettings", "levelSettings"}) {
    SCOPED_TRACE(levelKey);
    SettingsEditorHUD* screen = OpenScreen(levelKey);
    EXPECT_EQ(screen->_userInitialBalanceInputField->text(), "5000");
    EXPECT_EQ(screen->_buildDestroyMultiplexorInputField->text(), "0.5");
    EXPECT_EQ(screen->_dwellersIncreaseRateInputField->text(), "0.25");
    EXPECT_EQ(screen->_dwellersDecreaseRateInputField->text(), "0.5");
    // The number of rows belongs to the screen and not to the data: ten rows here against three
    // entries in the reply.
    ASSERT_EQ(screen->_levels.size(), 10u);
    EXPECT_EQ(screen->_levels[1].Name, "level2");
    EXPECT_EQ(screen->_levels[1].ExperinceThresholdInputField->text(), "100");
    // A row without an entry keeps its fields; an entry without a row is not shown.
    EXPECT_EQ(screen->_levels[2].NewDwellersCountInputField->text(), "");
    // The entry without a row is still kept in the response, so it is the display that leaves it
    // out and not the reading.
    EXPECT_TRUE(SettingsEditor::SettingsResponse.data.LevelSettings.count("level42"));
    eng::Destroy(screen->gameObject());
    Frames(1);
  }
}

TEST_F(SettingsEditorTest, EachFieldSendsItsSettingAsItsKindAndATextThatDoesNotReadSendsNothing) {
  struct Case {
    // Pointers to members let one loop drive all the fields: the case names the input to fill and
    // the method its button would call.
    void (SettingsEditorHUD::*set)();
    eng::Handle<eng::ui::InputField> SettingsEditorHUD::*field;
    const char* text;
    const char* body;  // nullptr: nothing is sent
  };
  // The comma is accepted for decimals alone: "0,5" is sent as 0.5 for a rate but sends nothing
  // for the percent, which is an integer. It must not be cut to 0 either, and "1.5" for the
  // balance is refused in the same way.
  const Case cases[] = {
      {&SettingsEditorHUD::SetInitialBalance, &SettingsEditorHUD::_userInitialBalanceInputField, "7000",
       R"({"token":"tok-a","name":"userInitialBalance","value":7000})"},
      {&SettingsEditorHUD::SetInitialBalance, &SettingsEditorHUD::_userInitialBalanceInputField, "1.5", nullptr},
      {&SettingsEditorHUD::SetPerkSellFeePercent, &SettingsEditorHUD::_perkSellFeePercentInputField, "0,5", nullptr},
      {&SettingsEditorHUD::SetNewUserDwellerCount, &SettingsEditorHUD::_newUserDwellerCountInputField, "12",
       R"({"token":"tok-a","name":"newUserDwellerCount","value":12})"},
      {&SettingsEditorHUD::SetDwellerInitialBalance, &SettingsEditorHUD::_dwellerInitialBalanceInputField, "90",
       R"({"token":"tok-a","name":"dwellerInitialBalance","value":90})"},
      {&SettingsEditorHUD::SetDwellersIncreaseRate, &SettingsEditorHUD::_dwellersIncreaseRateInputField, "0.5",
       R"({"token":"tok-a","name":"dwellersIncreaseRate","value":0.5})"},
      {&SettingsEditorHUD::SetDwellersIncreaseRate, &SettingsEditorHUD::_dwellersIncreaseRateInputField, "0,5",
       R"({"token":"tok-a","name":"dwellersIncreaseRate","value":0.5})"},
      {&SettingsEditorHUD::SetDwellersDecreaseRate, &SettingsEditorHUD::_dwellersDecreaseRateInputField, "0,25",
       R"({"token":"tok-a","name":"dwellersDecreaseRate","value":0.25})"},
      {&SettingsEditorHUD::SetDwellersDecreaseRate, &SettingsEditorHUD::_dwellersDecreaseRateInputField, "x", nullptr},
      {&SettingsEditorHUD::SetBuildDestroyMultiplexor, &SettingsEditorHUD::_buildDestroyMultiplexorInputField, "0.75",
       R"({"token":"tok-a","name":"buildDestroyMultiplexor","value":0.75})"},
  };
  SettingsEditorHUD* screen = OpenScreen();
  server.Answer("/settings/edit", ScriptedTransport::Ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Counted anew for each case, because the server keeps the requests of the earlier ones.
    const size_t before = Sent("/settings/edit");
    (screen->*c.field)->SetText(c.text);
    (screen->*c.set)();
    // A successful edit starts a reload that refills the fields. The frames let it finish, so it
    // cannot overwrite the text that the next case types.
    Frames(8);
    const auto sent = server.RequestsTo("/settings/edit");
    if (!c.body) {
      EXPECT_EQ(sent.size(), before);
      continue;
    }
    ASSERT_EQ(sent.size(), before + 1);
    // Comparing the text of the body also checks the kind of the value: 7000 without a fraction
    // and 0.5 as a number, not a string.
    EXPECT_EQ(sent.back().body, c.body);
  }
}

TEST_F(SettingsEditorTest, ASuccessfulEditLoadsTheScreenAgainThroughANewSignInAndAFailureOnlyLogs) {
  SettingsEditorHUD* screen = OpenScreen();
  const size_t before = server.Requests().size();
  server.Answer("/settings/edit", ScriptedTransport::Ok());
  // The reload signs in again instead of reusing the first token, so a second sign-in reply is
  // queued.
  server.Answer("/user/signin", SignIn("tok-b"));
  screen->_userInitialBalanceInputField->SetText("6000");
  screen->SetInitialBalance();
  Frames(10);
  const auto paths = Paths();
  const std::vector<std::string> after(paths.begin() + static_cast<long>(before), paths.end());
  EXPECT_EQ(after, (std::vector<std::string>{"/settings/edit", "/user/signin", "/settings/list"}));
  // The scripted list still holds 5000, so the typed 6000 disappears. The field shows what the
  // server returned, not what was sent.
  EXPECT_EQ(screen->_userInitialBalanceInputField->text(), "5000") << "the server's value is shown again";

  server.Answer("/settings/edit", ScriptedTransport::Error("userInitialBalance must be from 0 to 1000000000000"));
  eng::LogCapture log;
  // -1 is a valid integer, so the editor sends it and leaves the range to the server, whose error
  // is scripted above.
  screen->_userInitialBalanceInputField->SetText("-1");
  screen->SetInitialBalance();
  Frames(10);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Set settings error"));
  // Without a reload the typed text survives and can be corrected.
  EXPECT_EQ(screen->_userInitialBalanceInputField->text(), "-1") << "the field keeps what was typed";
}

TEST_F(SettingsEditorTest, TheLevelTableSendsEveryRowByNameAndABadRowOrTwoRowsOfOneNameSendNothing) {
  SettingsEditorHUD* screen = OpenScreen();
  server.Answer("/settings/edit", ScriptedTransport::Ok());
  // Gives each row its own numbers, so a value sent under the wrong level shows: index 2 is level3
  // and gets 3 dwellers and a threshold of 200.
  for (size_t i = 0; i < screen->_levels.size(); ++i) {
    screen->_levels[i].NewDwellersCountInputField->SetText(std::to_string(i + 1));
    screen->_levels[i].ExperinceThresholdInputField->SetText(std::to_string(100 * i));
    screen->_levels[i].BusinessRatingReqInputField->SetText("7");
  }
  eng::LogCapture log;
  screen->SetLevels();
  Frames(8);
  auto sent = server.RequestsTo("/settings/edit");
  ASSERT_EQ(sent.size(), 1u);
  const auto body = BodyOf(sent[0]);
  // The edit uses the lower-case spelling, whichever one the list reply used.
  EXPECT_EQ(body["name"], "levelSettings");
  ASSERT_EQ(body["value"].size(), 10u);
  // The equality is exact: three numbers and nothing else, so the reward parts of a level are not
  // part of this edit.
  EXPECT_EQ(body["value"]["level3"], (eng::json::Document{{"newDwellersCount", 3}, {"experienceThreshold", 200},
                                                          {"businessRatingReq", 7}}));
  EXPECT_TRUE(log.Contains("\"level10\""));
  // The table is logged but the token of the same request must not be.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("tok-a"), std::string::npos) << line.text;

  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  // Each change hits one row out of ten, and that is enough to hold back the whole table; a
  // partial table is never sent. Two rows named "level1" would share one key in the JSON object,
  // and one of them would be lost.
  const Case cases[] = {
      {"not a number", [&] { screen->_levels[4].BusinessRatingReqInputField->SetText("1.5"); }},
      {"empty", [&] { screen->_levels[4].BusinessRatingReqInputField->SetText(""); }},
      {"two rows of one name", [&] { screen->_levels[4].Name = "level1"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the change of the previous case, so each case has one bad value and not a growing
    // number of them.
    screen->_levels[4].Name = "level5";
    screen->_levels[4].BusinessRatingReqInputField->SetText("7");
    c.spoil();
    screen->SetLevels();
    Frames(8);
    // Still the one request from the valid table at the start.
    EXPECT_EQ(Sent("/settings/edit"), 1u);
  }
}

TEST_F(SettingsEditorTest, TheEditKindsRunApartAndASecondEditOfOneKindIsRefusedWithItsFailure) {
  server.Answer("/settings/edit", ScriptedTransport::Ok("{}", 1000, 4));
  test::Counter refused;
  eng::LogCapture log;
  // No frame runs between the four calls, so all of them start before a reply can arrive. The
  // integer, decimal and level edits each have their own guard; the fourth call meets the guard of
  // the first.
  SettingsEditor::EditIntSetting(host, "version", 9, {}, {});
  SettingsEditor::EditFloatSetting(host, "dwellersIncreaseRate", 0.5, {}, {});
  SettingsEditor::EditLevelsSetting(host, "levelSettings", {}, {}, {});
  SettingsEditor::EditIntSetting(host, "version", 10, {}, refused.Fn());
  Frames(8);
  EXPECT_EQ(Sent("/settings/edit"), 3u);
  // The refused call reports through its own failure callback, so a caller waiting for a result is
  // not left hanging.
  EXPECT_EQ(refused.calls, 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Settings editing is already in process..."));
}

// Store products ------------------------------------------------------------------------------------

TEST_F(SettingsEditorTest, TheTestButtonsSendTheStoreProductRecordsWithTheAdminToken) {
  // Opening the screen signs in, and the three product calls below carry the token from it.
  SettingsEditorHUD* screen = OpenScreen();
  server.Answer("/iap/create", ScriptedTransport::Ok(R"({"_id":"iap-1"})"));
  server.Answer("/iap/list", ScriptedTransport::Ok(R"({"iaps":[],"total":0})"));
  server.Answer("/iap/1aaf6059-2526-4b6b-9a7f-4761e60ffc6e/edit", ScriptedTransport::Ok());
  eng::LogCapture log;
  // The three calls start without a frame between them. They are different kinds, so none blocks
  // another.
  screen->AddProduct();
  screen->EditProduct();
  screen->GetProducts();
  Frames(6);
  const auto created = server.RequestsTo("/iap/create");
  ASSERT_EQ(created.size(), 1u);
  // The balance is a decimal in JSON even when whole, so 250000 goes out as 250000.0.
  EXPECT_EQ(created[0].body, R"({"token":"tok-a","name":"Small Tarvs Set","description":"Money for the boss №1",)"
                             R"("productId":"1st_tarvs_pack","platform":"Android","amount":0.99,"currency":"EUR",)"
                             R"("rewards":{"balance":250000.0}})");
  const auto edited = server.RequestsTo("/iap/1aaf6059-2526-4b6b-9a7f-4761e60ffc6e/edit");
  ASSERT_EQ(edited.size(), 1u);
  // An edit carries just the parts to change: rewards here, with no name, price or platform.
  EXPECT_EQ(edited[0].body, R"({"token":"tok-a","rewards":{"balance":900000.0}})");
  ASSERT_EQ(server.RequestsTo("/iap/list").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/iap/list")[0].body, R"({"token":"tok-a"})");
  EXPECT_TRUE(log.Contains(R"({"iaps":[],"total":0})")) << "the list is logged";
}

TEST_F(SettingsEditorTest, EachStoreProductKindRunsOnceAtATimeAndACreationWithoutATokenSendsNull) {
  server.Answer("/iap/create", ScriptedTransport::Ok("{}", 1000, 4));
  server.Answer("/iap/p1/edit", ScriptedTransport::Ok("{}", 1000, 4));
  test::Counter ok;
  eng::LogCapture log;
  StoreProductEditor::IAPCreate(host, {}, ok.Fn(), {});
  StoreProductEditor::IAPEdit(host, "p1", {}, ok.Fn(), {});
  // The success counter is also passed as the failure callback, so a refusal that reported back
  // would raise the count to 3. This differs from SettingsEditor, where a refused edit does call
  // its failure callback.
  StoreProductEditor::IAPEdit(host, "p1", {}, ok.Fn(), ok.Fn());
  Frames(8);
  EXPECT_EQ(Sent("/iap/create"), 1u);
  EXPECT_EQ(Sent("/iap/p1/edit"), 1u);
  EXPECT_EQ(ok.calls, 2) << "the refused edit runs no callback";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "IAPEdit is already in process..."));
  // No sign-in has run, so the token is written as null and not left out. The compared start of
  // the body is exactly 14 characters long, up to and including the comma.
  EXPECT_EQ(server.RequestsTo("/iap/create")[0].body.substr(0, 14), R"({"token":null,)");
}

}  // namespace
