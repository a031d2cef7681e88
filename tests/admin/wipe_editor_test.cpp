// The wipe tool: the listing over cities, regions and streets one request at a time, the question every
// wipe asks first, and what a wipe logs.
#include <gtest/gtest.h>

#include "admin/admin_templates.h"
#include "admin/wipe_editor.h"
#include "admin/wipe_user_hud_unit.h"
#include "engine/core/log.h"
#include "tests/admin/admin_fixture.h"

namespace {
using test::ScriptedTransport;

// SetUp scripts the server's replies by path. A test then opens the tool, drives it through its
// buttons and frames, and judges it by the rows it shows, the requests that reached the server and
// the log.
class WipeEditorTest : public test::AdminTest {
 protected:
  void SetUp() override {
    AdminTest::SetUp();
    server.Answer("/user/signin", SignIn("tok-a"));
    server.Answer("/city/list", ScriptedTransport::Ok(R"({"cities":[{"_id":"c1","name":"City"}],"total":1})", 1000, 1));
    server.Answer("/region/list", ScriptedTransport::Ok(R"({"regions":[{"_id":"r1"},{"_id":"r2"}],"total":2})", 1000, 1));
    // Region r1: two streets of one owner and an ownerless one; r2: one street. Enough for every listing.
    for (int listing = 0; listing < 8; ++listing) {
      server.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[{"_id":"s1","owner":"u1","name":"Main"},
        {"_id":"s2","owner":"u1","name":"Second"},{"_id":"s3","name":"Lonely"}],"total":3})", 1000, 1));
      server.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[{"_id":"s4","owner":"u2","name":"Far"}],"total":1})", 1000, 1));
    }
  }
  WipeEditor* Open() {
    editor = eng::Instantiate(WipeEditorTemplate())->GetComponent<WipeEditor>();
    RunListing();
    return editor;
  }
  // Frames until the listing ends, checking that at most one request is ever in flight.
  void RunListing() {
    // A fixed number of frames, with no check that the listing has ended. With this script a
    // listing is four requests in a row, one for cities, one for regions and two for streets, and
    // they have to fit in, along with the sign-in on first opening.
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      EXPECT_LE(server.InFlight(), 1);
    }
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    // A row that no longer exists becomes a visible entry, so a stale unit shows up as a
    // difference in the compared list.
    for (const auto& unit : editor->Units()) labels.push_back(unit ? unit->Label() : "(gone)");
    return labels;
  }
  WipeEditor* editor = nullptr;
};

TEST_F(WipeEditorTest, EveryStreetIsARowListedOneRequestAtATime) {
  Open();
  // A label is the owner, an underscore and the street's name; s3 has no owner, so its label
  // starts with the underscore. Rows follow the order of the regions and of the streets in each
  // reply.
  const std::vector<std::string> expected = {"u1_Main", "u1_Second", "_Lonely", "u2_Far"};
  EXPECT_EQ(Labels(), expected);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/signin", "/city/list", "/region/list", "/street/list",
                                               "/street/list"}));
  EXPECT_EQ(server.RequestsTo("/city/list")[0].body, R"({"token":"tok-a","limit":1000})");
  // The city id comes from the reply before it, which is why the requests cannot go out together.
  EXPECT_EQ(server.RequestsTo("/region/list")[0].body, R"({"token":"tok-a","cityId":"c1","limit":1000})");
  EXPECT_EQ(server.RequestsTo("/street/list")[1].body, R"({"token":"tok-a","regionId":"r2","limit":1000})");
  EXPECT_EQ(editor->Units()[0]->_idTextArea->text(), "u1_Main");
}

TEST_F(WipeEditorTest, AListingStartedWhileOneRunsReplacesItSoNoRowIsShownTwice) {
  editor = eng::Instantiate(WipeEditorTemplate())->GetComponent<WipeEditor>();
  Frames(3);  // the first listing is under way
  // Replies to the first listing must add nothing from here on; if both listings filled the list,
  // the four streets would give eight rows.
  editor->BeginListing();
  Frames(30);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"u1_Main", "u1_Second", "_Lonely", "u2_Far"}));
  // One id per row, not per player: u1 has two rows and Lonely has no owner, yet there are four
  // entries.
  EXPECT_EQ(editor->UserIds().size(), 4u);
}

TEST_F(WipeEditorTest, AWipeIsSentOnlyOnceConfirmedAndTheWholeDatabaseOnlyWithTheWordTyped) {
  Open();
  server.Answer("/utils/clearUser", ScriptedTransport::Ok());
  server.Answer("/utils/clearDBAdminOnly", ScriptedTransport::Ok());
  eng::LogCapture log;
  // A row's wipe asks; cancelling sends nothing.
  editor->Units()[1]->_wipeButton->onClick.Invoke();
  EXPECT_TRUE(editor->IsAsking());
  EXPECT_NE(editor->_confirmText->text().find("u1_Second"), std::string::npos);
  editor->_cancelButton->onClick.Invoke();
  // Frames run after the cancel, so a request sent late would be seen too.
  RunListing();
  EXPECT_FALSE(editor->IsAsking());
  EXPECT_TRUE(server.RequestsTo("/utils/clearUser").empty());

  // The whole database needs the word: none or a wrong one sends nothing.
  editor->_allWipeButton->onClick.Invoke();
  // Checked with ASSERT because the loop below types into this field.
  ASSERT_TRUE(editor->_confirmWordField->gameObject()->activeSelf());
  // Nothing typed, the wrong case, and the word with more text after it: the match has to be
  // exact.
  for (const char* word : {"", "wipe", "WIPE ALL"}) {
    editor->_confirmWordField->SetText(word);
    editor->_confirmButton->onClick.Invoke();
    RunListing();
    // A wrong word leaves the question open, so the next one can be typed without asking again.
    EXPECT_TRUE(editor->IsAsking()) << word;
  }
  EXPECT_TRUE(server.RequestsTo("/utils/clearDBAdminOnly").empty());
  editor->_cancelButton->onClick.Invoke();

  // Confirmed, the row's player is wiped and the list built again.
  const size_t listings = server.RequestsTo("/city/list").size();
  editor->Units()[1]->_wipeButton->onClick.Invoke();
  editor->_confirmButton->onClick.Invoke();
  RunListing();
  ASSERT_EQ(server.RequestsTo("/utils/clearUser").size(), 1u);
  // Row 1 is street s2, but the request names its owner u1: a wipe takes the player, not the one
  // street, so both of u1's rows would send this body.
  EXPECT_EQ(server.RequestsTo("/utils/clearUser")[0].body, R"({"token":"tok-a","userId":"u1"})");
  EXPECT_TRUE(log.Contains("u1 wiped"));
  EXPECT_TRUE(log.Contains(R"({"userId":"u1"})")) << "the request is logged without its token";
  EXPECT_EQ(server.RequestsTo("/city/list").size(), listings + 1);

  editor->_allWipeButton->onClick.Invoke();
  editor->_confirmWordField->SetText(WipeEditor::kConfirmWord);
  editor->_confirmButton->onClick.Invoke();
  RunListing();
  ASSERT_EQ(server.RequestsTo("/utils/clearDBAdminOnly").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/utils/clearDBAdminOnly")[0].body, R"({"token":"tok-a"})");
  EXPECT_TRUE(log.Contains("All wipe start"));
  EXPECT_TRUE(log.Contains("All wiped"));
}

TEST_F(WipeEditorTest, AWipeTheServerRefusesLogsItsErrorAndNotWipedAndListsAgain) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    // Text that must appear in an error line of the log.
    const char* line;
  };
  const Case cases[] = {
      {"error", ScriptedTransport::Error("Unknown user u2"), "error: Unknown user u2"},
      {"no reply", ScriptedTransport::NoResponse("Connection refused"), "Connection refused"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Answer("/utils/clearUser", c.reply);
    const size_t listings = server.RequestsTo("/city/list").size();
    eng::LogCapture log;
    // Row 3 is Far, owned by u2. The unit is looked up afresh in each case, because the listing
    // after a wipe builds the rows again.
    editor->Units()[3]->_wipeButton->onClick.Invoke();
    editor->_confirmButton->onClick.Invoke();
    RunListing();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.line));
    // The leading space matches the end of a success line such as "u1 wiped".
    EXPECT_FALSE(log.Contains(" wiped"));
    // A refused wipe is followed by a new listing just like one that succeeded.
    EXPECT_EQ(server.RequestsTo("/city/list").size(), listings + 1);
    EXPECT_EQ(editor->Units().size(), 4u);
  }
}

TEST_F(WipeEditorTest, AListReplyThatFailsOrDoesNotReadListsWhatTheOthersGive) {
  // A transport of its own, since the fixture's queued street replies would otherwise be handed
  // out ahead of the failing ones.
  test::ScriptedTransport local;
  local.Answer("/user/signin", SignIn("tok-a"));
  local.Answer("/city/list", ScriptedTransport::Ok(R"({"cities":[{"_id":"c1"}],"total":1})"));
  local.Answer("/region/list", ScriptedTransport::Ok(R"({"regions":[{"_id":"r1"},{"_id":"r2"},{"_id":"r3"}]})"));
  // The three street replies go to r1, r2 and r3 in turn: an error, a page that is not JSON, and a
  // good list.
  local.Answer("/street/list", ScriptedTransport::Error("down"));
  local.Answer("/street/list", ScriptedTransport::Body("<html>502</html>", 0, 502));
  local.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[{"_id":"s4","owner":"u2","name":"Far"}]})"));
  eng::LogCapture log;
  editor = eng::Instantiate(WipeEditorTemplate())->GetComponent<WipeEditor>();
  Frames(20);
  // Three requests show that neither failure stopped the listing before r3.
  EXPECT_EQ(local.RequestsTo("/street/list").size(), 3u);
  EXPECT_EQ(Labels(), std::vector<std::string>{"u2_Far"});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: down"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not JSON"));
}

}  // namespace
