/*
 * Runs engine frames by hand and then checks the objects, log lines, requests and files that the
 * advert, notification and push services leave behind. These services keep their state in statics
 * and settings, so the fixtures clear it before a test, and the push test, which has no fixture,
 * does so itself. A rewarded view goes from the request through a playing video to a confirmation
 * sent to a scripted server. Notifications go from the stored builds and the balance through a
 * plan to the scheduled list and its file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/advert_service.h"
#include "core/services/advert_video.h"
#include "core/services/local_notifications.h"
#include "core/services/push_manager.h"
#include "core/services/rewarded.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/prefs/app_data.h"
#include "engine/text/localization.h"
#include "game/builds_controller.h"
#include "game/native_push_manager.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"

namespace {

// Starts each advert test from a reset service with adverts of two seconds, so the countdown
// checks can work with small frame counts.
class AdvertsTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadBuiltInTexts();
    RegisterUiTemplates();
    AdvertService::Reset();
    eng::Settings::Set("ads.seconds", "2");
  }
  void TearDown() override {
    eng::Settings::Unset("ads.seconds");
    // Unset here and not in the test that sets it, because a failed ASSERT leaves a test early
    // while TearDown still runs.
    eng::Settings::Unset("ads.supported");
    AdvertService::Reset();
    UiTest::TearDown();
  }
  // Returns "none" when no dialog is open, so a missing dialog shows up as a text mismatch and not
  // as a null access.
  static std::string Dialog() {
    YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
    return dialog ? dialog->_descTextArea->text() : "none";
  }
};

TEST_F(AdvertsTest, TheBannerHidesInPhotoModeAndComesBackAfterIt) {
  AdvertService::Initialize("game", true);
  Frames(2);
  ASSERT_TRUE(AdvertService::IsReady("Banner"));
  // Searches again on each call, so no pointer is kept between steps. The search has to find
  // inactive objects too, since the banner is first looked up while hidden.
  auto banner = []() -> eng::GameObject* {
    for (eng::GameObject* go : eng::GameObject::AllObjects())
      if (go->name() == "Banner(Clone)") return go;
    return nullptr;
  };
  // Hiding comes before showing on purpose: the hidden state must be remembered and applied to a
  // banner that is created later.
  AdvertService::SetBannerHidden(true);
  AdvertService::ShowBanner("Banner");
  ASSERT_NE(banner(), nullptr) << "made, waiting hidden";
  EXPECT_FALSE(banner()->activeSelf());
  AdvertService::SetBannerHidden(false);
  EXPECT_TRUE(banner()->activeSelf());
  AdvertService::SetBannerHidden(true);
  EXPECT_FALSE(banner()->activeSelf());
}

// A request for a video that cannot play must open a dialog and also start the initialisation.
// With support off the dialog says so and the service stays uninitialised; with support on the
// dialog says "not ready", and one frame later the service is initialised.
TEST_F(AdvertsTest, UnavailableAdvertsWarnAndInitialiseAgain) {
  struct Case {
    bool supported;
    const char* key;
  };
  const Case cases[] = {{false, "YesNoDialog_MonetizationNotSupported"}, {true, "YesNoDialog_MonetizationNotReady"}};
  for (const auto& c : cases) {
    eng::Settings::Set("ads.supported", c.supported ? "1" : "0");
    Rewarded::ShowRewardedVideo("view-1");
    EXPECT_EQ(Dialog(), eng::Localization::Get(c.key)) << c.key;
    YesNoDialog::GetSomeInstance()->Hide();
    Frames(1);
    EXPECT_EQ(AdvertService::IsInitialized(), c.supported) << "a later attempt can succeed";
    // Without this reset the second case would inherit the state left by the first attempt.
    AdvertService::Reset();
  }
}

TEST_F(AdvertsTest, ReadyVideoPlaysFullScreenCountsDownReportsAndConfirmsTheView) {
  test::LoadNetworkScene();
  test::ScriptedTransport server;
  server.Answer("/ads/view-7/confirm", test::ScriptedTransport::Ok());
  // Set before the video is requested, because the confirmation body is expected to carry this
  // token.
  LoginController::LoginResponse.data.token = "secret-token";
  auto* rewarded = eng::GameObject::Create("Services")->AddComponent<Rewarded>();
  NetworkController::OnInitDone.Raise();
  // The adverts have to be ready after this frame; otherwise the request below would open a dialog
  // and no AdvertVideo would exist.
  Frames(1);
  eng::LogCapture log;
  Rewarded::ShowRewardedVideo("view-7");
  EXPECT_TRUE(log.Contains("Show rewarded video"));
  auto videos = eng::GameObject::FindObjectsOfType<AdvertVideo>();
  ASSERT_EQ(videos.size(), 1u);
  EXPECT_EQ(videos[0]->_countdownText->text(), "Advert ends in 2 s");
  // 70 frames of 1/60 s are about 1.17 s, so 0.83 s of the two remain and must read as 1, not 0.
  // The 60 frames further down bring the total to about 2.17 s, past the end of the advert.
  Frames(70, 1.0 / 60);
  EXPECT_EQ(videos[0]->_countdownText->text(), "Advert ends in 1 s");
  EXPECT_TRUE(server.Requests().empty()) << "nothing is confirmed while the advert plays";
  Frames(60, 1.0 / 60);
  EXPECT_TRUE(log.Contains("Adverts: finished rewardedVideo for view view-7"));
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<AdvertVideo>().empty());
  // Gives the confirmation and its scripted answer some frames to go through before the requests
  // are counted.
  Frames(3);
  auto sent = server.RequestsTo("/ads/view-7/confirm");
  ASSERT_EQ(sent.size(), 1u) << "the finished view is confirmed once";
  EXPECT_NE(sent[0].body.find(R"("token":"secret-token")"), std::string::npos) << sent[0].body;
  EXPECT_TRUE(log.Contains("Adverts: view view-7 confirmed"));
  LoginController::LoginResponse = {};
  eng::Destroy(rewarded->gameObject());
}

// Fixes the server clock and empties the builds, the login data and the notification list, so the
// delays in the plans can be worked out by hand.
class NotificationsTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LocalNotifications::Reset();
    BuildsController::OnlyMyBuilds.Clear();
    LoginController::LoginResponse = {};
    // This pair sets the estimated server time to 1000, which turns a finish at 1090 into a delay
    // of 90 s and one at 1600 into 600 s.
    NetworkController::StartTimeOnServer = 1000;
    NetworkController::StartTimeOnClient = 0;
  }
  void TearDown() override {
    BuildsController::OnlyMyBuilds.Clear();
    LoginController::LoginResponse = {};
    EngineTest::TearDown();
  }
  // Stores a half-finished build under its id. Start and finish are on the server's time scale,
  // not the local one.
  static void UnderConstruction(const std::string& id, int64_t start, int64_t finish) {
    BuildsController::Build build;
    build._id = id;
    build.building = BuildsController::Build::Building{};
    build.building->start = start;
    build.building->finish = finish;
    build.building->progress = 50;
    BuildsController::OnlyMyBuilds.Store(id, build);
  }
  // Being a member, it exists before SetUp runs and outlives TearDown, so the notification file of
  // a test stays in its own directory.
  eng::TempDataDir _dataDir;
};

TEST_F(NotificationsTest, LeavingPlansOnePerConstructionAndAMoneyReminderBelow1000) {
  struct Case {
    int balance;
    size_t count;
  };
  UnderConstruction("b1", 900, 1090);  // 90 s left at the estimate 1000
  UnderConstruction("b2", 1000, 1600);
  BuildsController::Build done;
  done.building = BuildsController::Build::Building{0, 0, 10, 100};
  BuildsController::OnlyMyBuilds.Store("b3", done);
  // The limit is exclusive: 500 gives two constructions plus the reminder, while exactly 1000
  // gives the two constructions alone. The finished build adds nothing in either case.
  for (const Case c : {Case{500, 3}, Case{1000, 2}}) {
    LoginController::LoginResponse.data.balance = c.balance;
    eng::LogCapture log;
    auto planned = NativePushManager::Plan();
    ASSERT_EQ(planned.size(), c.count) << c.balance;
    EXPECT_EQ(planned[0].delaySeconds, 90);
    EXPECT_TRUE(log.Contains("Push delay 1:30"));
    // The positions matter here: constructions come first in the plan and the money reminder last.
    EXPECT_EQ(planned[1].delaySeconds, 600);
    if (c.count == 3) {
      EXPECT_EQ(planned[2].body, NativePushManager::kMoneyText);
      EXPECT_EQ(planned[2].delaySeconds, 900);
    }
  }
}

// Losing focus turns the plan into scheduled notifications, and regaining it clears them, so a
// player who is back in the game is not notified. The second loss must schedule the same three
// again.
TEST_F(NotificationsTest, FocusLossSchedulesComingBackRemovesAndDueOnesAreShown) {
  UnderConstruction("b1", 900, 1090);
  UnderConstruction("b2", 1000, 1600);
  LoginController::LoginResponse.data.balance = 500;
  auto* manager = eng::GameObject::Create("Services")->AddComponent<NativePushManager>();
  EXPECT_TRUE(LocalNotifications::IsInitialized());
  manager->OnApplicationFocus(false);
  std::vector<LocalNotification> scheduled = LocalNotifications::Scheduled();
  ASSERT_EQ(scheduled.size(), 3u);
  EXPECT_EQ(scheduled[0].title, "Tarvosa");
  EXPECT_EQ(scheduled[0].channelId, "TarvosaPushChanelId");
  manager->OnApplicationFocus(true);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());

  manager->OnApplicationFocus(false);
  scheduled = LocalNotifications::Scheduled();  // due times from this second's clock
  ASSERT_EQ(scheduled.size(), 3u);
  eng::LogCapture log;
  // Passing the first due time stands in for waiting. The other two are due about 510 and 810 s
  // later, so one is delivered and two stay.
  EXPECT_EQ(LocalNotifications::DeliverDue(scheduled[0].due), 1);
  EXPECT_TRUE(log.Contains("Notification: Tarvosa - The building is finally completed! Run your business!"));
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
  // Deactivating the object is another way of leaving. As the focus loss has already scheduled the
  // plan, the count must stay at two: neither doubled nor filled up again with the delivered one.
  manager->gameObject()->SetActive(false);
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u) << "closing after a focus loss schedules nothing twice";
}

TEST_F(NotificationsTest, TheFileIsWrittenAgainOnlyWhenItsTextChanges) {
  const std::filesystem::path file = _dataDir.path / LocalNotifications::kFile;
  // Every write puts a new file in place, so the inode tells whether the file was written.
  auto inode = [&] {
    struct stat info {};
    // Zero stands for a file that does not exist, which lets the first check tell "not written"
    // from "written".
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  LocalNotifications::CancelAll();
  const ino_t first = inode();
  ASSERT_NE(first, ino_t{0}) << "a missing file is written";
  // Kept as the reference text of an empty list, for comparison after the later clearings.
  const std::string empty = *eng::AppData::ReadText(LocalNotifications::kFile);

  LocalNotifications::CancelAll();
  EXPECT_EQ(inode(), first) << "the same text again";
  // Drops what is held in memory, so the comparison that avoids a write has to use the text read
  // back from disk.
  LocalNotifications::Reset();  // as a new run: the file is read again
  LocalNotifications::CancelAll();
  EXPECT_EQ(inode(), first) << "the text read from the file";

  LocalNotifications::Initialize({"c", "Channel", ""});
  LocalNotification notification = *LocalNotifications::CreateNotification();
  notification.due = 5;
  LocalNotifications::Schedule(notification);
  const ino_t scheduled = inode();
  EXPECT_NE(scheduled, first) << "a change";
  LocalNotifications::CancelAll();
  EXPECT_NE(inode(), scheduled) << "cleared again";
  EXPECT_EQ(*eng::AppData::ReadText(LocalNotifications::kFile), empty);

  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // the service reads it.
  std::ofstream(file) << "{broken";
  LocalNotifications::Reset();
  eng::LogCapture log;
  LocalNotifications::CancelAll();
  EXPECT_TRUE(log.Contains("is unreadable; read as empty"));
  // The list is empty both before and after, yet a write is needed: the comparison must be with
  // the broken text in the file, not with the list it was read as.
  EXPECT_EQ(*eng::AppData::ReadText(LocalNotifications::kFile), empty) << "an unreadable file is written over";
}

// Covers a start with the push service available and then one without it, in the same test and
// with the same log capture.
TEST(PushManagerTest, TokenAndMessagesArriveOnTheMainThreadAfterTheDependencyCheck) {
  eng::Engine::ResetForTests();
  eng::TempDataDir dataDir;
  eng::Settings::Set("device.id", "push-device");
  PushManager::IsReady = false;
  PushManager::Token.reset();
  std::string raised;
  // The listener refers to a local string, so it has to be removed from the static event before
  // the test returns.
  PushManager::OnTokenReceivedEvent.Add([&raised](const std::string& token) { raised = token; });
  eng::LogCapture log;
  eng::GameObject::Create("Services")->AddComponent<PushManager>();
  eng::Engine::Frame(1.0 / 60);
  EXPECT_TRUE(log.Contains("INIT.PUSHES. Start"));
  eng::Engine::Frame(1.0 / 60);
  eng::Engine::Frame(1.0 / 60);
  EXPECT_TRUE(PushManager::IsReady);
  // The local token is "local-" followed by the device id set above.
  EXPECT_EQ(PushManager::Token.value_or(""), "local-push-device");
  EXPECT_EQ(raised, "local-push-device");
  PushService::DeliverMessage("game-server");
  // The message is handled on the main thread, so its log line is looked for after a frame has
  // run.
  eng::Engine::Frame(1.0 / 60);
  EXPECT_TRUE(log.Contains("Received a new message from: game-server"));

  eng::Engine::ResetForTests();
  // Still true from the first half; left alone, it would hide whether the second start failed.
  PushManager::IsReady = false;
  eng::Settings::Set("push.available", "0");
  eng::GameObject::Create("Services")->AddComponent<PushManager>();
  // The same three frames were enough for the successful start, so a false IsReady here means
  // failure and not too short a wait.
  for (int i = 0; i < 3; ++i) eng::Engine::Frame(1.0 / 60);
  EXPECT_FALSE(PushManager::IsReady);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "INIT.PUSHES. The push service is not available"));
  eng::Settings::Unset("push.available");
  eng::Settings::Unset("device.id");
  PushManager::OnTokenReceivedEvent.RemoveAll();
  PushManager::Token.reset();
  PushManager::IsReady = false;
  eng::Engine::ResetForTests();
}

}  // namespace
