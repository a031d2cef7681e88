// The character message dialogs with the game's templates: cases, amounts, faces and the OK button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "screens/bank_dialog.h"
#include "screens/locked_action_pop_up.h"
#include "screens/mafia_dialog.h"
#include "tests/account/account_fixture.h"
#include "tests/support/ui_fixture.h"

namespace {

using Face = BankDialog::FaceType;

// Opens the character message dialogs by case name and checks their texts, amount, faces and OK
// button. Open shows a case through BankDialog::ShowCase, steps past the fade-in and finds the
// window among the live objects, while ShownFaces reads back which faces are active. One test
// builds a BankDialog by hand instead, to control its faces and cases. The window and layer
// classes keep static state, so it is reset both before and after a test.
class CharacterMessageTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    test::PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    test::LoadNetworkScene();
  }
  void TearDown() override {
    // GetMafiaPart is static and the share test assigns its own function to it, so the share
    // source is set again here or that function would reach later tests.
    MafiaDialog::UseStandInShare();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    UiTest::TearDown();
  }
  // Returns nullptr when no window of the class is found. It takes the first one found, so a
  // caller that opens several in a row has to close the previous one and let it fade out first.
  template <class T>
  static T* Open(const std::string& caseName, int64_t amount, Callback onClick = {}, bool addToOk = false) {
    BankDialog::ShowCase<T>(caseName, amount, std::move(onClick), addToOk);
    Frames(60);  // past the fade-in
    std::vector<T*> open = eng::GameObject::FindObjectsOfType<T>();
    return open.empty() ? nullptr : open.front();
  }
  // Keeps the order of _faces and does not merge duplicates: two active happy faces give two
  // entries. Entries without an object are skipped.
  static std::vector<Face> ShownFaces(const BankDialog* dialog) {
    std::vector<Face> shown;
    for (const BankDialog::Face& face : dialog->_faces)
      if (face._faceObject && face._faceObject->activeSelf()) shown.push_back(face._faceType);
    return shown;
  }
};

TEST_F(CharacterMessageTest, CasesWriteTheirTextsAmountAndFace) {
  struct Case {
    const char* window;
    const char* name;
    int64_t amount;
    const char* label;
    bool amountShown;
    const char* amountText;
    Face face;
  };
  // Bank amounts are grouped by thousands and end in a sprite tag, so 1234567 becomes "1 234
  // 567<sprite=7>", while the locked action pop-up shows a bare "7". In the MafiaDoesNotSleep row
  // the amount text is still written, as "0<sprite=7>", but its container is hidden.
  const std::vector<Case> cases{
      {"BankDialog", "DepositHasExpired", 1234567, "Your deposit has matured", true, "1 234 567<sprite=7>", Face::happy},
      {"BankDialog", "MafiaDoesNotSleep", 0, "The mafia does not sleep", false, "0<sprite=7>", Face::unhappy},
      {"BankDialog", "YouGotRobbed", 2500, "You got robbed", true, "2 500<sprite=7>", Face::unhappy},
      {"LockedActionPopUp", "Rent", 7, "Land rent is locked", true, "7", Face::positive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window name is a char pointer, so one side is made a std::string to compare the text and
    // not the addresses. Both branches end as a BankDialog pointer, which lets one set of checks
    // serve both classes.
    BankDialog* dialog = c.window == std::string("BankDialog") ? Open<BankDialog>(c.name, c.amount)
                                                               : Open<LockedActionPopUp>(c.name, c.amount);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_label->text(), c.label);
    EXPECT_FALSE(dialog->_message->text().empty());
    EXPECT_FALSE(dialog->_buttonLabel->text().empty());
    EXPECT_EQ(dialog->_amountOfLossContainer->activeSelf(), c.amountShown);
    EXPECT_EQ(dialog->_amountOfLossValue->text(), c.amountText);
    // Comparing the whole list also proves that the other faces are off.
    EXPECT_EQ(ShownFaces(dialog), std::vector<Face>{c.face});
    dialog->Hide();
    Frames(60);
  }
}

TEST_F(CharacterMessageTest, AnUnknownCaseShowsTheFirstCaseWithTheAmount) {
  // The capture has to exist before the dialog opens, because the error is logged during the
  // opening.
  eng::LogCapture log;
  BankDialog* dialog = Open<BankDialog>("Nope", 42);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no case Nope"));
  // The fallback takes its text from the first case of the template, DepositHasExpired, but keeps
  // the caller's amount of 42.
  EXPECT_EQ(dialog->_label->text(), "Your deposit has matured");
  EXPECT_EQ(dialog->_amountOfLossValue->text(), "42<sprite=7>");
}

TEST_F(CharacterMessageTest, OkClosesTheDialogAndThenRunsTheExtraAction) {
  for (bool addToOk : {false, true}) {
    SCOPED_TRACE(addToOk);
    // Starts as true, so that the later check passes only if the action ran and found the window
    // gone from the list. That proves the order: close first, then the action.
    bool openWhenRun = true;
    int runs = 0;
    // The action captures this pass's locals by reference, so it has to run before the pass ends;
    // the frames after the click leave time for that.
    BankDialog* dialog = Open<BankDialog>("YouGotRobbed", 2500, [&] {
      ++runs;
      openWhenRun = AbstractWindow::ContainsName("BankDialog");
    }, addToOk);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(BankDialog::Instance.get(), dialog);
    ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->GetOkButton()->gameObject()));
    Frames(60);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(openWhenRun);
    EXPECT_EQ(BankDialog::Instance.get(), nullptr);
    EXPECT_TRUE(eng::GameObject::FindObjectsOfType<BankDialog>().empty());
  }
}

TEST_F(CharacterMessageTest, FacesShowByTheCaseType) {
  auto* dialog = eng::GameObject::Create("Dialog")->AddComponent<BankDialog>();
  // Two faces share one type, to show that a case turns on all the faces of its type and not just
  // the first match.
  for (Face type : {Face::happy, Face::happy, Face::unhappy})
    dialog->_faces.push_back({type, eng::GameObject::Create("Face")});
  dialog->_cases = {BankDialog::Case("Glad", "", "", false, Face::happy, "")};
  dialog->Init("Glad", 0);
  EXPECT_EQ(ShownFaces(dialog), (std::vector<Face>{Face::happy, Face::happy}));
  // No face in the list is of the positive type, so the two happy faces left on by the previous
  // Init must go off and nothing replaces them.
  dialog->Init(BankDialog::Case("", "Built in code", false, Face::positive, "Ok"), {}, 0);
  EXPECT_TRUE(ShownFaces(dialog).empty());
  // The constructor without a name argument fills in "CustomCase".
  EXPECT_EQ(BankDialog::Case("", "", false, Face::positive, "").name, "CustomCase");
}

TEST_F(CharacterMessageTest, TheMafiaDialogAlsoShowsTheMafiasShare) {
  // Whole-number arithmetic that multiplies first: 19999 * 15 = 299985, and dividing by 100 drops
  // the remainder and gives 2999. Dividing first would give 199 * 15 = 2985.
  MafiaDialog::GetMafiaPart = [](int64_t sum) { return sum * 15 / 100; };
  MafiaDialog* dialog = Open<MafiaDialog>("NewProfit", 19999);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->_mafiaTax->text(), "2 999<sprite=4 tint=1>");
  // The share goes to its own text; the main amount stays the full sum, with nothing taken off.
  EXPECT_EQ(dialog->_amountOfLossValue->text(), "19 999<sprite=7>");
  EXPECT_EQ(ShownFaces(dialog), std::vector<Face>{Face::happy});
}

}  // namespace
