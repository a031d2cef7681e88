// The building-type editor: rows and display by one, what an edit and a creation send, and a type saved
// unchanged going back as the server holds it.
#include <gtest/gtest.h>

#include "admin/admin_templates.h"
#include "admin/builds_editor_hud.h"
#include "admin/builds_editor_hud_unit.h"
#include "admin/builds_editor_perk_unit_hud.h"
#include "engine/core/log.h"
#include "tests/admin/admin_fixture.h"

namespace {
using test::ScriptedTransport;

// The order matters: p1 comes first and so becomes the first perk unit of a row, which the tests
// reach as _perks[0].
constexpr const char* kPerks = R"({"perks":[
  {"name":"Ink","cost":30,"antipods":[],"_id":"p1","perkType":"positive","duration":60},
  {"name":"Grain","cost":20,"antipods":["need"],"_id":"g1","perkType":"goods","duration":60}],"total":2})";

// A: a perk made and needed, a disabled perk, a fractional need and property, three limits. B: no perks.
constexpr const char* kTypes = R"({"buildTypes":[
  {"properties":{"speed":0.5,"zeta":2},"name":"Press","dwellers":{"category":"employee","limits":[4,6,8]},
   "perks":{"positive":[{"_id":"t1","perkId":"p1","count":10},{"_id":"t2","perkId":"g1","count":3}],
            "negative":[{"_id":"t3","perkId":"g1","opponentPerkCount":"1.5"},{"_id":"t4","perkId":"gone","opponentPerkCount":2}]},
   "buildingTime":20,"_id":"A","description":"Prints.","price":500,"dwellersRent":4,"landRent":2,
   "buildCategory":"production","minUserLevel":3},
  {"properties":{},"name":"Shed","dwellers":{"category":"staff","limits":[1,2]},"perks":{"positive":[],"negative":[]},
   "buildingTime":5,"_id":"B","description":"","price":50,"dwellersRent":1,"landRent":1,"buildCategory":"housing","minUserLevel":0},
  {"name":"Hut","dwellers":{"category":"staff","limits":[1]},"perks":{"positive":[],"negative":[]},
   "buildingTime":5,"_id":"C","description":"","price":40,"dwellersRent":1,"landRent":1,"buildCategory":"housing","minUserLevel":0}],
  "total":3})";

// Opens the editor screen against a server that knows two perks and three types, and waits until
// the rows are there. The answers are queued before the screen is created because it starts
// loading by itself.
class BuildEditorTest : public test::AdminTest {
 protected:
  void SetUp() override {
    AdminTest::SetUp();
    server.Answer("/user/signin", SignIn("tok-a"));
    server.Answer("/perk/list", ScriptedTransport::Ok(kPerks));
    server.Answer("/buildType/list", ScriptedTransport::Ok(kTypes));
    // One load asks for the list twice. The first reply fills the enabled rows, and this second,
    // empty one leaves the other list without rows.
    server.Answer("/buildType/list", ScriptedTransport::Ok(R"({"buildTypes":[],"total":0})"));
    server.Answer("/buildType/A/edit", ScriptedTransport::Ok());
    server.Answer("/buildType/B/edit", ScriptedTransport::Ok());
    server.Answer("/buildType/create", ScriptedTransport::Ok(R"({"_id":"new"})"));
    screen = eng::Instantiate(BuildsEditorTemplate())->GetComponent<BuildsEditorHUD>();
    Frames(10);
    // A fatal failure in SetUp keeps the test body from running, so Row is not used on a list that
    // is too short.
    ASSERT_EQ(screen->_allEnabledBuilds.size(), 3u);
  }
  // Counts in reply order: 0 is Press (A), 1 is Shed (B) and 2 is Hut (C).
  BuildsEditorHUDUnit* Row(size_t i) { return screen->_allEnabledBuilds[i].get(); }
  // The body of the last request to path, or null.
  eng::json::Document LastBody(const std::string& path) {
    const auto sent = server.RequestsTo(path);
    return sent.empty() ? eng::json::Document() : BodyOf(sent.back());
  }

  BuildsEditorHUD* screen = nullptr;
};

// The stored order and the order on screen differ: Press is first in the list but has a higher
// sibling index than Hut. Display by one steps through the stored order.
TEST_F(BuildEditorTest, RowsRunInReverseReplyOrderWhileDisplayByOneCountsInReplyOrder) {
  EXPECT_EQ(Row(0)->_nameInputField->text(), "Press");
  EXPECT_GT(Row(0)->transform()->GetSiblingIndex(), Row(2)->transform()->GetSiblingIndex());
  EXPECT_FALSE(screen->UpdateNow());
  screen->FlipDisplayType();
  EXPECT_TRUE(Row(0)->gameObject()->activeSelf());
  EXPECT_FALSE(Row(1)->gameObject()->activeSelf());
  // The button shows the current index and the last index, both from zero, so three types give
  // 0/2.
  EXPECT_EQ(screen->_buttonText->text(), "Display all[0/2]");
  struct Step {
    int delta;
    int index;
    bool next, prev;
  };
  // Steps are clamped to the list. From 0, +1 gives 1; +5 would give 6 and stops at 2, where the
  // next button goes off; -9 would give -7 and stops at 0, where the previous button goes off.
  for (const Step& step : {Step{1, 1, true, true}, Step{5, 2, false, true}, Step{-9, 0, true, false}}) {
    screen->ChangeIndex(step.delta);
    EXPECT_EQ(screen->_currentIndex, step.index);
    EXPECT_EQ(screen->_buttonText->text(), "Display all[" + std::to_string(step.index) + "/2]");
    EXPECT_TRUE(Row(step.index)->gameObject()->activeSelf());
    EXPECT_EQ(screen->_nextButton->interactable(), step.next);
    EXPECT_EQ(screen->_prevButton->interactable(), step.prev);
  }
  screen->FlipDisplayType();
  EXPECT_EQ(screen->_buttonText->text(), "Display by one");
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Row(i)->gameObject()->activeSelf());
}

// Loading a type into the fields and reading them back must lose nothing, or saving one change
// would alter the rest of the type. The argument of EditBuild is the disabled flag to be sent.
TEST_F(BuildEditorTest, ATypeSavedUnchangedGoesBackAsTheServerHoldsIt) {
  ASSERT_TRUE(Row(0)->EditBuild(false));
  Frames(6);
  const auto body = LastBody("/buildType/A/edit");
  // LastBody gives null when nothing was sent, so this stops the test before the fields are
  // compared.
  ASSERT_FALSE(body.is_null());
  EXPECT_EQ(body["token"], "tok-a");
  EXPECT_EQ(body["name"], "Press");
  EXPECT_EQ(body["description"], "Prints.");
  EXPECT_EQ(body["price"], 500);
  EXPECT_EQ(body["dwellersRent"], 4);
  EXPECT_EQ(body["landRent"], 2);
  EXPECT_EQ(body["buildCategory"], "production");
  EXPECT_EQ(body["dwellers"], eng::json::Document::parse(R"({"category":"employee","limits":[4,6,8]})"));
  EXPECT_EQ(body["buildingTime"], 20);
  // The positive and negative lists go back as one array, made perks first, with the perk id and
  // count but without the entries' own ids. The need that arrived as the text "1.5" leaves as a
  // number, and the perk missing from the catalogue is kept.
  EXPECT_EQ(body["perks"], eng::json::Document::parse(R"([{"perkId":"p1","count":10},{"perkId":"g1","count":3},
      {"perkId":"g1","opponentPerkCount":1.5},{"perkId":"gone","opponentPerkCount":2.0}])"));
  EXPECT_EQ(body["properties"], eng::json::Document::parse(R"({"speed":0.5,"zeta":2.0})"));
  EXPECT_EQ(body["minUserLevel"], 3);
  EXPECT_EQ(body["disabled"], false);
}

// A zero means that the perk is left out, not sent with a count of 0. The row also has a unit for
// the perk missing from the catalogue, or its need would remain in the list. The result is an
// empty array, not null.
TEST_F(BuildEditorTest, ARowWhoseCountsAreAllZeroSendsAnEmptyPerkList) {
  for (auto& perk : Row(0)->_perks) {
    perk->_countInputField->SetText("0");
    perk->_needInputField->SetText("0");
  }
  ASSERT_TRUE(Row(0)->EditBuild(false));
  Frames(6);
  EXPECT_EQ(LastBody("/buildType/A/edit")["perks"], eng::json::Document::array());
}

TEST_F(BuildEditorTest, ACreationSendsLevelZeroEnabledAndNoProperties) {
  BuildsEditorHUDUnit* add = screen->_addUnit.get();
  add->_nameInputField->SetText("Kiosk");
  add->_buildCategoryInputField->SetText("shop");
  add->_dwellerCategoryInputField->SetText("staff");
  for (auto* field : {&add->_priceInputField, &add->_dwellersRentInputField, &add->_landRentInputField,
                      &add->_buildingTimeInputField})
    (*field)->SetText("7");
  // The typed 9 is there to be ignored: the body below must carry level 0.
  add->_minimalLevelInputField->SetText("9");
  add->_dwellersLimits[0]->SetText("2");
  add->_dwellersLimits[1]->SetText("3");
  add->_perks[0]->_countInputField->SetText("5");
  // The add button follows the fields in the screen's update, so it needs a frame before its state
  // is read.
  Frames(1);
  EXPECT_TRUE(add->_addButton->interactable());
  add->AddBuild();
  Frames(6);
  const auto body = LastBody("/buildType/create");
  ASSERT_FALSE(body.is_null());
  // Null, where an edit sends an object of names and values.
  EXPECT_EQ(body["properties"], nullptr);
  EXPECT_EQ(body["minUserLevel"], 0);
  EXPECT_EQ(body["disabled"], false);
  EXPECT_EQ(body["dwellers"]["limits"], eng::json::Document::parse("[2,3]"));
  // Just the perk that was given a count is sent; the units left untouched add no entries.
  EXPECT_EQ(body["perks"], eng::json::Document::parse(R"([{"perkId":"p1","count":5}])"));
}

// The check sits in EditBuild, which reads the fields when it is called and returns false before
// sending. The button stays usable, so it is no sign that the values can be read.
TEST_F(BuildEditorTest, AFieldThatDoesNotReadAsAWholeNumberSendsNothing) {
  struct Case {
    const char* name;
    // A pointer to a member, so that one loop can spoil a different field of the same row in each
    // case.
    eng::Handle<eng::ui::InputField> BuildsEditorHUDUnit::*field;
    const char* text;
  };
  const Case cases[] = {
      {"cleared level", &BuildsEditorHUDUnit::_minimalLevelInputField, ""},
      {"point in price", &BuildsEditorHUDUnit::_priceInputField, "0.5"},
      {"comma in price", &BuildsEditorHUDUnit::_priceInputField, "0,5"},
      {"fraction in building time", &BuildsEditorHUDUnit::_buildingTimeInputField, "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildsEditorHUDUnit* row = Row(1);
    (row->*c.field)->SetText(c.text);
    Frames(1);
    EXPECT_TRUE(row->_editButton->interactable()) << "the field does not keep the buttons off";
    EXPECT_FALSE(row->EditBuild(true));
    // Frames are run first, so that a request queued by mistake would have been sent by the time
    // of the check.
    Frames(4);
    EXPECT_TRUE(server.RequestsTo("/buildType/B/edit").empty());
    // The record is copied out of the row before Init gets it, so Init does not read from the
    // field it fills. This restores the spoiled field, and the next case fails on its own field
    // alone.
    const BuildEditor::BuildType shown = row->_buildType;
    row->Init(shown, false);
  }
}

// B comes without perks, so the body shows nothing but the need typed here. The comma is read as a
// decimal separator and 0.5 is sent. The need stays valid afterwards, so the count of 1.5 alone
// makes the second save fail.
TEST_F(BuildEditorTest, ANeededCountTakesAFractionAndAProducedCountOnlyWholeNumbers) {
  BuildsEditorPerkUnitHUD* ink = Row(1)->_perks[0].get();
  ink->_needInputField->SetText("0,5");
  ASSERT_TRUE(Row(1)->EditBuild(false));
  Frames(6);
  EXPECT_EQ(LastBody("/buildType/B/edit")["perks"], eng::json::Document::parse(R"([{"perkId":"p1","opponentPerkCount":0.5}])"));
  ink->_countInputField->SetText("1.5");
  EXPECT_FALSE(Row(1)->EditBuild(false));
}

// The pass saves A, B and C one after another, with a new sign-in before each save. Then it loads
// as at the start: sign-in, perks and the two type lists, ten requests in all.
TEST_F(BuildEditorTest, UpdateAllSendsEveryEnabledRowInTurnPastAFailingOneAndThenLoadsAgain) {
  server.Answer("/buildType/B/edit", ScriptedTransport::Error("price must be at least 0"));
  server.Answer("/buildType/C/edit", ScriptedTransport::Ok());
  screen->FlipDisplayType();  // hidden rows are sent too
  // The loading in SetUp has already sent requests; those before this mark are left out of the
  // comparison.
  const size_t before = server.Requests().size();
  screen->UpdateAllEnabledBuilds();
  screen->UpdateAllEnabledBuilds();  // ignored while the pass runs
  EXPECT_TRUE(screen->UpdateNow());
  Frames(40);
  std::vector<std::string> sent;
  for (size_t i = before; i < server.Requests().size(); ++i) sent.push_back(server.Requests()[i].path);
  const std::vector<std::string> expected = {"/user/signin", "/buildType/A/edit", "/user/signin", "/buildType/B/edit",
                                             "/user/signin", "/buildType/C/edit", "/user/signin", "/perk/list",
                                             "/buildType/list", "/buildType/list"};
  // The whole sequence is compared, so a pass started by the second press would show up as extra
  // requests.
  EXPECT_EQ(sent, expected);
  EXPECT_FALSE(screen->UpdateNow());
}

// A has the properties speed and zeta, in that order. The jumps of 5 and -5 stop at the last and
// the first of them.
TEST_F(BuildEditorTest, ThePropertyPagerStaysWithinItsProperties) {
  BuildsEditorProperties& pager = Row(0)->_properties;
  pager.ChangeIndex(5);
  Frames(1);
  EXPECT_EQ(pager._propertyName->text(), "zeta");
  // Here the index from zero stands before the number of properties, so the last of two reads 1/2.
  // The display button differs: it shows the last index after the slash.
  EXPECT_EQ(pager._propertieslabel->text(), "Properties 1/2");
  pager.ChangeIndex(-5);
  EXPECT_EQ(pager._propertyName->text(), "speed");
  pager._propertyCount->SetText("0,25");
  Frames(1);
  std::map<std::string, double> properties;
  ASSERT_TRUE(pager.GetProperties(properties));
  // The edited property has its new value, and zeta, which is not on display, is still returned
  // with the value it was loaded with.
  EXPECT_EQ(properties, (std::map<std::string, double>{{"speed", 0.25}, {"zeta", 2}}));
  // The pager is on speed, so this renames it to the name of the other property. A map would hold
  // just one of the two, so GetProperties refuses and the row is not saved.
  pager._propertyName->SetText("zeta");
  Frames(1);
  EXPECT_FALSE(pager.GetProperties(properties)) << "two properties with one name";
  EXPECT_FALSE(Row(0)->EditBuild(false));
}

}  // namespace
