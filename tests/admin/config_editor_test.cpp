// The full configuration editor: every row's setting and JSON type, the version field, one save at a time,
// fractions read whole, and the read-only level table.
#include <gtest/gtest.h>

#include "admin/admin_templates.h"
#include "admin/level_settings_display.h"
#include "admin/level_settings_unit.h"
#include "admin/main_config_setter.h"
#include "admin/main_settings_display.h"
#include "engine/core/log.h"
#include "engine/ui/ui_driver.h"
#include "tests/admin/admin_fixture.h"

namespace {
using test::ScriptedTransport;

// The order and gaps of the level table matter to the last test: level10 stands before level2, and
// level2 has no loginRewards, so sorting and the zero reward count are both exercised. The two
// coefficients written as 2 and 1 look like integers here although their rows send decimals.
constexpr const char* kSettings = R"({"LevelSettings":{
    "level10":{"newDwellersCount":50,"experienceThreshold":25000,"businessRatingReq":50,"adsRewards":{"daily":5,"fixed":500},
      "loginRewards":[{"day":1,"reward":1000},{"day":2,"reward":2000}]},
    "level2":{"newDwellersCount":10,"experienceThreshold":100,"businessRatingReq":10,"adsRewards":{"daily":4,"fixed":100}}},
  "version":8,"onlySelfDwellers":0,"pushMinIntervall":3600,"userInitialBalance":5000,"userBankruptBalance":1000,
  "buildDestroyMultiplexor":0.5,"newUserDwellerCount":10,"dwellerInitialBalance":100,"dwellerInfiniteBalance":true,
  "perkSellFeePercent":10,"dwellersIncreaseRate":0.25,"dwellersDecreaseRate":0.75,"ratingCalcPeriod":600,
  "BusinessGoodRatingCoeff":2,"BusinessNormalRatingCoeff":1,"BusinessBadRatingCoeff":0.5,
  "BusinessGoodRatingPerkPriceChangePercent":10,"BusinessNormalRatingPerkPriceChangePercent":0,
  "BusinessBadRatingPerkPriceChangePercent":-10})";

class ConfigEditorTest : public test::AdminTest {
 protected:
  // Scripts the replies first and instantiates afterwards, so that the sign-in and the list load
  // of the screen find their answers, then runs frames until the load is through. One scripted
  // reply serves repeated requests to its path, which is why a single list answer also covers the
  // reload after each save.
  MainConfigSetter* Open() {
    server.Answer("/user/signin", SignIn("tok-a"));
    server.Answer("/settings/list", ScriptedTransport::Body(std::string(R"({"status":"ok","data":)") + kSettings +
                                                            R"(,"timestamp":"1000"})"));
    server.Answer("/settings/edit", ScriptedTransport::Ok());
    root = eng::Instantiate(ConfigEditorTemplate());
    Frames(8);
    return root->GetComponent<MainConfigSetter>();
  }
  // A missing field adds a non-fatal failure and returns a shared empty row, static so that the
  // reference stays valid. That row has no parametr, so a caller must check it before use, as the
  // row test does with ASSERT_TRUE.
  MainSettingsDisplay::Row& RowOf(const std::string& field) {
    for (auto& row : root->GetComponent<MainSettingsDisplay>()->_rows)
      if (row.field == field) return row;
    ADD_FAILURE() << "no row " << field;
    static MainSettingsDisplay::Row none;
    return none;
  }
  eng::GameObject* root = nullptr;
};

TEST_F(ConfigEditorTest, EveryRowShowsItsValueAndSendsItsSettingAsItsJsonType) {
  enum class Type { Integer, Decimal, Boolean };
  struct Case {
    const char* field;
    const char* shown;  // "on" / "off" for a toggle
    const char* typed;  // nullptr: a toggle, flipped
    Type type;
    const char* value;  // the JSON value sent
  };
  // Decimal rows take a comma as well as a point: "0,75" is sent as 0.75. A whole number typed
  // into a decimal row keeps the decimal type, so "3" goes out as 3.0, while integer rows send
  // bare integers.
  const Case cases[] = {
      {"version", "8", "9", Type::Integer, "9"},
      {"onlySelfDwellers", "0", "1", Type::Integer, "1"},
      {"pushMinIntervall", "3600", "60", Type::Integer, "60"},
      {"userInitialBalance", "5000", "7000", Type::Integer, "7000"},
      {"userBankruptBalance", "1000", "10", Type::Integer, "10"},
      {"buildDestroyMultiplexor", "0.5", "0,75", Type::Decimal, "0.75"},
      {"newUserDwellerCount", "10", "11", Type::Integer, "11"},
      {"dwellerInitialBalance", "100", "101", Type::Integer, "101"},
      {"dwellerInfiniteBalance", "on", nullptr, Type::Boolean, "false"},
      {"perkSellFeePercent", "10", "12", Type::Integer, "12"},
      {"dwellersIncreaseRate", "0.25", "0.5", Type::Decimal, "0.5"},
      {"dwellersDecreaseRate", "0.75", "0,5", Type::Decimal, "0.5"},
      {"ratingCalcPeriod", "600", "300", Type::Integer, "300"},
      {"BusinessGoodRatingCoeff", "2", "3", Type::Decimal, "3.0"},
      {"BusinessNormalRatingCoeff", "1", "1.5", Type::Decimal, "1.5"},
      {"BusinessBadRatingCoeff", "0.5", "0.25", Type::Decimal, "0.25"},
      {"BusinessGoodRatingPerkPriceChangePercent", "10", "15", Type::Integer, "15"},
      {"BusinessNormalRatingPerkPriceChangePercent", "0", "1", Type::Integer, "1"},
      {"BusinessBadRatingPerkPriceChangePercent", "-10", "-20", Type::Integer, "-20"},
  };
  MainConfigSetter* setter = Open();
  ASSERT_TRUE(setter->Init);
  // Ties the table to the screen: a row added to the editor without a case here fails at this
  // count.
  EXPECT_EQ(root->GetComponent<MainSettingsDisplay>()->_rows.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto& row = RowOf(c.field);
    ASSERT_TRUE(row.parametr);
    EXPECT_EQ(row.parametr->ParamName, c.field);
    EXPECT_EQ(eng::ui::UiDriver::ReadText(row.parametr->applyButton->gameObject()), std::string("Set ") + c.field);
    if (c.typed) {
      // The cast relies on typed being null exactly for toggle rows. A case with the wrong kind
      // would read the object as the wrong class.
      auto* text = static_cast<MainSettingsDisplay::SomeParametr*>(row.parametr.get());
      EXPECT_EQ(text->InputField->text(), c.shown);
      text->InputField->SetText(c.typed);
    } else {
      auto* toggle = static_cast<MainSettingsDisplay::BoolParametr*>(row.parametr.get());
      EXPECT_EQ(toggle->InputField->isOn() ? "on" : "off", std::string(c.shown));
      // The scripted value is true, so switching off is the change that gives the expected
      // "false".
      toggle->InputField->SetIsOn(false);
    }
    // The server keeps the requests of all earlier rows, so the check below looks at the growth by
    // one and not at a total.
    const size_t before = server.RequestsTo("/settings/edit").size();
    row.parametr->applyButton->onClick.Invoke();
    // These frames must cover the save and the load that ends it. If a save were still running,
    // the click for the next row would be refused.
    Frames(8);
    const auto sent = server.RequestsTo("/settings/edit");
    ASSERT_EQ(sent.size(), before + 1);
    const auto body = BodyOf(sent.back());
    EXPECT_EQ(body["token"], "tok-a");
    EXPECT_EQ(body["name"], c.field);
    // Comparing the dumped text tells 3.0 from 3, which a numeric comparison would treat as equal.
    EXPECT_EQ(body["value"].dump(), c.value);
    EXPECT_EQ(body["value"].is_number_integer(), c.type == Type::Integer);
    EXPECT_EQ(body["value"].is_number_float(), c.type == Type::Decimal);
    EXPECT_EQ(body["value"].is_boolean(), c.type == Type::Boolean);
  }
}

// The save state lasts from the click to the end of the following load, and the row buttons share
// it with the version button. Three clicks fall into that span here and one request results.
TEST_F(ConfigEditorTest, ASaveEndsInALoadAndASecondSaveUntilThenIsRefusedWithAlreadySet) {
  MainConfigSetter* setter = Open();
  const size_t lists = server.RequestsTo("/settings/list").size();
  eng::LogCapture log;
  RowOf("version").parametr->applyButton->onClick.Invoke();
  // No frame runs between the two clicks, so this one meets the save that the version row has just
  // begun.
  RowOf("perkSellFeePercent").parametr->applyButton->onClick.Invoke();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Already set.."));
  EXPECT_TRUE(setter->IsSaving());
  Frames(1);
  setter->_changeVersionButton->onClick.Invoke();  // still saving: the load has not ended
  Frames(8);
  EXPECT_FALSE(setter->IsSaving());
  const auto sent = server.RequestsTo("/settings/edit");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(BodyOf(sent[0])["name"], "version");
  // One load for the one accepted save; the refused clicks must not cause loads of their own.
  EXPECT_EQ(server.RequestsTo("/settings/list").size(), lists + 1);
  // The captured lines cover the accepted save and the refusals, and the sign-in token may appear
  // in none of them.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("tok-a"), std::string::npos) << line.text;

  // Afterwards the version field sends "version" with the integer typed into it.
  setter->_versionText->SetText("12");
  setter->_changeVersionButton->onClick.Invoke();
  Frames(8);
  // The whole body is compared as text, so the order of the keys and the integer form of 12 are
  // fixed too.
  EXPECT_EQ(server.RequestsTo("/settings/edit").back().body, R"({"token":"tok-a","name":"version","value":12})");
  // Both settings are integers, so "12.5" here and "1,5" in the fee row fail to parse and send
  // nothing. The total stays at two: the first save and the 12. Neither failed parse may leave the
  // editor in its saving state, or the fee row would report a refusal instead of its parse error.
  setter->_versionText->SetText("12.5");
  setter->_changeVersionButton->onClick.Invoke();
  auto& fee = RowOf("perkSellFeePercent");
  static_cast<MainSettingsDisplay::SomeParametr*>(fee.parametr.get())->InputField->SetText("1,5");
  fee.parametr->applyButton->onClick.Invoke();
  Frames(8);
  EXPECT_EQ(server.RequestsTo("/settings/edit").size(), 2u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Cannot parse param perkSellFeePercent"));
}

TEST_F(ConfigEditorTest, FractionsAreReadWholeAndTheLevelTableIsShownInLevelOrder) {
  MainConfigSetter* setter = Open();
  const auto& data = setter->CurrentSettingsResponse.data;
  EXPECT_EQ(data.dwellersIncreaseRate, 0.25);
  EXPECT_EQ(data.BusinessBadRatingCoeff, 0.5);
  EXPECT_EQ(data.perkSellFeePercent, 10) << "the fields after the fractions are read too";
  EXPECT_EQ(setter->_versionText->text(), "8");
  // A reference to the live list, so the size check after the failed load sees the current units
  // and not a copy.
  const auto& units = root->GetComponent<LevelSettingsDisplay>()->_levelSettingsUnits;
  ASSERT_EQ(units.size(), 2u);
  // Order follows the level number. Sorting the keys as text would put "level10" first, because
  // '1' comes before '2'.
  EXPECT_EQ(units[0]->_keyText->text(), "level2");
  EXPECT_EQ(units[0]->_loginRewardsInfo->text(), "0") << "a level without login rewards";
  EXPECT_EQ(units[0]->_daily->text(), "4");
  EXPECT_EQ(units[1]->_keyText->text(), "level10");
  EXPECT_EQ(units[1]->_loginRewardsInfo->text(), "2");
  EXPECT_EQ(units[1]->_fixed->text(), "500");

  // A failed load leaves the record and the units as they were.
  server.Answer("/settings/list", ScriptedTransport::Error("down"));
  server.Answer("/settings/edit", ScriptedTransport::Error("version must be from 1 to 1000"));
  // Zero parses as an integer, so the editor sends it and the refusal comes from the scripted
  // server reply.
  setter->_versionText->SetText("0");
  setter->_changeVersionButton->onClick.Invoke();
  Frames(8);
  EXPECT_EQ(setter->CurrentSettingsResponse.data.version, 8);
  EXPECT_EQ(units.size(), 2u);
  // A failure has to end the saving state as well, otherwise each later save would be refused with
  // "Already set..".
  EXPECT_FALSE(setter->IsSaving());
}

}  // namespace
