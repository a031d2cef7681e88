// The journal window, the expanded journal with its diagrams, the event log and the while-away report with
// the game's templates against the scripted game server: the figures and their texts, the period rows,
// the bar fills, the event rows with their fetches and jumps, and the report's gap and lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/account/main_tutorial_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/json/json_read.h"
#include "engine/ui/image.h"
#include "screens/check_report_dialog.h"
#include "screens/diagram_default_unit.h"
#include "screens/diagram_history_unit.h"
#include "screens/diagram_main_unit.h"
#include "screens/diagram_unit.h"
#include "screens/event_unit.h"
#include "screens/main_journal_hud.h"
#include "screens/second_expanded_events.h"
#include "screens/second_expanded_graph_ui.h"
#include "tests/hud/building_screens_fixture.h"
#include "hud/main_main_hud.h"
#include "world/cam_mover.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// A summary day: the fields given, the rest 0.
std::string Day(const std::string& fields = "") { return "{" + fields + "}"; }
// Joins the days with commas into one JSON array. The comma goes in front of a day once the list
// holds something, so there is none at either end, and no days give "[]".
std::string Days(const std::vector<std::string>& days) {
  std::string list;
  for (const auto& d : days) list += (list.empty() ? "" : ",") + d;
  return "[" + list + "]";
}

// Shared by the journal, event log and report tests. The helpers script a reply first and open the
// window after it, because opening is what sends the request.
class JournalScreensTest : public test::BuildingScreensTest {
 protected:
  // The summary is static and outlives the windows, so it is emptied here; otherwise the next test
  // would start with the days of this one.
  void TearDown() override {
    UserLogController::UserSummarise = {};
    BuildingScreensTest::TearDown();
  }
  // The days go out in the order given, oldest first as the expanded journal reads them. With
  // frames above 0 the reply stays on its way for that many frames.
  void AnswerDays(const std::vector<std::string>& days, int frames = 0) {
    _server.Answer("/user/summarize", ScriptedTransport::Ok(Days(days), 1000, frames));
  }
  // Reads the "days" field of the newest summary request, so it can be used after each opening in
  // a loop although earlier requests stay recorded. Gives -1 when no request was sent, which
  // matches no expected count.
  int LastDaysAsked() const {
    auto sent = _server.RequestsTo("/user/summarize");
    if (sent.empty()) return -1;
    auto body = eng::json::Parse(sent.back().body).value_or(eng::json::Document());
    return body["days"].get<int>();
  }
  // Runs 30 frames so that the window can come up and a reply without delay can be shown. The
  // pointer is borrowed from the window's Instance handle and is null if the window did not open,
  // so callers assert on it before use and fetch it anew after each opening.
  static MainJournalHUD* OpenJournal() {
    MainLayerController::ShowWindow("JournalHUD");
    Frames(30);
    return MainJournalHUD::Instance.get();
  }
  // Same as OpenJournal, but through the second layer, which the tests close again with
  // SecondLayerController::HideWindow.
  static SecondExpandedGraphUI* OpenExpanded() {
    SecondLayerController::ShowWindow("ExpandedJournalUI");
    Frames(30);
    return SecondExpandedGraphUI::Instance.get();
  }
  // Turns each legend row into "label=value", for example "Goods sold=+30", so that one comparison
  // covers the label, the value and the row's place in the legend.
  static std::vector<std::string> Legend(const DiagramUnit& diagram) {
    std::vector<std::string> rows;
    for (const auto& row : diagram.HistoryUnits()) rows.push_back(row->_labelTextArea->text() + "=" + row->_valueTextArea->text());
    return rows;
  }
};

TEST_F(JournalScreensTest, TheJournalShowsTodaysNetTotalOfAllCategories) {
  struct Case {
    std::string day;
    std::string text;
  };
  // The sign is split from the amount, and zero takes the minus form. In the last case 500 - 100 -
  // 300 + 200 - 50 = 250, the same as the "total" the day carries.
  const Case cases[] = {
      {Day(), "- $0.00"},
      {Day(R"("building":-250)"), "- $250.00"},
      {Day(R"("perksell":200,"ads":50)"), "+ $250.00"},
      // Tenant rent, deposits, racket and theft count as the diagrams show them.
      {Day(R"("perksell":500,"streetrent":-100,"deposits":-300,"racket":200,"stolen":-50,"total":250)"), "+ $250.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // Has to be scripted before the journal opens, since the opening fetches the summary.
    AnswerDays({c.day});
    MainJournalHUD* journal = OpenJournal();
    ASSERT_NE(journal, nullptr);
    // The journal needs today alone, while the expanded journal asks for 30 days.
    EXPECT_EQ(LastDaysAsked(), 1);
    EXPECT_EQ(journal->_totalIncomeTextArea->text(), c.text);
    // Showing the main HUD takes the journal down, so the next case opens it again and fetches its
    // own day.
    MainLayerController::ShowWindow("MainHUD");
    Frames(30);
  }
}

TEST_F(JournalScreensTest, TheJournalsButtonsOpenTheExpandedJournalTheEventsAndTheAdvertQuestion) {
  AnswerDays({Day()});
  // An empty log is enough here: the events window gets a reply to its fetch and has no rows to
  // build.
  _server.Answer("/user/log", ScriptedTransport::Ok(R"({"logs":[]})"));
  // The button is a pointer to a member, not a button, because the journal is opened anew for each
  // case and a handle taken earlier would belong to a window that is gone.
  struct Case {
    eng::Handle<eng::ui::Button> MainJournalHUD::*button;
    std::function<bool()> opened;
  };
  // The first two cases look for the window's Instance. The advert case counts dialogs and needs
  // exactly one, so a dialog left over from elsewhere would fail it.
  const Case cases[] = {
      {&MainJournalHUD::_moreInfoButton, [] { return static_cast<bool>(SecondExpandedGraphUI::Instance); }},
      {&MainJournalHUD::_eventsButton, [] { return static_cast<bool>(SecondExpandedEvents::Instance); }},
      {&MainJournalHUD::_adsButton, [] { return OpenDialogs() == 1; }},
  };
  for (const Case& c : cases) {
    MainJournalHUD* journal = OpenJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(UiDriver::Click(((*journal).*c.button)->gameObject()));
    Frames(30);
    EXPECT_TRUE(c.opened());
    // Cleans up after all three cases alike, whichever of them opened something: the second layer
    // is hidden and open questions are closed, so the next case starts from the journal alone.
    SecondLayerController::HideWindow();
    for (auto* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) dialog->Hide();
    Frames(30);
  }
}

TEST_F(JournalScreensTest, TheAdvertQuestionClosesOnceTheViewHasStartedAndReturnsToTheMainHud) {
  AnswerDays({Day()});
  // Scripted before the click, so that the start of the view succeeds; the question is expected to
  // close after that.
  _server.Answer("/ads/startview", ScriptedTransport::Ok(R"({"_id":"view1","name":"fixed","amount":100})"));
  MainJournalHUD* journal = OpenJournal();
  ASSERT_NE(journal, nullptr);
  ASSERT_TRUE(UiDriver::Click(journal->_adsButton->gameObject()));
  // Two frames bring up the question. The longer wait comes after its button is pressed, when the
  // request and the window change have to finish.
  Frames(2);
  ASSERT_EQ(OpenDialogs(), 1);
  YesNoDialog* question = YesNoDialog::GetLastInstance();
  // rfind with position 0 finds the text at the very start or not at all, so this is a "starts
  // with" check. The rest of the sentence is left open.
  EXPECT_EQ(question->_descTextArea->text().rfind("Watch an advert and earn", 0), 0u);
  // The press goes to the button that GetNoButton returns, and by the end of the wait exactly one
  // startview request must have been sent.
  ASSERT_TRUE(UiDriver::Click(question->GetNoButton()->gameObject()));
  Frames(30);
  ASSERT_EQ(_server.RequestsTo("/ads/startview").size(), 1u);
  // Only the advert service's own notice may be left: the question is gone.
  for (YesNoDialog* open : eng::GameObject::FindObjectsOfType<YesNoDialog>())
    EXPECT_NE(open->_descTextArea->text().rfind("Watch an advert and earn", 0), 0u);
  // The journal's Instance is empty once the main HUD has taken its place.
  EXPECT_EQ(MainJournalHUD::Instance.get(), nullptr);
}

TEST_F(JournalScreensTest, TheExpandedJournalHasTheLatestBlockAndAPeriodRowPerSpanTheDaysReach) {
  struct Case {
    size_t days;
    std::string block;
    std::vector<std::string> periods;
  };
  // The block is named after the index of the last day, counted from 0, so 30 days give "Day 29".
  // Ten days reach past one week but not to two, so the rows stop at "Week".
  const Case cases[] = {
      {30, "Day 29", {"Today", "Week", "Two weeks", "Three weeks", "Month"}},
      {10, "Day 9", {"Today", "Week"}},
      {1, "Day 0", {"Today"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    // Every day is the same, 10 earned and 4 spent, so a day's total is 6 and any sum tells how
    // many days went into it.
    std::vector<std::string> days(c.days, Day(R"("perksell":10,"building":-4)"));
    AnswerDays(days);
    SecondExpandedGraphUI* panel = OpenExpanded();
    ASSERT_NE(panel, nullptr);
    // The request is for 30 days whatever comes back; a shorter history shows in the reply, not in
    // the question.
    EXPECT_EQ(LastDaysAsked(), 30);
    EXPECT_EQ(panel->_defaultDiagramUnit->_dayNumberTextArea->text(), c.block);
    // The block's diagrams sum the days before its own; its total is its own day's.
    const std::string blockIncome = c.days == 1 ? "0" : "+" + std::to_string(10 * (c.days - 1));
    // With 30 days the block sums 29 of them to "+290", with 10 days nine of them to "+90". A
    // single day has none before it and gives "0" without a sign.
    EXPECT_EQ(panel->_defaultDiagramUnit->_incomeDiagramUnit->_totalValueTextArea->text().rfind(blockIncome, 0), 0u);
    EXPECT_EQ(panel->_defaultDiagramUnit->_totalIncomeTextArea->text(), "6 <sprite=7>");
    std::vector<std::string> periods;
    for (const auto& row : panel->DiagramUnits()) periods.push_back(row->_dayNumberTextArea->text());
    EXPECT_EQ(periods, c.periods);
    // The first period row is "Today", so its total is one day's 10 - 4 = 6, this time with a plus
    // sign that the block's own total does not have.
    EXPECT_EQ(panel->DiagramUnits().front()->_totalIncomeTextArea->text().rfind("+6", 0), 0u);
    SecondLayerController::HideWindow();
    Frames(30);
  }
}

TEST_F(JournalScreensTest, BarFillsAreCumulativeAndAZeroKeepsItsLegendRowWithoutASegment) {
  // Two equal days are needed because the block's diagrams leave out its own day. What remains is
  // one day of 30 + 10 + 60 = 100, so the shares can be read as percentages.
  AnswerDays({Day(R"("perksell":30,"dwellersrentIncome":10,"ads":60)"), Day(R"("perksell":30,"dwellersrentIncome":10,"ads":60)")});
  SecondExpandedGraphUI* panel = OpenExpanded();
  ASSERT_NE(panel, nullptr);
  const DiagramUnit& income = *panel->_defaultDiagramUnit->_incomeDiagramUnit;
  std::vector<float> fills;
  for (const auto& segment : income.ValuesUnits()) fills.push_back(segment->fillAmount());
  ASSERT_EQ(fills.size(), 3u);
  // Each segment is filled up to the end of its share and not just by its share: 30 of 100, then
  // 30 + 10 = 40, then 40 + 60 = 100.
  EXPECT_FLOAT_EQ(fills[0], 0.3f);
  EXPECT_FLOAT_EQ(fills[1], 0.4f);
  EXPECT_FLOAT_EQ(fills[2], 1.0f);
  // Siblings are drawn in order, so index 0 is painted first. The full bar has to be there, or it
  // would cover the two shorter ones.
  EXPECT_EQ(income.ValuesUnits()[2]->gameObject()->transform()->GetSiblingIndex(), 0) << "the longest lies behind";
  const auto legend = Legend(income);
  // Eight legend rows stand beside three segments: a category at zero keeps its row, as
  // "Rewards=0" shows, but adds nothing to the bar.
  ASSERT_EQ(legend.size(), 8u);
  EXPECT_EQ(legend[0].rfind("Goods sold=+30", 0), 0u);
  EXPECT_EQ(legend[3].rfind("Rewards=0", 0), 0u);
  // No day has any spending, so the other diagram lists its five rows and has no segment at all.
  EXPECT_EQ(Legend(*panel->_defaultDiagramUnit->_outcomeDiagramUnit).size(), 5u);
  EXPECT_TRUE(panel->_defaultDiagramUnit->_outcomeDiagramUnit->ValuesUnits().empty());
}

TEST_F(JournalScreensTest, ReopeningTheExpandedJournalLeavesNoRowsOfTheFillBefore) {
  AnswerDays(std::vector<std::string>(30, Day(R"("ads":5)")));
  // The second round is the real check. FindObjectsOfType looks through the whole scene, so rows
  // that survived the first closing would raise both counts.
  for (int opening = 0; opening < 2; ++opening) {
    SecondExpandedGraphUI* panel = OpenExpanded();
    ASSERT_NE(panel, nullptr);
    // Thirty days give five period rows, "Today" to "Month". The 13 legend rows are the 8 of the
    // block's income diagram and the 5 of its outcome diagram.
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<DiagramMainUnit>().size(), 5u);
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<DiagramHistoryUnit>().size(), 13u);
    SecondLayerController::HideWindow();
    Frames(30);
  }
}

// Adds a building "b1" to the world for the log to speak of. An opened log first fetches its
// entries and then the compact record of the buildings they name, so most tests script both
// replies.
class EventLogTest : public JournalScreensTest {
 protected:
  // The base set-up runs first, then the building is added and given a few frames. MiniInfo and
  // the jump test look up b1's point and depend on it standing there.
  void SetUp() override {
    JournalScreensTest::SetUp();
    BuildsController::UpdateBuild(Record("b1", "A", 2));
    Frames(3);
  }
  // The name is put in quotes here, but data is inserted as it is and must already be valid JSON,
  // such as "{}" or an object with a buildId.
  static std::string Entry(const std::string& name, const std::string& data, int64_t createdAt = 100) {
    return R"({"eventName":")" + name + R"(","createdAt":)" + std::to_string(createdAt) + R"(,"data":)" + data + "}";
  }
  // Entries keep their order, and the rows are expected in the same order. No entries give an
  // empty "logs" array; frames delays the reply as in AnswerDays.
  void AnswerLog(const std::vector<std::string>& entries, int frames = 0) {
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
    _server.Answer("/user/log", ScriptedTransport::Ok(R"({"logs":[)" + list + "]}", 1000, frames));
  }
  // The compact record of b1, standing on its point (or without a position).
  std::string MiniInfo(bool positioned) const {
    // The point is read only in the positioned case, since the conditional evaluates just the
    // branch it takes. For that case b1 must already stand in the world.
    const BuildPoint* point = PointOf("b1");
    const std::string pos = positioned ? R"({"x":)" + std::to_string(point->XCoord) + R"(,"y":)" + std::to_string(point->CrutchYCoord()) + "}"
                                       : R"({"x":null,"y":null})";
    // The type "kiosk" is where the "Kiosk" in the expected sentences comes from; the log entries
    // themselves carry only the building's id.
    return R"({"pos":)" + pos + R"(,"owner":"A","typeId":"kiosk"})";
  }
  static SecondExpandedEvents* OpenEvents() {
    SecondLayerController::ShowWindow("Events");
    Frames(30);
    return SecondExpandedEvents::Instance.get();
  }
  // Looks at the whole chain of parents, so a button that is on inside a hidden row counts as not
  // shown. A missing component counts the same way.
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
};

TEST_F(EventLogTest, EachEventHasItsSentenceItsJumpButtonAndItsFetch) {
  struct Case {
    std::string name;
    std::string sentence;
    // The button and the fetch are separate expectations: a cancelled construction still needs the
    // record for its sentence but has nowhere to jump to, and a rating change needs neither.
    bool button;
    bool fetch;
  };
  const Case cases[] = {
      {"build_create", "Kiosk was built", true, true},
      {"build_cancel", "Kiosk: construction cancelled", false, true},
      {"build_connectionlost", "Kiosk lost its supplier", true, true},
      {"build_reward", "Kiosk earned a level reward", true, true},
      {"build_perksell", "Kiosk sold goods for 120", true, true},
      {"perk_start_positive", "Kiosk started production", true, true},
      {"perk_stop_positive", "Kiosk stopped production", true, true},
      {"perk_produced_negative", "Kiosk has all it needs", true, true},
      {"perk_produced_positive_all", "Kiosk: the warehouse is full", true, true},
      {"dwellers_outdone", "All tenants left Kiosk.", true, true},
      {"user_topchange_up", "Your place in the rating changed", false, false},
      {"user_topchange_down", "Your place in the rating changed", false, false},
  };
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(MiniInfo(true)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case carries the same data, also where the sentence has no use for it. Of the
    // sentences only the one for build_perksell shows the 120.
    AnswerLog({Entry(c.name, R"({"buildId":"b1","amount":120,"perkId":"x"})")});
    // Requests pile up over the cases, so the count is taken before the window opens and each case
    // is judged by the difference.
    const size_t fetchesBefore = _server.RequestsTo("/build/b1/infoMini").size();
    SecondExpandedEvents* log = OpenEvents();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(log->Events().size(), 1u);
    const EventUnit& row = *log->Events()[0];
    EXPECT_TRUE(row.gameObject()->activeSelf());
    EXPECT_EQ(row._infoTextArea->text(), c.sentence);
    EXPECT_EQ(Shown(row._useButton.get()), c.button);
    EXPECT_EQ(_server.RequestsTo("/build/b1/infoMini").size() - fetchesBefore, c.fetch ? 1u : 0u);
    SecondLayerController::HideWindow();
    Frames(30);
  }
}

TEST_F(EventLogTest, AnEventWithoutALogoIsHiddenAndAnUnknownOneKeepsTheTemplatesRow) {
  // The window is opened first because the template to be changed belongs to it. The fill under
  // test is the one that the call to Show starts further down.
  SecondLayerController::ShowWindow("Events");
  Frames(2);
  SecondExpandedEvents* log = SecondExpandedEvents::Instance.get();
  ASSERT_NE(log, nullptr);
  // The template's logos with one more for an event name the log does not know.
  eng::Template row = log->_defaultUnitGO;
  // The lambda holds a copy of the old template. Calling through the log's own template instead
  // would run this same function again without end.
  log->_defaultUnitGO.build = [row](eng::GameObject& root) {
    row.build(root);
    auto* unit = root.GetComponent<EventUnit>();
    // Only the event name is new; the image is borrowed from the first logo, so the template must
    // have at least one.
    unit->_logos.push_back({"street_party", unit->_logos[0]._image, "UI/HUD/Disc", eng::Color::white()});
  };
  AnswerLog({Entry("street_party", R"({"buildId":"b1"})"), Entry("no_logo_event", R"({"buildId":"b1"})")});
  // The changed template takes effect for rows built from now on, hence a second fill of the open
  // window.
  log->Show();
  Frames(10);
  ASSERT_EQ(log->Events().size(), 2u);
  EXPECT_TRUE(log->Events()[0]->gameObject()->activeSelf());
  // A logo alone is enough to show the row, but without a known sentence its text is empty and it
  // has no button.
  EXPECT_EQ(log->Events()[0]->_infoTextArea->text(), "");
  EXPECT_FALSE(Shown(log->Events()[0]->_useButton.get()));
  EXPECT_FALSE(log->Events()[1]->gameObject()->activeSelf());
  // Both entries name b1, yet no record is fetched: neither event has a sentence that would need
  // one.
  EXPECT_TRUE(_server.RequestsTo("/build/b1/infoMini").empty());
}

TEST_F(EventLogTest, TheJumpMovesTheCameraToTheBuildingAndReturnsToTheMainHud) {
  AnswerLog({Entry("build_create", R"({"buildId":"b1","amount":10})")});
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(MiniInfo(true)));
  SecondExpandedEvents* log = OpenEvents();
  ASSERT_NE(log, nullptr);
  ASSERT_EQ(log->Events().size(), 1u);
  // The jump needs a camera rig, so the test makes one. Its origin point is set before the first
  // frame runs, and it is that point the jump is expected to move.
  auto* rig = eng::GameObject::Create("Rig")->AddComponent<CamMover>();
  rig->_originPoint = eng::GameObject::Create("Pivot")->transform();
  Frames(1);
  // Makes sure this rig is the one in CamMover::Instance; with another rig there the positions
  // below would say nothing about the jump.
  ASSERT_EQ(CamMover::Instance.get(), rig);
  ASSERT_TRUE(UiDriver::Click(log->Events()[0]->_useButton->gameObject()));
  Frames(30);
  const eng::Vector3 at = PointOf("b1")->transform()->position();
  const eng::Vector3 origin = CamMover::Instance->GetOrigin()->position();
  // Only x and z are compared, the place on the ground; the height of the origin is left open.
  EXPECT_NEAR(origin.x, at.x, 1e-3);
  EXPECT_NEAR(origin.z, at.z, 1e-3);
  EXPECT_EQ(SecondExpandedEvents::Instance.get(), nullptr);
  EXPECT_NE(MainMainHUD::Instance.get(), nullptr);
}

TEST_F(EventLogTest, ABuildingWithoutPositionOrAnUnknownTypeShowsNoButton) {
  struct Case {
    std::string info;
    std::string sentence;
  };
  // The two cases fail at different points. Without a position the type still gives the name, so
  // the sentence stands and just the button is missing; with an unknown type there is no sentence
  // either, although a position is given.
  const Case cases[] = {{MiniInfo(false), "Kiosk was built"}, {R"({"pos":{"x":1,"y":2},"owner":"A","typeId":"nope"})", ""}};
  for (const Case& c : cases) {
    AnswerLog({Entry("build_create", R"({"buildId":"b1"})")});
    _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(c.info));
    SecondExpandedEvents* log = OpenEvents();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Events()[0]->_infoTextArea->text(), c.sentence);
    EXPECT_FALSE(Shown(log->Events()[0]->_useButton.get()));
    SecondLayerController::HideWindow();
    Frames(30);
  }
}

TEST_F(EventLogTest, RecordsAreFetchedOncePerBuildingAFewAtATimeAndALateReplyDoesNothing) {
  std::vector<std::string> entries;
  // i % 6 spreads the 12 entries over c0 to c5, so each building is named twice and a fetch per
  // row would show as two requests.
  for (int i = 0; i < 12; ++i) entries.push_back(Entry("build_reward", R"({"buildId":"c)" + std::to_string(i % 6) + R"("})"));
  AnswerLog(entries);
  // Replies take 5 frames so that requests overlap. If they came back at once, the limit on
  // simultaneous fetches could not be seen.
  for (int i = 0; i < 6; ++i) _server.Answer("/build/c" + std::to_string(i) + "/infoMini", ScriptedTransport::Ok(MiniInfo(true), 1000, 5));
  SecondLayerController::ShowWindow("Events");
  int most = 0;
  for (int frame = 0; frame < 80; ++frame) {
    Frames(1);
    // Sampled after each frame to catch the peak. The 80 frames leave ample room for six records,
    // three at a time.
    most = std::max(most, _server.InFlight());
  }
  EXPECT_LE(most, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(_server.RequestsTo("/build/c" + std::to_string(i) + "/infoMini").size(), 1u) << i;
  ASSERT_NE(SecondExpandedEvents::Instance.get(), nullptr);
  // All 12 rows have their sentence, so one reply served both rows of its building.
  for (const auto& row : SecondExpandedEvents::Instance->Events()) EXPECT_EQ(row->_infoTextArea->text(), "Kiosk earned a level reward");

  // The window closes while a record is on its way.
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(MiniInfo(true), 1000, 20));
  AnswerLog({Entry("build_create", R"({"buildId":"b1"})")});
  // Closes the window of the first part, so that the next opening fetches the newly scripted log.
  SecondLayerController::HideWindow();
  Frames(30);
  SecondLayerController::ShowWindow("Events");
  // Eight frames let the log arrive and the record's request go out, while its reply needs 20. The
  // window is therefore closed with the record still on its way, and the 60 frames after that let
  // it come in.
  Frames(8);
  SecondLayerController::HideWindow();
  Frames(60);
  // One request shows that the fetch had really started before the closing; the late reply must
  // then neither crash nor bring the window back.
  EXPECT_EQ(_server.RequestsTo("/build/b1/infoMini").size(), 1u);
  EXPECT_EQ(SecondExpandedEvents::Instance.get(), nullptr);
}

TEST_F(EventLogTest, TwoOpeningsInARowLeaveOnlyTheRowsOfTheSecondReply) {
  // The replies differ in their number of rows, two and then one, so the final count tells which
  // of them was used.
  AnswerLog({Entry("user_topchange_up", "{}"), Entry("user_topchange_up", "{}")}, 10);
  AnswerLog({Entry("user_topchange_down", "{}")}, 10);
  SecondLayerController::ShowWindow("Events");
  Frames(2);
  SecondExpandedEvents* log = SecondExpandedEvents::Instance.get();
  ASSERT_NE(log, nullptr);
  // Called after 2 frames, while the first reply still needs several more, so both replies arrive
  // after the second opening.
  log->Show();
  Frames(40);
  EXPECT_EQ(_server.RequestsTo("/user/log").size(), 2u);
  // One row means the second reply alone. Two would be the first reply, and three both of them
  // added together.
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<EventUnit>().size(), 1u);
}

TEST(EventTimeTest, CreatedAtZeroIsTheLocalStartOf1970) {
  const char* before = std::getenv("TZ");
  // The value is copied because setenv may change what getenv's pointer refers to. The pointer
  // itself is kept only to tell an unset variable from an empty one.
  const std::string saved = before ? before : "";
  struct Case {
    const char* zone;
    const char* date;
    const char* time;
  };
  // In POSIX zone strings the sign counts westward: JST-9 is nine hours ahead of UTC and gives
  // 09:00, while EST5 is five behind and falls on the evening of 31 December 1969. The date has
  // the month first.
  for (const Case& c : {Case{"UTC0", "01/01/70", "00:00"}, Case{"JST-9", "01/01/70", "09:00"}, Case{"EST5", "12/31/69", "19:00"}}) {
    setenv("TZ", c.zone, 1);
    // Makes the C library read TZ again; without it a changed variable need not reach the local
    // time conversion.
    tzset();
    EXPECT_EQ(EventUnit::DateText(0), c.date) << c.zone;
    EXPECT_EQ(EventUnit::TimeText(0), c.time) << c.zone;
  }
  // Puts the zone back for the tests that follow, and removes the variable if there was none. The
  // checks above are EXPECT and not ASSERT, so this also runs after a failure.
  if (before) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

// The report depends on the login profile: the gap between the last two sign-ins and the state of
// tutorial scenario 3. Away sets both, and has to be called before the report opens.
class WhileAwayReportTest : public JournalScreensTest {
 protected:
  // Only the difference between the two sign-ins matters, so the earlier one is a fixed round
  // number. The guide is cleared first because the profile is static and a completed scenario from
  // an earlier case would still be in it.
  static void Away(int64_t seconds, bool scenario3Completed) {
    auto& profile = LoginController::LoginResponse.data;
    profile.signins.prev = 1'000'000;
    profile.signins.last = 1'000'000 + seconds;
    profile.guide.clear();
    if (scenario3Completed)
      profile.guide.push_back({eng::json::ToJson(MainTutorialController::TutorScenario{3, 10, true, 0})});
  }
  // Searches the scene for the dialog after 30 frames. Null is a valid result: the report closes
  // itself when its summary is refused.
  static CheckReportDialog* OpenReport() {
    PopUpLayerController::ShowWindow<CheckReportDialog>();
    Frames(30);
    return eng::GameObject::FindObjectOfType<CheckReportDialog>();
  }
  static bool Shown(const eng::Handle<eng::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(WhileAwayReportTest, TheGapDecidesTheReportAndTheDaysItAsksFor) {
  struct Case {
    int64_t gap;
    bool completed;
    bool shown;
    int days;
  };
  // The limit is four hours, 14400 s, and counts as reached at exactly that. Days are rounded up,
  // so 86401 s, one second over a day, asks for 2. The last gap is long enough, but scenario 3 is
  // not completed.
  const Case cases[] = {{14399, true, false, 1}, {14400, true, true, 1}, {86401, true, true, 2}, {90000, false, false, 2}};
  AnswerDays({Day()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    Away(c.gap, c.completed);
    EXPECT_EQ(CheckReportDialog::NeedToShow(), c.shown);
    // Opened even where NeedToShow says no, because the number of days asked for is checked in
    // those cases too.
    CheckReportDialog* report = OpenReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(LastDaysAsked(), c.days);
    report->Hide();
    Frames(30);
  }
}

TEST_F(WhileAwayReportTest, TheLinesShowWhatChangedAndTheTotalKeepsItsSign) {
  struct Case {
    std::vector<std::string> days;
    bool dwellers, stolen, racket;
    std::string total;
  };
  // The total is summed over the days, 300 - 50 = 250 in the last case. A plus stands apart from
  // the number, a minus directly before it after a leading space, and thousands are split by a
  // space.
  const Case cases[] = {
      {{Day(R"("total":1500)")}, false, false, false, "+ 1 500 <sprite=4 tint=1>"},
      {{Day(R"("total":-250)")}, false, false, false, " -250 <sprite=4 tint=1>"},
      {{Day(R"("total":300,"stolen":-100,"racket":400,"dwellersRolesChanges":{"trainees":3})"), Day(R"("total":-50)")},
       true, true, true, "+ 250 <sprite=4 tint=1>"},
  };
  Away(20000, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    AnswerDays(c.days);
    CheckReportDialog* report = OpenReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(Shown(report->_dwellersContainer), c.dwellers);
    EXPECT_EQ(Shown(report->_stolenBuisnessContainer), c.stolen);
    EXPECT_EQ(Shown(report->_stolenMafiaContainer), c.racket);
    EXPECT_EQ(report->_totalTarvs->text(), c.total);
    // Only the last case has lines with figures. There the three trainees appear as dwellers, the
    // theft keeps its minus and the racket money gets a plus.
    if (c.racket) {
      EXPECT_EQ(report->_totalDwellers->text(), "+ 3 dwellers");
      EXPECT_EQ(report->_totalStolenBuisness->text(), "-100");
      EXPECT_EQ(report->_totalStolenMafia->text(), "+ 400 <sprite=4 tint=1>");
    }
    report->Hide();
    Frames(30);
  }
}

TEST_F(WhileAwayReportTest, ARefusedSummaryClosesTheReportAndTheDetailButtonOpensTheJournal) {
  Away(20000, true);
  _server.Answer("/user/summarize", ScriptedTransport::Error("nope"));
  // The result is not used: the refused summary should have closed the report within these frames,
  // which the search on the next line confirms.
  OpenReport();
  EXPECT_EQ(eng::GameObject::FindObjectOfType<CheckReportDialog>(), nullptr);
  AnswerDays({Day()});
  CheckReportDialog* report = OpenReport();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(UiDriver::Click(report->_showDetailed->gameObject()));
  // The button does two things, and both are checked: the report goes away and the expanded
  // journal opens in the second layer.
  Frames(30);
  EXPECT_EQ(eng::GameObject::FindObjectOfType<CheckReportDialog>(), nullptr);
  EXPECT_NE(SecondExpandedGraphUI::Instance.get(), nullptr);
}

}  // namespace
