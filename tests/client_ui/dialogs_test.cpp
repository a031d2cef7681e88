/*
 * Drives the message dialogs, the connection error messages and the waiting overlay through
 * simulated clicks, and checks what they show, run and log. The fixture loads the built-in texts
 * and registers the templates first, because dialogs take their labels from the localization and
 * are created from template paths. Most tests open dialogs through ShowWith and find parts by
 * child name. A click can close and destroy a dialog, so tests that look at it afterwards keep an
 * eng::Handle, which then tests false where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/ui/no_internet_connection_message.h"
#include "core/ui/respond_waiter.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "tests/client_ui/window_fixture.h"

namespace {

using eng::ui::UiDriver;
using Params = YesNoDialog::ActionButtonParams;

// Localization is static, so it is reset both before the texts are loaded and after the test. The
// base fixture is set up first and torn down last.
class DialogsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    eng::Localization::Reset();
    ASSERT_TRUE(LoadBuiltInTexts());
    RegisterUiTemplates();
  }
  void TearDown() override {
    eng::Localization::Reset();
    WindowTest::TearDown();
  }
  // Fixes the type, message and template so that tests vary just the buttons and the background
  // action. An empty optional means the button is absent; the order is yes, no, ok.
  static YesNoDialog* ShowWith(YesNoDialog::Button yes, YesNoDialog::Button no, YesNoDialog::Button ok,
                               Callback background = {}) {
    return YesNoDialog::Show(YesNoDialog::DialogType::Dialog, "Sure?", {}, std::move(yes), std::move(no), std::move(ok),
                             "UI/YesNoDialog", std::move(background));
  }
  // Searches below the given dialog, so equal names in stacked dialogs do not clash. Inactive
  // children are found as well, which lets tests check that a button is hidden.
  static eng::GameObject* Slot(YesNoDialog* d, const char* name) { return UiDriver::Find(d->gameObject(), name); }
};

TEST_F(DialogsTest, TitleAndIconFollowTheDialogType) {
  struct Case {
    YesNoDialog::DialogType type;
    const char* title;
    const char* icon;
  };
  const Case cases[] = {
      {YesNoDialog::DialogType::Warning, "Warning", "UI/Icons/Warning"},
      {YesNoDialog::DialogType::Error, "Error", "UI/Icons/Error"},
      {YesNoDialog::DialogType::Dialog, "Attention", "UI/Icons/Dialog"},
  };
  for (const auto& c : cases) {
    // The three button arguments are the label, the action and whether a click closes the dialog.
    // The tags in the message must reach the text component unchanged.
    YesNoDialog* d = YesNoDialog::Show(c.type, "text <b>kept</b>", {}, Params("Ok", {}, true), std::nullopt, std::nullopt,
                                       "UI/YesNoDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(UiDriver::ReadText(d->gameObject(), "Title"), c.title);
    EXPECT_EQ(UiDriver::Find<eng::ui::Image>(d->gameObject(), "Icon")->sprite(), c.icon);
    EXPECT_EQ(UiDriver::Find<eng::ui::Text>(d->gameObject(), "Description")->text(), "text <b>kept</b>");
    d->Hide();
  }
}

TEST_F(DialogsTest, ShowRunsTheShowActionAfterInit) {
  std::string seenTitle;
  // The action runs inside Show, before d is assigned, so it has to reach the dialog through
  // GetSomeInstance. Reading "Warning" there proves that the title was already filled in.
  YesNoDialog* d = YesNoDialog::Show(
      YesNoDialog::DialogType::Warning, "x",
      [&] { seenTitle = UiDriver::ReadText(YesNoDialog::GetSomeInstance()->gameObject(), "Title"); }, std::nullopt,
      std::nullopt, std::nullopt, "UI/YesNoDialog");
  EXPECT_EQ(seenTitle, "Warning");
  EXPECT_FALSE(AbstractWindow::ContainsType<AbstractWindow>());  // not a registered window
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), d);
}

TEST_F(DialogsTest, AbsentButtonsAreHiddenAndShownOnesCarryTheirLabels) {
  // A dialog without any button is allowed, and the unused slots are switched off rather than
  // removed.
  YesNoDialog* none = ShowWith(std::nullopt, std::nullopt, std::nullopt);
  for (const char* slot : {"YesButton", "NoButton", "OkButton"}) EXPECT_FALSE(Slot(none, slot)->activeSelf()) << slot;

  YesNoDialog* some = ShowWith(Params("Buy", {}, true), std::nullopt, Params("Later", {}, false));
  EXPECT_TRUE(Slot(some, "YesButton")->activeSelf());
  EXPECT_FALSE(Slot(some, "NoButton")->activeSelf());
  EXPECT_EQ(UiDriver::ReadText(some->gameObject(), "YesButton"), "Buy");
  EXPECT_EQ(UiDriver::ReadText(some->gameObject(), "OkButton"), "Later");
  EXPECT_EQ(some->GetYesButton(), Slot(some, "YesButton")->GetComponent<eng::ui::Button>());
}

TEST_F(DialogsTest, ButtonColourOpaqueBlackKeepsTheTemplateColour) {
  struct Case {
    eng::Color color;
    bool replaced;
  };
  // Opaque black stands for "no colour given". All four components must match: transparent black,
  // or black with alpha 0.99, is applied like any other colour.
  const Case cases[] = {{{0, 0, 0, 1}, false}, {{0, 0, 0, 0}, true}, {{1, 0, 0, 1}, true}, {{0, 0, 0, 0.99f}, true}};
  // The expected colour is read from a dialog shown without one, so the test keeps working when
  // the template is restyled.
  YesNoDialog* reference = ShowWith(Params("a", {}, true), std::nullopt, std::nullopt);
  eng::Color templateColour = Slot(reference, "YesButton")->GetComponent<eng::ui::Image>()->color();
  for (const auto& c : cases) {
    YesNoDialog* d = ShowWith(Params("a", {}, true, c.color), std::nullopt, std::nullopt);
    eng::Color shown = Slot(d, "YesButton")->GetComponent<eng::ui::Image>()->color();
    EXPECT_EQ(shown, c.replaced ? c.color : templateColour);
    d->Hide();
  }
}

TEST_F(DialogsTest, ClicksRunTheActionThenCloseWhenAsked) {
  std::vector<std::string> calls;
  // The action captures the handle by reference while it is still being initialised. That works
  // because the action runs at the click, when the handle is set. It records "1" only if the
  // dialog still exists, which proves that closing comes after the action.
  eng::Handle<YesNoDialog> d = ShowWith(Params("Yes", [&] { calls.push_back(std::string("yes, open ") + (d ? "1" : "0")); }, true),
                                        Params("No", [&] { calls.push_back("no"); }, false), std::nullopt);
  ASSERT_TRUE(UiDriver::Click(d->gameObject(), "NoButton"));
  EXPECT_TRUE(d);  // stays open
  ASSERT_TRUE(UiDriver::Click(d->gameObject(), "YesButton"));
  EXPECT_EQ(calls, (std::vector<std::string>{"no", "yes, open 1"}));
  EXPECT_FALSE(d);
}

TEST_F(DialogsTest, BackgroundTapsRunTheBackgroundActionOnly) {
  int taps = 0;
  eng::Handle<YesNoDialog> d = ShowWith(std::nullopt, std::nullopt, std::nullopt, [&] { ++taps; });
  // The tap runs the background action but does not close the dialog, even though it has no button
  // to close it with.
  UiDriver::ClickAt({40, 40});  // outside the card
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(d);

  // The second dialog lies on top and takes the tap although it has nothing to run. The count
  // staying at 1 shows that the tap does not fall through to the first dialog.
  eng::Handle<YesNoDialog> silent = ShowWith(std::nullopt, std::nullopt, std::nullopt);
  UiDriver::ClickAt({40, 40});
  EXPECT_EQ(taps, 1);  // the top dialog has no background action
  EXPECT_TRUE(silent);
}

TEST_F(DialogsTest, GetSomeInstanceFollowsEnabledDialogs) {
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), nullptr);
  YesNoDialog* first = ShowWith(std::nullopt, std::nullopt, std::nullopt);
  YesNoDialog* second = ShowWith(std::nullopt, std::nullopt, std::nullopt);
  // The dialog enabled earliest is returned, not the newest one.
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), second);
  // Enabling the first dialog again puts it behind the second, so its old place is not restored.
  first->gameObject()->SetActive(true);
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), second);
  second->Hide();
  first->Hide();
  EXPECT_EQ(YesNoDialog::GetSomeInstance(), nullptr);
}

TEST_F(DialogsTest, AMissingDialogTemplateIsLogged) {
  eng::LogCapture log;
  // A wrong template path gives a null result and an error in the log, so callers have to be ready
  // for null.
  EXPECT_EQ(YesNoDialog::Show(YesNoDialog::DialogType::Error, "x", {}, std::nullopt, std::nullopt, std::nullopt, "UI/Nowhere"),
            nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no dialog in UI/Nowhere"));
}

TEST_F(DialogsTest, NoInternetDialogTextMailAndRestart) {
  eng::LogCapture log;
  // The angle brackets test two things at once: the message must be shown literally, and it must
  // be percent-encoded in the mail link.
  eng::Handle<YesNoDialog> d = NoInternetConnectionMessage::ShowNoInternetMessage("Timeout <5s>");
  ASSERT_TRUE(d);
  EXPECT_EQ(UiDriver::ReadText(d->gameObject(), "Title"), "Error");
  EXPECT_EQ(UiDriver::ReadText(d->gameObject(), "Description"),
            eng::Localization::Get("YesNoDialog_NoConnection") + "Timeout <5s>");
  EXPECT_FALSE(Slot(d.get(), "YesButton")->activeSelf());
  // Send Report sits in the no slot and Restart in the ok slot, so the clicks below use those slot
  // names.
  EXPECT_EQ(UiDriver::ReadText(d->gameObject(), "NoButton"), "Send Report");
  EXPECT_EQ(UiDriver::ReadText(d->gameObject(), "OkButton"), "Restart");
  EXPECT_TRUE(log.Contains("Analytics event NoInternet ErrorMessage=Timeout <5s>"));

  ASSERT_TRUE(UiDriver::Click(d->gameObject(), "NoButton"));
  EXPECT_TRUE(log.Contains("Open URL: mailto:"));
  EXPECT_TRUE(log.Contains("?subject=TARVOSA%20SUPPORT&body="));
  // Line breaks become %0D%0A, blanks %20 and colons %3A, while the brackets around 5s become %3C
  // and %3E.
  EXPECT_TRUE(log.Contains("%0D%0ACase%3A%20NOINTERNET%0D%0AERROR%3A%20Timeout%20%3C5s%3E"));
  EXPECT_TRUE(d);  // Send Report leaves it open

  // The counter may already have grown, so its value is noted first and the restart is checked as
  // one more load after a frame.
  int loads = eng::Engine::sceneLoadCount();
  ASSERT_TRUE(UiDriver::Click(d->gameObject(), "OkButton"));
  EXPECT_FALSE(d);
  Frames(1);
  EXPECT_EQ(eng::Engine::sceneLoadCount(), loads + 1);
}

TEST_F(DialogsTest, BadServerDialogAndOneDialogPerCall) {
  eng::LogCapture log;
  // Each call opens a new dialog and logs its own event; an open one is not reused.
  YesNoDialog* first = NoInternetConnectionMessage::ShowBadserverMessage();
  YesNoDialog* second = NoInternetConnectionMessage::ShowBadserverMessage();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(log.Count("ShowBadserverMessage"), 2u);
  EXPECT_EQ(log.Count("Analytics event Badserver"), 2u);
  EXPECT_EQ(UiDriver::ReadText(first->gameObject(), "Description"), eng::Localization::Get("YesNoDialog_BadServer"));
  // The second dialog is clicked because it lies on top of the first.
  UiDriver::Click(second->gameObject(), "NoButton");
  EXPECT_TRUE(log.Contains("Hello%21%20How%20can%20we%20help%20you%3F%0D%0A%0D%0AUserID"));
  EXPECT_TRUE(log.Contains("%0D%0ACase%3A%20BADSERVER"));
}

TEST_F(DialogsTest, WaiterOverlayCoversTheScreen) {
  eng::GameObject* waiter = RespondWaiter::Show("UI/Waiter");
  ASSERT_NE(waiter, nullptr);
  // The instance is named after the template with "(Clone)" added.
  EXPECT_EQ(waiter->name(), "Waiter(Clone)");
  EXPECT_NE(waiter->GetComponent<RespondWaiter>(), nullptr);
  // The point is close to a corner, so the overlay has to span the screen to be hit there. The hit
  // may be the overlay or one of its children, and either one keeps the tap from what lies below.
  EXPECT_TRUE(eng::ui::EventSystem::Raycast({10, 10})->transform()->IsChildOf(waiter->transform()));
  eng::LogCapture log;
  EXPECT_EQ(RespondWaiter::Show("UI/NoWaiter"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no template in UI/NoWaiter"));
}

}  // namespace
