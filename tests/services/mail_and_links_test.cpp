/*
 * Checks the support mail link and the handling of incoming deep links. The mail tests follow
 * caller text through escaping into a mailto link and on to the URL opener. The link tests follow
 * a received link from any thread to the next frame, where the receiver logs it whole and reports
 * a shortened form to analytics. URL handler, login data and link listeners are static, so tests
 * that change them put them back.
 */
#include <gtest/gtest.h>

#include <thread>

#include "admin/cheat_menu.h"
#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/services/deep_link_service.h"
#include "core/services/dynamic_links_receiver.h"
#include "core/services/mail_sender.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

// Cuts off everything up to and including "&body=", six characters, so the link has to contain it.
std::string Body(const std::string& link) { return link.substr(link.find("&body=") + 6); }

TEST(MailSender, EscapesEveryByteButUnreservedOnesAndBlanksAsPercent20) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Escaping works on bytes: each Cyrillic letter is two bytes in UTF-8 and becomes two escapes.
  // An unescaped "&cc=" would start a new mail field, and "#" would end the link's query.
  const Case cases[] = {
      {"two words", "two%20words"},
      {"a+b", "a%2Bb"},
      {"x&cc=evil@example.com#?%", "x%26cc%3Devil%40example.com%23%3F%25"},
      {"Ян", "%D0%AF%D0%BD"},
      {"safe-._~", "safe-._~"},
  };
  for (const auto& c : cases) EXPECT_EQ(MailSender::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST(MailSender, LinkHasTheSubjectTheDiagnosticLinesAndTheCallersLinesEscaped) {
  LoginController::LoginResponse = {};
  std::string plain = MailSender::MailLink({});
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // check.
  EXPECT_EQ(plain.rfind("mailto:" + MailSender::SupportAddress() + "?subject=TARVOSA%20SUPPORT&body=", 0), 0u) << plain;
  std::string body = Body(plain);
  EXPECT_EQ(body.rfind("Hello%21%20How%20can%20we%20help%20you%3F%0D%0A%0D%0AUserID%3A%20%0D%0ADevice%3A%20", 0), 0u)
      << "an empty id before sign-in; " << body;
  EXPECT_NE(body.find("%0D%0ATime%3A%20"), std::string::npos);
  // Looks for a line break after the time, as without caller lines the time is the last line.
  EXPECT_EQ(body.find("%0D%0A", body.find("Time%3A")), std::string::npos) << "no extra lines: the time ends it";

  LoginController::LoginResponse.data._id = "u1";
  std::string withLines = Body(MailSender::MailLink({"Case: NOINTERNET", "ERROR: a&b=c#d"}));
  EXPECT_NE(withLines.find("UserID%3A%20u1"), std::string::npos);
  EXPECT_NE(withLines.find("%0D%0ACase%3A%20NOINTERNET%0D%0AERROR%3A%20a%26b%3Dc%23d"), std::string::npos) << withLines;
  // The separators of the link itself were cut off by Body, so a raw one found here would come
  // from unescaped text.
  EXPECT_EQ(withLines.find_first_of("&#? \r\n"), std::string::npos) << "nothing in the body can end it";
  LoginController::LoginResponse = {};
}

TEST(MailSender, SendEmailHandsTheLinkToTheUrlOpener) {
  std::vector<std::string> opened;
  eng::Application::SetUrlHandler([&opened](const std::string& url) { opened.push_back(url); });
  MailSender::SendEmail({"Case: Support"});
  // Removed before the ASSERT, which may return early: the handler refers to the local vector and
  // must not outlive it.
  eng::Application::SetUrlHandler(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("Case%3A%20Support"), std::string::npos);
}

// Puts a receiver on an object named "Services" before each test; the last test finds it by that
// name.
class DeepLinksTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AnalyticsServices::Clear();
    eng::GameObject::Create("Services")->AddComponent<DynamicLinksReceiver>();
  }
  eng::TempDataDir _dataDir;
};

TEST_F(DeepLinksTest, LinkFromAnotherThreadIsReportedOnTheMainThreadInTheNextFrame) {
  eng::LogCapture log;
  const std::string link = "tarvosa://invite/abcdefghijklmnop";
  std::thread::id handled;
  DeepLinkService::OnLinkReceived.Add([&handled](const std::string&) { handled = std::this_thread::get_id(); });
  // Joining first means Receive has returned before the next check, so the missing log line shows
  // that the link waits for a frame.
  std::thread([&link] { DeepLinkService::Receive(link); }).join();
  EXPECT_FALSE(log.Contains("Received dynamic link"));
  Frames(1);
  EXPECT_EQ(handled, std::this_thread::get_id());
  EXPECT_TRUE(log.Contains("Received dynamic link " + link));
  EXPECT_TRUE(log.Contains("OnDynamicLink"));
  ASSERT_FALSE(AnalyticsServices::Primary().empty());
  const PrimaryEvent& event = AnalyticsServices::Primary().back();
  EXPECT_EQ(event.name, "OnDynamicLink");
  EXPECT_EQ(event.parameters.back(), (PrimaryParameter{"UrlOriginalString", std::string("tarvosa://invite/ab")}));
  // The listener refers to a local variable and would dangle in the static event.
  DeepLinkService::OnLinkReceived.RemoveAll();
}

TEST_F(DeepLinksTest, AnalyticsTextKeepsShortLinksAndCutsLongOnesTo19) {
  // 20 characters pass unchanged, but 21 are cut to 19, not to 20.
  EXPECT_EQ(DynamicLinksReceiver::ShortenedForAnalytics("12345678901234567890"), "12345678901234567890");
  EXPECT_EQ(DynamicLinksReceiver::ShortenedForAnalytics("123456789012345678901"), "1234567890123456789");
  EXPECT_EQ(DynamicLinksReceiver::ShortenedForAnalytics(""), "");
}

TEST_F(DeepLinksTest, DisabledReceiverHearsNothingAndShortLinksFailWithoutAService) {
  eng::LogCapture log;
  auto* receiver = eng::GameObject::Find("Services")->GetComponent<DynamicLinksReceiver>();
  receiver->Generate();
  // The long link is logged within the call itself, while the failure of the short one is looked
  // for after a frame.
  EXPECT_TRUE(log.Contains("Generated Long link: "));
  Frames(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "The short link request failed: no deep-link service on this machine"));

  // An inactive receiver must ignore links, even with a frame run afterwards to deliver them.
  receiver->gameObject()->SetActive(false);
  DeepLinkService::Receive("tarvosa://late");
  Frames(1);
  EXPECT_FALSE(log.Contains("Received dynamic link tarvosa://late"));
}

}  // namespace
