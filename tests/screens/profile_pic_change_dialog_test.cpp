// The avatar dialog: its grid of the avatar store's pictures, the pick saved on either close, a refusal.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"
#include "hud/avatar_toggle.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "tests/screens/dialog_fixture.h"
#include "world/avatar_controller.h"

namespace {

using eng::ui::UiDriver;

// The store holds eight pictures and the player wears number 2. Changes are counted through the
// avatar event, so a test can tell a saved pick from one that was only tapped.
class ProfilePicChangeDialogTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    auto* avatars = eng::GameObject::Create("Ownership")->AddComponent<AvatarController>();
    // A picture's position in this list is its avatar id, 0 to 7, which is why the grid test can
    // derive the expected sprite from the id.
    for (int i = 0; i < 8; ++i) avatars->_sprites.push_back("Avatars/" + std::to_string(i));
    // The pick is static and outlives a dialog, so it is dropped before and after each test.
    AvatarController::ForgetPick();
    LoginController::LoginResponse.data.logo = 2;
    _listener = AvatarController::OnAvatarChanged.Add([this] { ++_changed; });
  }
  void TearDown() override {
    // The listener captures this and has to be removed before the fixture goes.
    AvatarController::OnAvatarChanged.Remove(_listener);
    AvatarController::ForgetPick();
    DialogTest::TearDown();
  }
  static std::vector<AvatarToggle*> Avatars(const PopUpProfilePicChangeDialog* dialog) {
    // The argument true includes inactive children, so hidden entries would be counted too.
    return dialog->gameObject()->GetComponentsInChildren<AvatarToggle>(true);
  }
  int _changed = 0;
  eng::ListenerId _listener = 0;
};

TEST_F(ProfilePicChangeDialogTest, TheGridShowsEveryAvatarWithThePlayersOneOn) {
  auto* dialog = Open<PopUpProfilePicChangeDialog>("ProfilePicChangeDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(PopUpProfilePicChangeDialog::Instance.get(), dialog);
  std::vector<AvatarToggle*> avatars = Avatars(dialog);
  ASSERT_EQ(avatars.size(), 8u);
  for (AvatarToggle* avatar : avatars) {
    SCOPED_TRACE(avatar->_id);
    // Exactly one toggle may be on, the one whose id equals the profile's logo.
    EXPECT_EQ(avatar->_toggle->isOn(), avatar->_id == 2);
    EXPECT_EQ(avatar->_button->gameObject()->GetComponent<eng::ui::Image>()->sprite(), "Avatars/" + std::to_string(avatar->_id));
  }
}

TEST_F(ProfilePicChangeDialogTest, EitherCloseSavesThePickedAvatarAndThenCloses) {
  _server.Answer("/user/edit", test::ScriptedTransport::Ok(test::Profile(R"("logo":5)")));
  for (bool byBackground : {false, true}) {
    SCOPED_TRACE(byBackground);
    auto* dialog = Open<PopUpProfilePicChangeDialog>("ProfilePicChangeDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(UiDriver::Click(Avatars(dialog).at(5)->_button->gameObject()));
    EXPECT_TRUE(Avatars(dialog).at(5)->_toggle->isOn());
    EXPECT_FALSE(Avatars(dialog).at(2)->_toggle->isOn());
    // The background lies under the card: a tap beside the card lands on it.
    if (byBackground) UiDriver::ClickAt({30, 30});
    else ASSERT_TRUE(UiDriver::Click(dialog->_hideButton->gameObject()));
    // Both ways out are locked as soon as one is used, so a second tap cannot send the save again
    // while the first is under way.
    EXPECT_FALSE(dialog->_hideButton->interactable());
    EXPECT_FALSE(dialog->_hideBg->interactable());
    Frames(2);
    EXPECT_EQ(PopUpProfilePicChangeDialog::Instance.get(), nullptr);
    EXPECT_FALSE(IsOpen<PopUpProfilePicChangeDialog>());
    // The reply has set the logo to 5. Going back to 2 makes the same pick a real change in the
    // second round as well.
    LoginController::LoginResponse.data.logo = 2;
  }
  ASSERT_EQ(_server.RequestsTo("/user/edit").size(), 2u);
  EXPECT_EQ(_server.RequestsTo("/user/edit")[1].body, R"({"token":"secret-token","logo":5})");
  // One announcement for each saved pick, and none for the taps inside the grid.
  EXPECT_EQ(_changed, 2);
}

TEST_F(ProfilePicChangeDialogTest, ARefusedAvatarStillClosesTheDialogWithTheAvatarUnchanged) {
  _server.Answer("/user/edit", test::ScriptedTransport::Error("logo must be at most 7"));
  auto* dialog = Open<PopUpProfilePicChangeDialog>("ProfilePicChangeDialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(UiDriver::Click(Avatars(dialog).at(6)->_button->gameObject()));
  ASSERT_TRUE(UiDriver::Click(dialog->_hideButton->gameObject()));
  Frames(2);
  EXPECT_FALSE(IsOpen<PopUpProfilePicChangeDialog>());
  // The pick of 6 is not kept after the refusal: the profile still has 2, and no listener was told
  // of a change.
  EXPECT_EQ(LoginController::LoginResponse.data.logo, 2);
  EXPECT_EQ(_changed, 0);
}

}  // namespace
