// The game menu and the graphics settings with their templates, against the scripted game server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ambience/graph_controller.h"
#include "ambience/volume_controller.h"
#include "core/services/mail_sender.h"
#include "core/services/social_login.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/player_prefs_extra.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/scene3d/quality_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"
#include "screens/pop_up_menu_ui.h"
#include "screens/pop_up_settings_ui.h"
#include "tests/screens/dialog_fixture.h"

namespace {
using eng::ui::UiDriver;

// A social service that is signed in from the start, or signs in (or not) when asked.
class ScriptedSocial : public SocialLogin::Service {
 public:
  bool IsLoggedIn() const override { return signedIn; }
  // The new state is stored before onDone runs, so a callback that asks IsLoggedIn, UserId or
  // Token already sees the outcome. The callback runs inside the call, with no frame in between.
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void(bool)> onDone) override {
    asked = permissions;
    ++logIns;
    signedIn = willSignIn;
    onDone(signedIn);
  }
  std::string UserId() const override { return signedIn ? "social-42" : ""; }
  bool IsInitialized() const override { return true; }
  void Init(std::function<void()> onDone) override { onDone(); }
  std::string Token() const override { return signedIn ? "signed-token" : ""; }
  // The query is recorded and answered at once with a fixed name, which the linking test expects
  // to find again in its second edit request.
  void Query(const std::string& query, std::function<void(const std::string&)> onDone) override {
    queries.push_back(query);
    if (onDone) onDone(R"({"name":"Social Corp"})");
  }

  bool signedIn = false;
  // Decides the outcome of the next login. When false, LogInWithReadPermissions reports false and
  // the id and token stay empty, which is how a cancelled login is played.
  bool willSignIn = true;
  int logIns = 0;
  std::vector<std::string> asked;
  std::vector<std::string> queries;
};

// Each test gets a volume and a graphics controller, three quality levels, a scripted social
// service and a URL handler that only records. TearDown takes the handler, the service and the
// quality names back, since all three are set through static calls and would otherwise reach the
// next test.
class MenuTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    auto* ambience = eng::GameObject::Create("Ambience");
    ambience->AddComponent<VolumeController>();
    ambience->AddComponent<GraphController>();
    // Three names give the tiers 0, 1 and 2, the range the slider test relies on.
    eng::QualitySettings::SetNames({"Low", "Medium", "High"});
    auto social = std::make_unique<ScriptedSocial>();
    // The raw pointer is taken before the move, because social is empty afterwards. It lets a test
    // script the service, and must not be used once TearDown has replaced the service.
    _social = social.get();
    SocialLogin::Install(std::move(social));
    eng::Application::SetUrlHandler([this](const std::string& url) { _opened.push_back(url); });
    Frames(1);
  }
  void TearDown() override {
    // The handler captures this, so it has to be gone before the fixture is destroyed.
    eng::Application::SetUrlHandler(nullptr);
    SocialLogin::Install(nullptr);
    eng::QualitySettings::Reset();
    DialogTest::TearDown();
  }
  static PopUpMenuUI* OpenMenu() { return Open<PopUpMenuUI>(PopUpMenuUI::kWindowName); }
  static PopUpSettingsUI* OpenSettings() { return Open<PopUpSettingsUI>(PopUpSettingsUI::kWindowName); }
  // A null widget gives false, so a missing button fails the surrounding ASSERT_TRUE instead of
  // being dereferenced.
  static bool Tap(eng::Component* widget) { return widget && UiDriver::Click(widget->gameObject()); }

  ScriptedSocial* _social = nullptr;
  std::vector<std::string> _opened;
};

TEST_F(MenuTest, SwitchesShowWhetherTheStoredVolumeIsFullAndATapStoresFullOrNothing) {
  struct Case {
    float stored;
    bool shownOn;
    float afterTap;
  };
  // Half volume is the case to watch: 0.5 is shown as off, so the tap turns the switch on and
  // stores 1, not 0. Only the stored 1 is shown as on, and its tap stores 0.
  for (const Case c : {Case{1, true, 0}, Case{0.5f, false, 1}, Case{0, false, 1}}) {
    SCOPED_TRACE(c.stored);
    eng::PlayerPrefs::SetFloat(VolumeController::VolumeMusicSettingsParam, c.stored);
    eng::PlayerPrefs::SetFloat(VolumeController::VolumeSoundSettingsParam, c.stored);
    PopUpMenuUI* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_musicToggle->isOn(), c.shownOn);
    EXPECT_EQ(menu->_soundToggle->isOn(), c.shownOn);
    // The fallback of -1 lies outside the volume range, so a key that was removed cannot pass for
    // a stored 0.
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(VolumeController::VolumeMusicSettingsParam, -1), c.stored) << "opening stores nothing";
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(VolumeController::VolumeSoundSettingsParam, -1), c.stored);
    // The music switch is tapped first while the sound value must still be the stored one. This
    // catches two switches wired to the same key.
    ASSERT_TRUE(Tap(menu->_musicToggle.get()));
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(VolumeController::VolumeMusicSettingsParam, -1), c.afterTap);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(VolumeController::VolumeSoundSettingsParam, -1), c.stored) << "the other switch";
    ASSERT_TRUE(Tap(menu->_soundToggle.get()));
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(VolumeController::VolumeSoundSettingsParam, -1), c.afterTap);
    // The menu is closed and given 60 frames to go, so the next round opens it afresh and its
    // switches are read from the newly stored values.
    menu->Hide();
    Frames(60);
  }
}

TEST_F(MenuTest, TheSocialButtonOfASignedInPlayerShowsItAndDoesNothing) {
  // Set before the menu opens, so the menu finds a signed-in player from the start.
  _social->signedIn = true;
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->_facebookLoginText->text(), PopUpMenuUI::kSignedInText);
  EXPECT_FALSE(menu->_socialsLabel->activeSelf());
  ASSERT_TRUE(Tap(menu->_facebookLoginButton.get()));
  Frames(5);
  EXPECT_EQ(_social->logIns, 0);
  EXPECT_TRUE(_server.RequestsTo("/user/edit").empty());
}

TEST_F(MenuTest, TheSocialLinkSendsTheRecordWithItsTokenThenTakesTheSocialName) {
  // This one answer serves both edit requests. Its socials entry carries the same login that
  // UserId returns, so the profile counts as linked once the reply is merged.
  _server.Answer("/user/edit", test::ScriptedTransport::Ok(test::Profile(R"("socials":[{"name":"FaceBook","login":"social-42"}])")));
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->_socialsLabel->activeSelf());
  // The capture starts before the tap, so the closing check that the id is absent covers the whole
  // login, link and rename.
  eng::LogCapture log;
  ASSERT_TRUE(Tap(menu->_facebookLoginButton.get()));
  // The name is requested only as a follow-up to the link, so several frames are run to let both
  // requests go out and be answered.
  Frames(10);
  EXPECT_EQ(_social->asked, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(eng::PlayerPrefs::GetInt(PopUpMenuUI::kSocialPref, -1), 1);
  const auto edits = _server.RequestsTo("/user/edit");
  ASSERT_EQ(edits.size(), 2u) << "the link, then the name";
  const auto link = eng::json::Parse(edits[0].body).value();
  // The whole object is compared, so an additional or missing field fails as well. Login and
  // password both carry the social user id, and the token travels beside the object, not in it.
  EXPECT_EQ(link["social"], (eng::json::Document{{"name", "FaceBook"}, {"login", "social-42"}, {"password", "social-42"}, {"delete", false}}));
  EXPECT_EQ(link["socialToken"], "signed-token");
  EXPECT_EQ(eng::json::Parse(edits[1].body).value()["name"], "Social Corp");
  EXPECT_EQ(menu->_facebookLoginText->text(), PopUpMenuUI::kSignedInText);
  EXPECT_FALSE(menu->_socialsLabel->activeSelf());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Socials added succesfully"));
  EXPECT_FALSE(log.Contains("social-42")) << "the social id is never logged";
}

TEST_F(MenuTest, ACancelledSocialLoginOnlyRecordsIt) {
  _social->willSignIn = false;
  // Starting from 1 makes the later 0 proof that the cancelled login wrote the value. A key left
  // alone would read 1, and a deleted one -1.
  eng::PlayerPrefs::SetInt(PopUpMenuUI::kSocialPref, 1);
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  eng::LogCapture log;
  ASSERT_TRUE(Tap(menu->_facebookLoginButton.get()));
  Frames(5);
  EXPECT_EQ(eng::PlayerPrefs::GetInt(PopUpMenuUI::kSocialPref, -1), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "User cancelled login"));
  EXPECT_TRUE(_server.RequestsTo("/user/edit").empty());
}

TEST_F(MenuTest, BothResetsAskFirstAndOnlyYesSendsThem) {
  struct Case {
    const char* button;
    const char* question;
    bool full;
  };
  // A refusal is enough here, because the test only counts the requests and reads their bodies.
  _server.Answer("/user/bankrupt", test::ScriptedTransport::Error("refused here"));
  for (const Case c : {Case{"SoftRestart", "YesNoDialog_Bankroupted", false}, Case{"HardRestart", "YesNoDialog_HardRestart", true}}) {
    SCOPED_TRACE(c.button);
    PopUpMenuUI* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The server keeps its requests across both rounds, so each round compares with its own
    // starting count: 0 for the soft restart, 1 for the hard one.
    const size_t before = _server.RequestsTo("/user/bankrupt").size();
    ASSERT_TRUE(UiDriver::Click(menu->gameObject(), c.button));
    YesNoDialog* dialog = YesNoDialog::GetLastInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_descTextArea->text(), eng::Localization::Get(c.question));
    ASSERT_TRUE(UiDriver::Click(dialog->GetNoButton()->gameObject()));
    Frames(5);
    EXPECT_EQ(YesNoDialog::GetLastInstance(), nullptr);
    EXPECT_EQ(_server.RequestsTo("/user/bankrupt").size(), before) << "No sends nothing";

    // The same menu is asked again after the No, which also shows that declining leaves the button
    // working.
    ASSERT_TRUE(UiDriver::Click(menu->gameObject(), c.button));
    ASSERT_TRUE(UiDriver::Click(YesNoDialog::GetLastInstance()->GetYesButton()->gameObject()));
    Frames(5);
    const auto sent = _server.RequestsTo("/user/bankrupt");
    ASSERT_EQ(sent.size(), before + 1);
    // Both buttons send to the same address, and this flag alone tells the two resets apart: false
    // for SoftRestart, true for HardRestart.
    EXPECT_EQ(eng::json::Parse(sent.back().body).value()["full"], c.full);
    menu->Hide();
    Frames(60);
  }
}

TEST_F(MenuTest, SupportMailCarriesTheCaseLine) {
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Tap(menu->_supportButton.get()));
  ASSERT_EQ(_opened.size(), 1u);
  EXPECT_EQ(_opened[0], MailSender::MailLink({"Case: Support"}));
  // The comparison above would also hold if MailLink dropped the line, so the escaped text is
  // looked for in the link itself.
  EXPECT_NE(_opened[0].find(MailSender::MyEscapeURL("Case: Support")), std::string::npos);
}

TEST_F(MenuTest, TheSettingsButtonOpensTheGraphicsSettings) {
  PopUpMenuUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Tap(menu->_graphSettingsButton.get()));
  Frames(60);
  EXPECT_TRUE(PopUpSettingsUI::Instance);
}

TEST_F(MenuTest, TheTierSliderSettlesOnWholeTiersAndOnlyApplyStoresIt) {
  eng::PlayerPrefs::SetInt(GraphController::_graphicsTierParam, 0);
  PopUpSettingsUI* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->_graphSlider->value(), 0);
  // The slider is moved without applying. It glides to the nearest whole tier over several frames,
  // hence the long run and the small tolerance, while the stored tier has to stay 0.
  settings->_graphSlider->SetValue(1.4f);
  Frames(600);
  EXPECT_NEAR(settings->_graphSlider->value(), 1, 1e-3) << "released at 1.4, it settles at 1";
  EXPECT_EQ(GraphController::GetGraphicsTier(), 0) << "not applied yet";

  struct Case {
    float slider;
    int tier;
  };
  // Halves go to the even tier: 0.5 gives 0 and 1.5 gives 2. At 2.5 the result is 2, which is also
  // the highest tier there is. 1.6 simply rounds up.
  for (const Case c : {Case{1.6f, 2}, Case{2.5f, 2}, Case{0.5f, 0}, Case{1.5f, 2}}) {
    SCOPED_TRACE(c.slider);
    // ChangeGraph applies at once, and three places must then agree: the stored tier, the engine's
    // quality level and the slider, which jumps to the whole number.
    settings->ChangeGraph(c.slider);
    EXPECT_EQ(GraphController::GetGraphicsTier(), c.tier);
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), c.tier);
    EXPECT_FLOAT_EQ(settings->_graphSlider->value(), static_cast<float>(c.tier));
  }

  // The apply button applies the slider's tier and closes.
  settings->_graphSlider->SetValue(1.6f);
  // No frames are run after the slider was set to 1.6, so apply has to turn a value that has not
  // settled into tier 2 itself.
  ASSERT_TRUE(Tap(settings->_refreshButton.get()));
  EXPECT_EQ(GraphController::GetGraphicsTier(), 2);
  EXPECT_FALSE(IsOpen<PopUpSettingsUI>());

  // Closed with the hide button, the moved slider changes nothing.
  settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_FLOAT_EQ(settings->_graphSlider->value(), 2);
  // 0.2 would become tier 0 if it were applied, so the tier staying at 2 shows that hiding
  // discards the move.
  settings->_graphSlider->SetValue(0.2f);
  ASSERT_TRUE(Tap(settings->_hideButton.get()));
  EXPECT_FALSE(IsOpen<PopUpSettingsUI>());
  EXPECT_EQ(GraphController::GetGraphicsTier(), 2);
  EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(MenuTest, ShadowAndPostProcessingSwitchesApplyAtOnce) {
  // The two settings start with opposite values, so a toggle that reads the other one's key is
  // noticed.
  PlayerPrefsExtra::SetObject<bool>(GraphController::_shadowsParam, true);
  PlayerPrefsExtra::SetObject<bool>(GraphController::_postProcessingParam, false);
  PopUpSettingsUI* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->_shadowsToggle->isOn());
  EXPECT_FALSE(settings->_postProcessToggle->isOn());
  EXPECT_TRUE(GraphController::GetShadows()) << "opening stores nothing";
  // Unlike the tier slider, these switches store with the tap itself, so the value is checked
  // before the dialog is closed.
  ASSERT_TRUE(Tap(settings->_shadowsToggle.get()));
  EXPECT_FALSE(GraphController::GetShadows());
  ASSERT_TRUE(Tap(settings->_postProcessToggle.get()));
  EXPECT_TRUE(GraphController::GetPostProcessing());
  ASSERT_TRUE(Tap(settings->_hideButton.get()));
  EXPECT_FALSE(IsOpen<PopUpSettingsUI>());
  EXPECT_FALSE(GraphController::GetShadows()) << "kept without apply";
  EXPECT_TRUE(GraphController::GetPostProcessing());
}

}  // namespace
