// The company name dialog: the save gate by characters, the save, a refusal and a late reply.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_driver.h"
#include "screens/pop_up_change_name_dialog.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;

// Drives the company name dialog with clicks and typed text against the scripted server, and
// checks the save button, the request body, the stored profile name and whether the window stays
// open. The tests open the window through OpenDialog, which also checks that the static Instance
// points at it, and enter text through Type. A test that saves registers its reply with
// _server.Answer before the click and then steps frames, so that the reply can arrive.
class ChangeNameDialogTest : public test::DialogTest {
 protected:
  PopUpChangeNameDialog* OpenDialog() {
    auto* dialog = Open<PopUpChangeNameDialog>("ChangeNamePopUp");
    if (dialog) {
      EXPECT_EQ(PopUpChangeNameDialog::Instance.get(), dialog);
    }
    return dialog;
  }
  // Taps the input and types the text, as a player does.
  static void Type(PopUpChangeNameDialog* dialog, const std::string& text) {
    // A failed ASSERT returns from Type alone, so the calling test carries on after it.
    ASSERT_TRUE(UiDriver::Click(dialog->_textInput->gameObject()));
    dialog->_textInput->TypeText(text);
    // Gives the dialog a frame to react to the text before a test reads or clicks the save button.
    Frames(1);
  }
};

TEST_F(ChangeNameDialogTest, SaveIsOnFromThreeCharacters) {
  struct Case {
    const char* text;
    bool on;
  };
  // The gate counts characters, not bytes: "Ян" takes four bytes in UTF-8 and still keeps save
  // off, while "Яна" turns it on.
  for (const Case& c : {Case{"", false}, Case{"ab", false}, Case{"abc", true}, Case{"Ян", false}, Case{"Яна", true}}) {
    SCOPED_TRACE(c.text);
    PopUpChangeNameDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, c.text);
    EXPECT_EQ(dialog->_saveButton->interactable(), c.on);
    dialog->Hide();
    EXPECT_FALSE(IsOpen<PopUpChangeNameDialog>());
  }
}

TEST_F(ChangeNameDialogTest, SaveSendsTheNameAndClosesWhenTheServerTookIt) {
  // Profile() already writes "name":"Corp", so the reply holds the key twice and the test relies
  // on the later value being the one that is read.
  _server.Answer("/user/edit", test::ScriptedTransport::Ok(test::Profile(R"("name":"Bob's Bakery")")));
  PopUpChangeNameDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "Bob's Bakery");
  ASSERT_TRUE(UiDriver::Click(dialog->_saveButton->gameObject()));
  Frames(2);
  ASSERT_EQ(_server.RequestsTo("/user/edit").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/user/edit")[0].body, R"({"token":"secret-token","name":"Bob's Bakery"})");
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Bob's Bakery");
  EXPECT_EQ(PopUpChangeNameDialog::Instance.get(), nullptr);
  EXPECT_FALSE(IsOpen<PopUpChangeNameDialog>());
}

TEST_F(ChangeNameDialogTest, ARefusedNameLeavesTheDialogOpenWithSaveOnAgainTheNextFrame) {
  _server.Answer("/user/edit", test::ScriptedTransport::Error("name must be at most 40 characters", 2));
  PopUpChangeNameDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "Bobs");
  ASSERT_TRUE(UiDriver::Click(dialog->_saveButton->gameObject()));
  // Has to be read before the frames below, because the refusal turns the button on again.
  EXPECT_FALSE(dialog->_saveButton->interactable()) << "off while the name is sent";
  Frames(4);
  EXPECT_TRUE(IsOpen<PopUpChangeNameDialog>());
  EXPECT_EQ(PopUpChangeNameDialog::Instance.get(), dialog);
  EXPECT_TRUE(dialog->_saveButton->interactable());
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Corp");
}

TEST_F(ChangeNameDialogTest, AReplyAfterTheDialogClosedDoesNothing) {
  _server.Answer("/user/edit", test::ScriptedTransport::Ok(test::Profile(R"("name":"Bobs")"), 1000, 30));
  PopUpChangeNameDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "Bobs");
  ASSERT_TRUE(UiDriver::Click(dialog->_saveButton->gameObject()));
  dialog->Hide();
  EXPECT_FALSE(IsOpen<PopUpChangeNameDialog>());
  auto* next = OpenDialog();
  ASSERT_NE(next, nullptr);
  Frames(40);  // the late reply arrives while another name dialog is open
  // The profile takes the new name although the dialog that sent it is gone. What the reply must
  // not do is clear Instance or close the dialog that is open by then.
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Bobs");
  EXPECT_EQ(PopUpChangeNameDialog::Instance.get(), next);
  EXPECT_TRUE(IsOpen<PopUpChangeNameDialog>());
}

}  // namespace
