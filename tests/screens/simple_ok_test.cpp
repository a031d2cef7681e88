// The one-line notices: either template shows its text as given, every button closes it, and the raid loss
// reaction fills it through the city's feature windows.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_simple_ok.h"
#include "tests/screens/dialog_fixture.h"
#include "world/feature_windows.h"

namespace {

using eng::ui::UiDriver;

class SimpleOkTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    FeatureWindowLinks::Install();
  }
  void TearDown() override {
    FeatureWindows::Install(nullptr);
    DialogTest::TearDown();
  }
};

TEST_F(SimpleOkTest, EveryButtonOfEitherTemplateClosesIt) {
  for (const char* window : {"RaidAttackerIntro", "RaidAttackerLosing"}) {
    for (size_t button = 0; button < 3; ++button) {
      SCOPED_TRACE(std::string(window) + " button " + std::to_string(button));
      auto* notice = Open<PopUpSimpleOk>(window);
      ASSERT_NE(notice, nullptr);
      ASSERT_EQ(notice->_hideButtons.size(), 3u);
      EXPECT_TRUE(FeatureWindows::Current().SimpleOkOpen());
      if (button == 2) UiDriver::ClickAt({20, 20});  // the background, beside the card
      else ASSERT_TRUE(UiDriver::Click(notice->_hideButtons[button]->gameObject()));
      EXPECT_FALSE(IsOpen<PopUpSimpleOk>());
      EXPECT_FALSE(FeatureWindows::Current().SimpleOkOpen());
    }
  }
}

TEST_F(SimpleOkTest, TheRaidLossTextShowsAnEscapedNameAsPlainText) {
  auto* notice = Open<PopUpSimpleOk>("RaidAttackerLosing");
  ASSERT_NE(notice, nullptr);
  // What the city's reaction hands over: the localized text with the escaped name of the other player.
  FeatureWindows::Current().InitRaidAttackerLosing(notice, "Another raider took this building of &lt;b>Eve&amp;Co&lt;/b> first.");
  EXPECT_EQ(notice->_infoText->plainText(), "Another raider took this building of <b>Eve&Co</b> first.");
  EXPECT_FALSE(notice->_infoText->runs().empty());
  for (const auto& run : notice->_infoText->runs()) EXPECT_FALSE(run.bold);
}

}  // namespace
