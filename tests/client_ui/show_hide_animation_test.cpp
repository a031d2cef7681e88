/*
 * Steps the engine frame by frame to check how windows appear and disappear, with Mover sliding or
 * scaling a panel and Alpher fading a canvas group. Time passes just in the frames a test runs, so
 * each position, alpha and frame count can be worked out from the deltas. While an animation plays
 * the group is not interactable, and the completion runs in the first frame past the transition
 * time. A finished hide destroys the window, so tests that go beyond it hold a handle.
 */
#include <gtest/gtest.h>

#include "tests/client_ui/window_fixture.h"

namespace {

class ShowHideAnimationTest : public WindowTest {
 protected:
  // Frames of the given delta until the flag is set; -1 when not within limit.
  static int FramesUntil(const bool& flag, double delta, int limit = 50) {
    // The flag is a reference that the completion sets, and it is read after each frame, so the
    // result is the number of the frame that ran the completion, counted from 1.
    for (int i = 1; i <= limit; ++i) {
      eng::Engine::Frame(delta);
      if (flag) return i;
    }
    return -1;
  }
};

struct TimingCase {
  float transitionTime;
  double delta;
  int frames;  // first frame whose summed deltas exceed the transition time
};

TEST_F(ShowHideAnimationTest, MoverCallsOnDoneInTheFirstFramePastTheTransitionTime) {
  // The sum must exceed the time, not just reach it: two frames of 0.125 make exactly 0.25, so the
  // third one finishes. A time of 0 still needs one frame, and 1 at 0.3 ends with the fourth frame
  // at 1.2.
  const TimingCase cases[] = {{0.25f, 0.1, 3}, {0.25f, 0.125, 3}, {0, 0.1, 1}, {1, 0.3, 4}};
  for (const auto& c : cases) {
    eng::Handle<TestWindow> w = Make("Slide", Animation::Slide, c.transitionTime);
    auto* group = w->gameObject()->GetComponent<eng::ui::CanvasGroup>();
    bool shown = false;
    w->Show([&] { shown = true; });
    // Even with a transition time of 0 the completion does not run inside Show itself.
    EXPECT_FALSE(shown);
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(FramesUntil(shown, c.delta), c.frames) << c.transitionTime << " at " << c.delta;
    EXPECT_TRUE(group->interactable());

    // The state is recorded inside the callback because the window, and the group with it, is gone
    // once the hide has finished.
    bool hidden = false, interactableAtDone = false;
    w->Hide([&] {
      hidden = true;
      interactableAtDone = group->interactable();
    });
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(FramesUntil(hidden, c.delta), c.frames);
    EXPECT_TRUE(interactableAtDone);
    EXPECT_FALSE(w);
  }
}

TEST_F(ShowHideAnimationTest, MoverSlidesFromTheStartPointToTheDestination) {
  TestWindow* w = Make("Slide", Animation::Slide, 0.4f);
  eng::Transform* panel = w->transform()->Find("Panel");
  w->Show();
  // Show puts the panel at its start point at once, before any frame has run.
  EXPECT_EQ(panel->localPosition(), eng::Vector3(0, -5000, 0));
  Frames(1, 0.1);
  // After 0.1 of 0.4 a quarter of the way is done: -5000 * 0.75 = -3750. Four more frames bring
  // the sum to 0.5, past the end, and the panel rests exactly on its destination.
  EXPECT_NEAR(panel->localPosition().y, -3750, 0.5f);
  Frames(4, 0.1);
  EXPECT_EQ(panel->localPosition(), eng::Vector3(0, 0, 0));
}

TEST_F(ShowHideAnimationTest, CentreToCentreOnlyScales) {
  TestWindow* w = Make("Slide", Animation::Slide, 0.5f);
  auto* mover = w->gameObject()->GetComponent<Mover>();
  auto& params = mover->showParams();
  // With equal start and destination points the panel has no distance to cover, so the scale curve
  // is the sole visible change. The parameters are taken by reference and must be set before Show.
  params._startPoint = params._destPoint = Mover::ShowHideParams::Point::Center;
  params._scaleCurve = eng::AnimationCurve::Linear(0, 0.5f, 1, 1);
  eng::Transform* panel = w->transform()->Find("Panel");
  w->Show();
  EXPECT_EQ(panel->localScale(), eng::Vector3(0.5f, 0.5f, 0.5f));
  Frames(1, 0.25);
  EXPECT_EQ(panel->localPosition(), eng::Vector3(0, 0, 0));
  // Half of the time has passed, and the curve from 0.5 to 1 is at 0.75 there.
  EXPECT_NEAR(panel->localScale().x, 0.75f, 1e-5f);
}

TEST_F(ShowHideAnimationTest, ASecondShowStopsTheFirstButAHideDoesNotStopAShow) {
  TestWindow* w = Make("Slide", Animation::Slide, 0.25f);
  auto* mover = w->gameObject()->GetComponent<Mover>();
  int first = 0, second = 0;
  // The mover is called directly, without going through the window. Restarting drops the first
  // completion for good; it is neither run early nor queued.
  mover->Show([&] { ++first; });
  Frames(1, 0.1);
  mover->Show([&] { ++second; });
  Frames(5, 0.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  int shows = 0, hides = 0;
  // Show and hide run side by side here, so both completions arrive, unlike with two shows.
  mover->Show([&] { ++shows; });
  mover->Hide([&] { ++hides; });
  Frames(5, 0.1);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(hides, 1);
}

TEST_F(ShowHideAnimationTest, AlpherShowAlwaysStartsFromZero) {
  TestWindow* w = Make("Fade", Animation::Fade, 0.4f);
  auto* group = w->gameObject()->GetComponent<eng::ui::CanvasGroup>();
  ASSERT_EQ(group->alpha(), 1.0f);
  bool done = false;
  w->Show([&] { done = true; });
  // The alpha was 1 before, so Show resets it instead of fading from the current value.
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->interactable());
  Frames(1, 0.1);
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-5f);
  // One frame has already run. The fourth in all just reaches 0.4 and the fifth passes it, which
  // leaves four to count here.
  EXPECT_EQ(FramesUntil(done, 0.1), 4);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
}

TEST_F(ShowHideAnimationTest, AlpherExplicitFade) {
  TestWindow* w = Make("Fade", Animation::Fade);
  auto* alpher = w->gameObject()->GetComponent<Alpher>();
  auto* group = w->gameObject()->GetComponent<eng::ui::CanvasGroup>();
  bool done = false;
  // The arguments are the time 0.2, then the alpha from 0.8 to 0.4. After one frame of 0.1 the
  // fade is halfway, at 0.6.
  alpher->ShowHide(0.2f, 0.8f, 0.4f, eng::AnimationCurve::Linear(0, 0, 1, 1), [&] { done = true; });
  EXPECT_EQ(group->alpha(), 0.8f);
  Frames(1, 0.1);
  EXPECT_NEAR(group->alpha(), 0.6f, 1e-5f);
  EXPECT_EQ(FramesUntil(done, 0.1), 2);
  EXPECT_NEAR(group->alpha(), 0.4f, 1e-5f);
}

TEST_F(ShowHideAnimationTest, ButtonsOfAMovingWindowDoNotReact) {
  TestWindow* w = Make("Slide", Animation::Slide, 0.25f);
  auto* close = eng::ui::UiDriver::Find<eng::ui::Button>(w->gameObject(), "Close");
  int clicks = 0;
  close->onClick.AddListener([&] { ++clicks; });
  w->Show();
  Frames(3, 0.1);  // done, at the centre
  // This click proves that the listener works, so the unchanged count after Hide comes from the
  // blocked window and not from a dead button.
  EXPECT_TRUE(eng::ui::UiDriver::Click(close->gameObject()));
  EXPECT_EQ(clicks, 1);
  w->Hide();
  eng::ui::UiDriver::Click(close->gameObject());
  EXPECT_EQ(clicks, 1);
}

// A second hide while the first one plays: the first's end destroys the window, and both completions run once.
TEST_F(ShowHideAnimationTest, OverlappingHidesRunEveryCompletionOnce) {
  for (Animation animation : {Animation::Fade, Animation::Slide}) {
    eng::Handle<TestWindow> w = Make("Twice", animation, 0.25f);
    w->Show();
    Frames(5, 0.1);
    int first = 0, second = 0;
    w->Hide([&] { ++first; });
    Frames(1, 0.1);
    // The first hide has 0.1 behind it, so it passes 0.25 two frames later, when the second has
    // reached just 0.2. The second completion therefore cannot wait for its own time to run out.
    w->Hide([&] { ++second; });
    Frames(5, 0.1);
    EXPECT_FALSE(w);
    EXPECT_EQ(first, 1) << static_cast<int>(animation);
    EXPECT_EQ(second, 1) << static_cast<int>(animation);
    // The window must also have left the list of open windows, even though it was hidden twice.
    EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
  }
}

}  // namespace
