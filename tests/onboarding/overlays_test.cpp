// The tutorial overlays with the game's templates: the curator's box, the gesture hint kept inside the screen,
// the mask's panels around their target and the pointer hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/helper_controller.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {

using eng::Vector2;
using eng::Vector3;

// Opens the tutorial overlays one at a time, drives them with the calls the tutorials make, and
// compares the figures, positions and sizes that result. The overlay tests go through Open, which
// shows a window by name and hands back its live instance. The pointer hand is no window, so its
// tests build a HelperController on a canvas, fill its gesture list by hand and call the static
// SetHandPosition. Layout is read after a frame or two, while closing and the hand's placement are
// checked straight after the call.
class OverlaysTest : public test::OnboardingTest {
 protected:
  // Works for an overlay type with both a kWindowName and a static Instance. The pointer is null
  // when the window did not come up, so callers assert on it before use.
  template <class T>
  static T* Open() {
    PopUpLayerController::ShowWindow(T::kWindowName);
    Frames(1);
    return T::Instance.get();
  }
  // The size is in the canvas's own units, not pixels, so a panel 780 pixels wide measures 390 on
  // a canvas at scale 2.
  static Vector2 Size(const eng::Handle<eng::ui::RectTransform>& rect) { return rect->rect().size(); }
};

// The window is opened afresh for each row, so a figure or label left by the row before cannot
// satisfy the next one.
TEST_F(OverlaysTest, CuratorShowsTheFigureOfItsTypeAndTheDefaultLabelForAnEmptyOne) {
  using Type = TutorPopUpCurator::CuratorType;
  struct Case {
    Type type;
    std::string label;
    std::vector<bool> figures;
    std::string shownLabel;
  };
  // The default label is "OK" and the second row passes "Ok", so the two spellings tell a label
  // that was passed from one that was filled in.
  for (const Case& c : {Case{Type::None, "", {false, false, false}, "OK"}, Case{Type::Type_0, "Ok", {true, false, false}, "Ok"},
                        Case{Type::Type_2, "Go", {false, false, true}, "Go"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TutorPopUpCurator* curator = Open<TutorPopUpCurator>();
    ASSERT_NE(curator, nullptr);
    curator->Init("Hello", c.type, c.label);
    EXPECT_EQ(curator->_messageTextArea->text(), "Hello");
    EXPECT_EQ(curator->_buttonLabel->text(), c.shownLabel);
    // The outer parentheses are needed: the macro would otherwise split the braced list at its
    // commas. Comparing the flags together also catches a second figure left on.
    EXPECT_EQ((std::vector<bool>{curator->_curator0GO->activeSelf(), curator->_curator1GO->activeSelf(),
                                 curator->_curator2GO->activeSelf()}),
              c.figures);
    // The handler is run directly, and the instance must be gone as soon as it returns, with no
    // frame in between.
    curator->GetOkButton()->onClick.Invoke();
    EXPECT_FALSE(TutorPopUpCurator::Instance) << "OK closes it";
    // Gives the closed window time to finish before the next row opens it again.
    Frames(60);
  }
}

// A box 400 wide needs its centre at least 20 + 200 = 220 from the left, and one 240 high at most
// 1920 - 20 - 120 = 1780 from the bottom. The 1200 wide box at x 500 spans -100 to 1100: the left
// rule moves it by +120 and the right rule by -40, and the two add up to 580.
TEST_F(OverlaysTest, HintBoxKeepsTwentyPixelsFromTheEdgesWhereItFits) {
  // The goal is the position asked for, and the centre is where the box must end up.
  struct Case {
    const char* name;
    Vector3 goal;
    float boxWidth;
    Vector2 centre;
  };
  // The screen is 1080 x 1920 at scale 1; the box is 240 high.
  const std::vector<Case> cases{
      {"5 px from the left edge", {5, 960, 0}, 400, {220, 960}},
      {"5 px from the top edge", {540, 1915, 0}, 400, {540, 1780}},
      {"wider than the screen: both rules at once", {500, 960, 0}, 1200, {580, 960}},
      {"inside", {540, 960, 0}, 400, {540, 960}},
  };
  TutorPopUpGesture* gesture = Open<TutorPopUpGesture>();
  ASSERT_NE(gesture, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The size is set before the position is asked for, because the limits on the centre depend on
    // half the box.
    gesture->_messageTransform->SetSizeDelta({c.boxWidth, 240});
    gesture->SetMessagePosition(c.goal);
    Frames(1);
    const Vector3 centre = gesture->_messageTransform->position();
    EXPECT_NEAR(centre.x, c.centre.x, 0.01f);
    EXPECT_NEAR(centre.y, c.centre.y, 0.01f);
  }
}

// Init does two jobs here: it picks the figure and places the gesture root at the given point. The
// message box is not moved by that point and keeps its own default place.
TEST_F(OverlaysTest, GestureTypesShowOneFigureOrNone) {
  TutorPopUpGesture* gesture = Open<TutorPopUpGesture>();
  ASSERT_NE(gesture, nullptr);
  gesture->Init("Drag", TutorPopUpGesture::GestureType::Type_3, {300, 400, 0});
  EXPECT_TRUE(gesture->_gestureRootGO->activeSelf());
  EXPECT_EQ(gesture->_gestureRootGO->transform()->position().x, 300);
  // All six flags are compared, so the test fails both when the wrong figure shows and when an
  // extra one does.
  const std::vector<bool> shown{gesture->_gesture0GO->activeSelf(), gesture->_gesture1GO->activeSelf(),
                                gesture->_gesture2GO->activeSelf(), gesture->_gesture3GO->activeSelf(),
                                gesture->_gesture4GO->activeSelf(), gesture->_gesture5GO->activeSelf()};
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false})) << "Type_3 shows the figure of index 3";
  Frames(1);
  // This test never calls SetMessagePosition, so these are the defaults: 1080 / 2 = 540 and 1920 *
  // 3 / 4 = 1440.
  EXPECT_NEAR(gesture->_messageTransform->position().x, 540, 0.01f) << "centred by default";
  EXPECT_NEAR(gesture->_messageTransform->position().y, 1440, 0.01f) << "at three quarters of the height";
  // The same open window is used again, so the second Init has to switch off the root which the
  // first one switched on.
  gesture->Init("Just text", TutorPopUpGesture::GestureType::None, {0, 0, 0});
  EXPECT_FALSE(gesture->_gestureRootGO->activeSelf());
}

// At scale 1 the left panel is 100 wide, the right one 1080 - 300 = 780, the upper one 1920 - 500
// = 1420 high and the lower one 200 high. The side panels take the full height, while the upper
// and lower ones are only as wide as the target, 200. At scale 2 each number is halved.
TEST_F(OverlaysTest, MaskPanelsFrameTheTargetAtEachScaleAndKeepTheirSizesWithoutIt) {
  struct Case {
    float scale;
    Vector2 left, right, up, down;  // panel sizes in canvas units
  };
  // The target covers the pixels (100, 200) to (300, 500) of the 1080 x 1920 screen.
  for (const Case& c : {Case{1, {100, 1920}, {780, 1920}, {200, 1420}, {200, 200}},
                        Case{2, {50, 960}, {390, 960}, {100, 710}, {100, 100}}}) {
    SCOPED_TRACE(c.scale);
    eng::ui::UiNode screen = eng::ui::UiNode::CreateCanvas("Screen");
    // With anchors and pivot at the lower left corner, the position is that corner itself, so the
    // far corner is at 100 + 200 = 300 and 200 + 300 = 500.
    eng::ui::UiNode target = screen.Child("Target").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position({100, 200}).Size({200, 300});
    TutorPopUpMask* mask = Open<TutorPopUpMask>();
    ASSERT_NE(mask, nullptr);
    // Only the mask's canvas is scaled. The target is on a canvas of its own and keeps its pixels,
    // so the mask has to convert between the two.
    mask->_mainCanvas->SetScaleFactor(c.scale);
    mask->Init(target.rect(), false);
    Frames(2);
    EXPECT_EQ(Size(mask->_leftMask), c.left);
    EXPECT_EQ(Size(mask->_rightMask), c.right);
    EXPECT_EQ(Size(mask->_upMask), c.up);
    EXPECT_EQ(Size(mask->_downMask), c.down);
    // Positions are in screen pixels, unlike the sizes, so one value holds for both scales: the
    // target's left edge at the top of the screen.
    EXPECT_EQ(mask->_upMask->position(), (Vector3{100, 1920, 0}));
    // The false given to Init is what turns the close buttons off. An empty list would pass this
    // loop, so the next test asserts that there are buttons.
    for (const auto& button : mask->_closeButtons) EXPECT_FALSE(button->interactable());

    eng::Destroy(target.object());
    Frames(2);
    EXPECT_EQ(Size(mask->_leftMask), c.left) << "a destroyed target leaves the panels as they were";
    EXPECT_EQ(Size(mask->_upMask), c.up);
    // The mask and its screen are both removed, so the next scale starts with one target and a
    // newly opened mask.
    mask->Hide();
    eng::Destroy(screen.object());
    Frames(60);
  }
}

TEST_F(OverlaysTest, MaskClosesOnATapOnlyWhenAsked) {
  eng::ui::UiNode screen = eng::ui::UiNode::CreateCanvas("Screen");
  eng::ui::UiNode target = screen.Child("Target").Size({200, 200});
  TutorPopUpMask* mask = Open<TutorPopUpMask>();
  ASSERT_NE(mask, nullptr);
  mask->Init(target.rect(), true);
  // The blocker has a switch of its own, apart from the tap flag given to Init.
  mask->SetInvisBlocker(true);
  EXPECT_TRUE(mask->_invisBlocker->activeSelf());
  // Stops the test here if the list is empty, since front() on an empty vector is undefined.
  ASSERT_FALSE(mask->_closeButtons.empty());
  EXPECT_TRUE(mask->_closeButtons.front()->interactable());
  mask->_closeButtons.front()->onClick.Invoke();
  EXPECT_FALSE(TutorPopUpMask::Instance);
}

TEST_F(OverlaysTest, HandStaysWhilePlacedEachFrameAndHidesTwoFramesAfter) {
  eng::LogCapture log;
  // No controller exists yet, so the static call has to report the error and return without one.
  HelperController::SetHandPosition({10, 10, 0}, false, 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no helperController"));

  eng::ui::UiNode canvas = eng::ui::UiNode::CreateCanvas("Hand");
  auto* hand = canvas.Add<HelperController>();
  // The order matters: a gesture number is an index into this list, so Tap is 0 and LongTap is 1.
  for (const char* name : {"Tap", "LongTap"}) hand->_gestures.emplace_back(canvas.Child(name).rect());
  for (int frame = 0; frame < 5; ++frame) {
    // The placement is renewed before each frame, and that is what keeps the figure shown through
    // the loop.
    HelperController::SetHandPosition({200, 300, 0}, false, HelperController::Gesture::longTap);
    Frames(1);
    EXPECT_TRUE(hand->_gestures[1]->gameObject()->activeSelf());
    EXPECT_FALSE(hand->_gestures[0]->gameObject()->activeSelf());
  }
  EXPECT_EQ(hand->_gestures[1]->position(), (Vector3{200, 300, 0}));
  // The loop's last frame was the first after the last placement.
  Frames(1);
  EXPECT_FALSE(hand->_gestures[1]->gameObject()->activeSelf()) << "hidden in the second frame after it";

  // The list has two figures, so 5 is out of range. The error is logged, and the hand still
  // appears at the point with figure 0.
  HelperController::SetHandPosition({50, 60, 0}, false, 5);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no gesture 5"));
  EXPECT_TRUE(hand->_gestures[0]->gameObject()->activeSelf());
  EXPECT_EQ(hand->_gestures[0]->position(), (Vector3{50, 60, 0}));
}

// The expected point comes from the same camera's own projection, so the test holds whatever field
// of view the camera has.
TEST_F(OverlaysTest, AWorldPointPutsTheHandOnItsScreenPointOnTheOverlaysPlane) {
  auto* object = eng::GameObject::Create("Camera");
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<eng::Camera>();
  camera->SetPixelSize(200, 100);
  eng::ui::UiNode canvas = eng::ui::UiNode::CreateCanvas("Hand");
  auto* hand = canvas.Add<HelperController>();
  hand->_gestures.emplace_back(canvas.Child("Tap").rect());
  const Vector3 point{1, 2, 30};
  // The true marks the point as a world position to be projected; the test above passes false and
  // gets its coordinates back unchanged.
  HelperController::SetHandPosition(point, true, HelperController::Gesture::tap);
  const Vector3 screen = camera->WorldToScreenPoint(point);
  // Guards the test's own setup: the comparison means little for a point behind the camera.
  ASSERT_GT(screen.z, 0) << "a point in front of the camera";
  const Vector3 at = hand->_gestures[0]->position();
  EXPECT_NEAR(at.x, screen.x, 1e-3f);
  EXPECT_NEAR(at.y, screen.y, 1e-3f);
  EXPECT_NEAR(at.z, 0, 1e-3f) << "not at the point's depth";
}

TEST_F(OverlaysTest, AWorldPointGoesOntoTheCanvasThroughTheCityCamera) {
  // Another camera first in the scene, as the still behind full-screen windows has.
  auto* other = eng::GameObject::Create("Still Camera")->AddComponent<eng::Camera>();
  other->SetPixelSize(1080, 1920);
  other->transform()->SetPosition({500, 500, 500});
  auto* cityObject = eng::GameObject::Create("Main Camera");
  // The tag is what sets this camera apart. It is created second, so taking the first camera found
  // would put the hand elsewhere.
  cityObject->SetTag("MainCamera");
  auto* city = cityObject->AddComponent<eng::Camera>();
  city->SetPixelSize(1080, 1920);
  cityObject->transform()->SetPosition({0, 50, -50});
  // Turned after it is moved, because the direction to the origin depends on where the camera
  // stands.
  cityObject->transform()->LookAt({0, 0, 0});
  eng::ui::UiNode canvas = eng::ui::UiNode::CreateCanvas("Hand");
  auto* hand = canvas.Add<HelperController>();
  hand->_gestures.emplace_back(canvas.Child("Tap").rect());

  HelperController::SetHandPosition({10, 0, 5}, true, HelperController::Gesture::tap);
  const Vector3 expected = city->WorldToScreenPoint({10, 0, 5});
  EXPECT_EQ(hand->_gestures[0]->position(), (Vector3{expected.x, expected.y, 0})) << "on the screen, at no depth";
}

}  // namespace
