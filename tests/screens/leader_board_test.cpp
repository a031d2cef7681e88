// The rating board: the slots, rows and own row for the player's place, rounded scores, escaped names, and
// the countdown from the next recalculation's server time.
#include <string>
#include <vector>

#include "engine/text/rich_text_escape.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/forpes_unit_pop_up.h"
#include "screens/pop_up_leader_board.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using Board = PopUpLeaderBoard;

// The board is requested by the player's region and marks the player's own row, so both the region
// and the login are set before it opens.
class LeaderBoardTest : public test::DialogTest {
 protected:
  // The region id becomes part of the path that AnswerBoard scripts, /region/r1/topUsers. With
  // another id the board would ask at a path that has no reply.
  void SetUp() override {
    DialogTest::SetUp();
    LoginController::LoginResponse.data.regionId = "r1";
    LoginController::LoginResponse.data.login = "my-login";
  }
  // A board of count users, "u1" (the player, login "my-login") at place own (0: not on it); user i scores
  // 100 - i, or scores[i] where given.
  void AnswerBoard(int count, int own, std::vector<std::string> scores = {}, long long nextCalcFromNow = 3600) {
    std::string users;
    for (int i = 0; i < count; ++i) {
      // Places count from 1 and i from 0. An own of 0 therefore never matches, and no user on the
      // board is the player.
      const bool mine = i + 1 == own;
      const std::string id = mine ? "u1" : "p" + std::to_string(i + 1);
      // Scores are given as text and go into the JSON without quotes, so "13.5" arrives as a
      // number with its fraction.
      const std::string score = i < static_cast<int>(scores.size()) ? scores[i] : std::to_string(100 - i);
      // The player's entry differs in its id and login only; its name follows the same "Name N"
      // pattern as the others, so names can be checked by place.
      users += (i ? "," : "") + std::string(R"({"userId":")") + id + R"(","user":")" + (mine ? "my-login" : "Name " + std::to_string(i + 1)) +
               R"(","name":"Name )" + std::to_string(i + 1) + R"(","scores":)" + score + R"(,"level":1,"rating":1,"createdAt":0})";
    }
    // The same time serves as the reply's server time and as the base of nextCalc, so the
    // countdown starts from nextCalcFromNow whatever the clock says.
    const long long now = LoginController::GetServerEstimatedTime();
    _server.Answer("/region/r1/topUsers",
                   test::ScriptedTransport::Ok(R"({"users":[)" + users + R"(],"nextCalc":)" + std::to_string(now + nextCalcFromNow) + "}", now));
  }
  static Board* OpenBoard() { return Open<Board>(Board::kWindowName); }
  static std::string Name(const eng::Handle<ForpesUnitPopUp>& row) { return row->_nameTextArea->text(); }
};

TEST_F(LeaderBoardTest, ThePlayersPlaceDecidesWhereHisRowStands) {
  struct Case {
    const char* what;
    int count, own;
    const char* third;  // the third slot's name
    size_t rows;
    int markedRow;  // the row (0-based) with the street colour marker; -1: none
    bool ownRowShown;
  } cases[] = {
      {"two users", 2, 1, "", 0, -1, false},
      {"the player at place 7", 12, 7, "Name 3", 7, 3, false},
      {"the player at place 42", 50, 42, "Name 3", 7, -1, true},
  };
  // The three slots take places 1 to 3 and the rows places 4 to 10. Place 7 is thus row 3 counted
  // from 0, while place 42 is beyond the rows and gets its own row below a gap.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerBoard(c.count, c.own);
    Board* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->_firstPlayerUnit->_placeTextArea->text(), "1");
    EXPECT_EQ(Name(board->_firstPlayerUnit), "Name 1");
    EXPECT_EQ(Name(board->_secondPlayerUnit), "Name 2");
    // With two users the third slot is still there, but its name is empty.
    EXPECT_EQ(Name(board->_thirdPlayerUnit), c.third);
    ASSERT_EQ(board->_units.size(), c.rows);
    for (size_t i = 0; i < board->_units.size(); ++i) {
      EXPECT_EQ(board->_units[i]->_placeTextArea->text(), std::to_string(i + 4));
      // Checked on every row and not just the player's, so a marker on a second row would be
      // noticed.
      EXPECT_EQ(board->_units[i]->_teamColorImage->enabled(), static_cast<int>(i) == c.markedRow) << i;
    }
    EXPECT_EQ(board->_playerUnit->gameObject()->activeSelf(), c.ownRowShown);
    EXPECT_EQ(board->_gapeTrans->gameObject()->activeSelf(), c.ownRowShown);
    if (c.ownRowShown) {
      EXPECT_EQ(board->_playerUnit->_placeTextArea->text(), "42");
      EXPECT_TRUE(board->_playerUnit->_teamColorImage->enabled());
      // The order of the children is the order on screen, so the gap must be last but one and the
      // own row last. The size is asserted first because the index below subtracts 2.
      const auto& siblings = board->_unitsParent->children();
      ASSERT_GE(siblings.size(), 2u);
      EXPECT_EQ(siblings.back(), board->_playerUnit->transform()) << "the own row is last";
      EXPECT_EQ(siblings[siblings.size() - 2], board->_gapeTrans.get()) << "after the gap";
    }
    board->Hide();
    // No frames run between Hide and these checks: the board has to be gone at once, and its
    // Instance with it.
    EXPECT_FALSE(IsOpen<Board>());
    EXPECT_FALSE(Board::Instance);
  }
}

TEST_F(LeaderBoardTest, ScoresRoundHalvesToEvenAndNamesShowAsTyped) {
  // Halves go to the even neighbour: 13.5 to 14, but 12.5 to 12 and 0.5 to 0. Plain rounding up
  // would give 13 and 1 for the last two, so these values tell the two ways apart.
  AnswerBoard(4, 0, {"13.5", "12.5", "12.4", "0.5"});
  Board* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->_firstPlayerUnit->_scoreTextArea->text(), "14");
  EXPECT_EQ(board->_secondPlayerUnit->_scoreTextArea->text(), "12");
  EXPECT_EQ(board->_thirdPlayerUnit->_scoreTextArea->text(), "12");
  ASSERT_EQ(board->_units.size(), 1u);
  EXPECT_EQ(board->_units[0]->_scoreTextArea->text(), "0");

  const std::string name = "<color=red>Boss</color> & co";
  ForpesUnitPopUp* row = board->_units[0].get();
  // Fills an existing row directly, since AnswerBoard has no way to choose a name. The tags must
  // come out escaped, so that they are read as text and do not colour the name.
  row->Init("4", name, "1", "p4", board);
  EXPECT_EQ(row->_nameTextArea->text(), eng::EscapeRichText(name));
  EXPECT_EQ(row->_nameTextArea->text().find("<color"), std::string::npos);
}

TEST_F(LeaderBoardTest, TheCountdownShowsDaysHoursAndMinutesAndGoesPastZero) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {93900, "<sprite=23> 01d 02h 05m"},
      {59, "<sprite=23> 00d 00h 00m"},
      {-93900, "<sprite=23> -01d -02h -05m"},
      {-3600, "<sprite=23> 00d -01h 00m"},
  };
  // 93900 s is 86400 + 7200 + 300, so one day, two hours and five minutes. Seconds are dropped,
  // which makes 59 s zero minutes. Below zero each part has its own minus, except a part that is
  // 0.
  for (const Case& c : cases) EXPECT_EQ(Board::Countdown(c.seconds), c.text) << c.seconds;

  AnswerBoard(1, 0, {}, 30);  // the next recalculation 30 s from now
  Board* board = OpenBoard();  // a second of frames
  ASSERT_NE(board, nullptr);
  EXPECT_NEAR(board->_timeBeforeRefresh, 29, 0.1);
  // At 60 frames a second this is 100 s, which takes the countdown from 29 to -71. It keeps
  // running past zero and does not stop there.
  Frames(60 * 100);
  EXPECT_NEAR(board->_timeBeforeRefresh, -71, 0.1);
  // -71 s is cut towards zero, to -1 minute and not -2.
  EXPECT_EQ(board->_timerTextArea->text(), "<sprite=23> 00d 00h -01m");
}

}  // namespace
