// The perk editor: pairs on screen, the order a pair is sent in, "Edit all" and the pair creation.
#include <gtest/gtest.h>

#include "admin/admin_templates.h"
#include "admin/perks_editor_hud.h"
#include "admin/perks_editor_hud_unit.h"
#include "engine/core/log.h"
#include "tests/admin/admin_fixture.h"

namespace {
using test::ScriptedTransport;

// The antipods of a negative perk hold the ids of positive ones. n1 lists two, n2 one, n3 none,
// and n4 an id that is not in the list. p2 is never a first antipod, so it gets no row of its own.
constexpr const char* kEnabledPerks = R"({"perks":[
  {"name":"Ink","cost":30,"antipods":[],"_id":"p1","perkType":"positive","duration":60},
  {"name":"Paper","cost":40,"antipods":[],"_id":"p2","perkType":"positive","duration":70},
  {"name":"Need ink","cost":0,"antipods":["p1","p2"],"_id":"n1","perkType":"negative","duration":90},
  {"name":"Need ink too","cost":0,"antipods":["p1"],"_id":"n2","perkType":"negative","duration":95},
  {"name":"Need nothing","cost":0,"antipods":[],"_id":"n3","perkType":"negative","duration":5},
  {"name":"Need gone","cost":0,"antipods":["zz"],"_id":"n4","perkType":"negative","duration":5}],"total":6})";

class PerkEditorTest : public test::AdminTest {
 protected:
  // The screen loads two lists through the same path, enabled perks first and disabled ones
  // second, so the replies must be queued in that order. They have to be in place before the
  // screen is instantiated.
  PerksEditorHUD* OpenScreen() {
    server.Answer("/user/signin", SignIn("tok-a"));
    server.Answer("/perk/list", ScriptedTransport::Ok(kEnabledPerks));
    server.Answer("/perk/list", ScriptedTransport::Ok(R"({"perks":[],"total":0})"));
    auto* screen = eng::Instantiate(PerksEditorTemplate())->GetComponent<PerksEditorHUD>();
    Frames(8);
    return screen;
  }
  // The paths sent after the first count requests.
  std::vector<std::string> PathsAfter(size_t count) const {
    // Works on a copy of the paths and caps the count at its size, so a count beyond the end gives
    // an empty list and not an invalid iterator.
    auto paths = Paths();
    return {paths.begin() + static_cast<long>(std::min(count, paths.size())), paths.end()};
  }
};

TEST_F(PerkEditorTest, EachNeededPerkIsPairedWithItsFirstAntipodAndTheNewestRowComesFirst) {
  eng::LogCapture log;
  PerksEditorHUD* screen = OpenScreen();
  // Four negative perks give two rows: n3 has nothing to pair with and the antipod of n4 does not
  // exist.
  ASSERT_EQ(screen->_allEnabledPerks.size(), 2u);
  PerksEditorHUDUnit* first = screen->_allEnabledPerks[0].get();
  PerksEditorHUDUnit* second = screen->_allEnabledPerks[1].get();
  EXPECT_EQ(first->_positiveNameInputField->text(), "Ink");
  EXPECT_EQ(first->_negativeNameInputField->text(), "Need ink");
  EXPECT_EQ(first->_negativeDurationInputField->text(), "90");
  EXPECT_EQ(first->_costInputField->text(), "30");
  // p1 is the first antipod of both n1 and n2, so the same positive perk appears in two rows.
  EXPECT_EQ(second->_positiveNameInputField->text(), "Ink");
  EXPECT_EQ(second->_negativeNameInputField->text(), "Need ink too");
  // The list keeps loading order while the screen shows the reverse: the row made later gets the
  // lower sibling index and stands on top.
  EXPECT_LT(second->transform()->GetSiblingIndex(), first->transform()->GetSiblingIndex());
  EXPECT_TRUE(log.Contains("n3 has no antipod"));
  EXPECT_TRUE(screen->_allDisabledPerks.empty());
}

TEST_F(PerkEditorTest, ADisabledPairGoesNeededPerkFirstAndAFailureThereLeavesTheProducedPerk) {
  struct Case {
    const char* name;
    bool disable;
    bool firstFails;
    std::vector<std::string> sent;
  };
  // Enabling sends the positive perk first, disabling sends the negative one first. In the failing
  // case the request for n1 is refused, so p1 is never sent and stays enabled.
  const Case cases[] = {
      {"enable", false, false, {"/user/signin", "/perk/p1/edit", "/perk/n1/edit"}},
      {"disable", true, false, {"/user/signin", "/perk/n1/edit", "/perk/p1/edit"}},
      {"disable fails", true, true, {"/user/signin", "/perk/n1/edit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A transport for each case starts with no replies and no requests, so a reply left over from
    // one case cannot answer the next.
    test::ScriptedTransport local;
    local.Answer("/user/signin", SignIn("tok-a"));
    local.Answer("/perk/list", ScriptedTransport::Ok(kEnabledPerks));
    local.Answer("/perk/list", ScriptedTransport::Ok(R"({"perks":[],"total":0})"));
    // The error belongs to whichever request goes first, p1 when enabling and n1 when disabling;
    // the other path is scripted to succeed, so a request sent there by mistake would show up in
    // the list.
    local.Answer("/perk/p1/edit", c.firstFails && !c.disable ? ScriptedTransport::Error("no") : ScriptedTransport::Ok());
    local.Answer("/perk/n1/edit", c.firstFails && c.disable ? ScriptedTransport::Error("no") : ScriptedTransport::Ok());
    auto* screen = eng::Instantiate(PerksEditorTemplate())->GetComponent<PerksEditorHUD>();
    Frames(8);
    // Leaves out the requests made while the screen opened.
    const size_t before = local.Requests().size();
    PerksEditorHUDUnit* row = screen->_allEnabledPerks[0].get();
    row->_disabledToggle->SetIsOn(c.disable);
    row->_costInputField->SetText("35");
    ASSERT_TRUE(row->EditPerk([] {}));
    Frames(10);
    std::vector<std::string> sent;
    for (size_t i = before; i < local.Requests().size(); ++i) sent.push_back(local.Requests()[i].path);
    EXPECT_EQ(sent, c.sent);
    for (const auto& request : local.Requests()) {
      const std::string disabled = c.disable ? "true}" : "false}";
      if (request.path == "/perk/n1/edit") {
        // Both antipods go back to the server although the row shows just the first. Sending only
        // "p1" would drop the link to p2.
        EXPECT_EQ(request.body, R"({"token":"tok-a","antipods":["p1","p2"],"name":"Need ink","duration":90,"disabled":)" + disabled);
      } else if (request.path == "/perk/p1/edit") {
        // The cost typed into the row belongs to the positive perk; the body for n1 carries no
        // cost.
        EXPECT_EQ(request.body, R"({"token":"tok-a","cost":35,"name":"Ink","duration":60,"disabled":)" + disabled);
      }
    }
    eng::Destroy(screen->gameObject());
    // Gives the destruction a frame to take effect while this case's transport still exists.
    Frames(1);
  }
}

TEST_F(PerkEditorTest, EditAllSendsTheRowsOneAfterAnotherAndThenLoadsAgain) {
  PerksEditorHUD* screen = OpenScreen();
  server.Answer("/perk/p1/edit", ScriptedTransport::Ok());
  server.Answer("/perk/n1/edit", ScriptedTransport::Ok());
  server.Answer("/perk/n2/edit", ScriptedTransport::Ok());
  // The reload after the last row asks for both lists again, so two more replies are queued in the
  // same order as on opening.
  server.Answer("/perk/list", ScriptedTransport::Ok(kEnabledPerks));
  server.Answer("/perk/list", ScriptedTransport::Ok(R"({"perks":[],"total":0})"));
  const size_t before = server.Requests().size();
  eng::LogCapture log;
  screen->EditAllPerks();
  Frames(30);
  // Each row signs in for itself and sends its pair before the next row starts. p1 appears twice
  // because both rows contain it, and the two list loads come once, after the last row.
  const std::vector<std::string> expected = {"/user/signin", "/perk/p1/edit", "/perk/n1/edit", "/user/signin",
                                             "/perk/p1/edit", "/perk/n2/edit", "/user/signin", "/perk/list",
                                             "/perk/list"};
  EXPECT_EQ(PathsAfter(before), expected);
  // Rows sent at the same time would trip the guard against parallel edits.
  EXPECT_FALSE(log.Contains("already in process"));
  // The reload replaces the rows; appending would leave four.
  EXPECT_EQ(screen->_allEnabledPerks.size(), 2u);
}

TEST_F(PerkEditorTest, ANewPairNamesTheNewProducedPerkAndAFailedProducedPerkCreatesNothingMore) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply positiveReply;
    size_t creations;
    bool success;
  };
  // The third case is a reply that succeeds but carries no "_id". Without it the negative perk has
  // no antipod to name, so it counts as a failure just like a refusal.
  const Case cases[] = {
      {"created", ScriptedTransport::Ok(R"({"_id":"new-p","name":"Ink","perkType":"positive"})"), 2, true},
      {"refused", ScriptedTransport::Error("cost must be at least 0"), 1, false},
      {"no id", ScriptedTransport::Ok(R"({"name":"Ink"})"), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedTransport local;
    local.Answer("/perk/create", c.positiveReply);
    local.Answer("/perk/create", ScriptedTransport::Ok(R"({"_id":"new-n"})"));
    test::Counter ok, failed;
    // No sign-in has run here, so the token goes out as null. The values are the two names, the
    // cost of 30, and the durations 60 and 90 for the positive and the negative perk.
    PerkEditor::PerkAdd(host, {"Ink", "Need ink", 30, 60, 90}, ok.Fn(), failed.Fn());
    Frames(6);
    const auto sent = local.RequestsTo("/perk/create");
    ASSERT_EQ(sent.size(), c.creations);
    EXPECT_EQ(sent[0].body, R"({"token":null,"cost":30,"name":"Ink","duration":60,"perkType":"positive"})");
    if (c.creations == 2) {
      // The id from the first reply becomes the antipod of the second perk, so the two creations
      // cannot run side by side.
      EXPECT_EQ(sent[1].body, R"({"token":null,"antipods":["new-p"],"name":"Need ink","duration":90,"perkType":"negative"})");
    }
    // Exactly one of the two callbacks runs, and it runs once for the whole pair, not once for
    // each perk.
    EXPECT_EQ(ok.calls, c.success ? 1 : 0);
    EXPECT_EQ(failed.calls, c.success ? 0 : 1);
  }
}

TEST_F(PerkEditorTest, ARowWithAFieldThatIsNotAWholeNumberSendsNothing) {
  PerksEditorHUD* screen = OpenScreen();
  const size_t before = server.Requests().size();
  // Both decimal spellings are refused, since a duration is a whole number; "0,5" must not slip
  // through as 0 or 5.
  for (const char* text : {"0.5", "0,5", "1.5", "x"}) {
    SCOPED_TRACE(text);
    PerksEditorHUDUnit* row = screen->_allEnabledPerks[0].get();
    row->_positiveDurationInputField->SetText(text);
    // The refusal is reported at once by the return value; the frames after it would expose a
    // request, even a sign-in, sent later.
    EXPECT_FALSE(row->EditPerk());
    Frames(3);
    EXPECT_EQ(server.Requests().size(), before);
  }
}

}  // namespace
