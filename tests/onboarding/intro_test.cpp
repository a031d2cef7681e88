// The intro slides: paged by the next button, which waits for each slide to settle.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/pop_up_intro.h"

namespace {

using eng::ui::UiDriver;

// Adds nothing to the shared fixture and only gives the intro tests a suite name of their own.
class IntroTest : public test::OnboardingTest {};

TEST_F(IntroTest, ThreeTapsOnNextPageThroughTheSlidesAndTheLastClosesTheIntro) {
  PopUpLayerController::ShowWindow(PopUpIntro::kWindowName);
  Frames(1);
  // The raw pointer is valid until the third tap, which closes the intro.
  PopUpIntro* intro = PopUpIntro::Instance.get();
  ASSERT_NE(intro, nullptr);
  ASSERT_EQ(intro->_intros.size(), 3u);
  EXPECT_FALSE(AbstractWindow::ContainsName(PopUpIntro::kWindowName)) << "the intro stays out of the registry";
  // The capture has to exist before the last tap, since IntroDone is logged when the intro closes.
  eng::LogCapture log;
  for (int slide = 0; slide < 3; ++slide) {
    SCOPED_TRACE(slide);
    EXPECT_EQ(intro->_actualIntro, slide);
    EXPECT_TRUE(intro->_intros[static_cast<size_t>(slide)]._mainObject->activeSelf());
    Frames(150);  // the slide settles and the button slides in
    EXPECT_TRUE(intro->_intros[static_cast<size_t>(slide)].IsComplete());
    ASSERT_TRUE(UiDriver::Click(intro->_nextButton->gameObject()));
    // After the tap on slide 2 the intro is gone, so only slides 0 and 1 can be checked for being
    // hidden.
    if (slide < 2) {
      EXPECT_FALSE(intro->_intros[static_cast<size_t>(slide)]._mainObject->activeSelf());
    }
  }
  EXPECT_FALSE(PopUpIntro::Instance);
  EXPECT_EQ(log.Count("Analytics event IntroDone"), 1u);
}

TEST_F(IntroTest, TheButtonHidesWhileTheSlideIsMoreThanTwelveUnitsFromItsTarget) {
  struct Case {
    float distance;
    bool shown;
  };
  // The limit belongs to the shown side: at exactly 12 units the button appears, at 13 it stays
  // away.
  for (const Case c : {Case{13, false}, Case{12, true}}) {
    SCOPED_TRACE(c.distance);
    eng::ui::UiNode root = eng::ui::UiNode::CreateCanvas("Intro");
    auto* intro = root.Add<PopUpIntro>();
    PopUpIntro::Intro slide;
    slide._moveSpeed = 0;  // stays where it is
    slide._targetPoint = root.Child("Target").Position({0, 0}).rect();
    slide._rootTrans = root.Child("Moving").Position({0, c.distance}).rect();
    slide._goalAlpha = 1;
    intro->_intros.push_back(slide);
    intro->_buttonActivePoint = root.Child("Active").Position({0, 100}).rect();
    intro->_buttonHidePoint = root.Child("Hidden").Position({0, -100}).rect();
    // The button starts at 0, halfway between both points, so its first step shows the direction:
    // to 33.3 or to -33.3.
    eng::ui::UiNode button = root.Child("Next").Position({0, 0});
    intro->_nextButton = button.AddButton();
    intro->_nextButtonTransform = button.rect();
    intro->Show();
    // At 30 frames a second the button covers a third of the remaining way each frame.
    Frames(1, 1.0 / 30);
    EXPECT_NEAR(button.rect()->anchoredPosition().y, c.shown ? 100.0f / 3 : -100.0f / 3, 0.01f);
    // Each frame leaves two thirds of the way, so after 61 frames the rest of the 100 units is far
    // below the tolerance of 0.01.
    Frames(60, 1.0 / 30);
    EXPECT_NEAR(button.rect()->anchoredPosition().y, c.shown ? 100 : -100, 0.01f);
    // A frame runs after the destroy, before the next row builds its own intro.
    eng::Destroy(root.object());
    Frames(1);
  }
}

}  // namespace
