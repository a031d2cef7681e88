/*
 * Drives two drag components by calling their pointer handlers directly, or through the UI driver,
 * and checks where the panel ends up and how often the events fire. A drag moves the root by the
 * pointer's offset from the point where the drag began, clamped at the show point, and crossing a
 * second point raises the event. Between drags, frames pull the root back to the show point. The
 * order of calls matters: OnBeginDrag records the start that later OnDrag calls measure from, and
 * the fixtures set the root and its points before a test sends input.
 */
#include <gtest/gtest.h>

#include "core/ui/custom_swiper.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace {

using eng::Vector3;
using eng::ui::PointerEvent;

eng::Transform* Point(const char* name, Vector3 at) {
  auto* t = eng::GameObject::Create(name)->transform();
  t->SetPosition(at);
  return t;
}

// The delta matters only to the CustomSwiper tests, whose OnBeginDrag picks a direction from it;
// the other events leave it at zero.
PointerEvent At(float x, float y, eng::Vector2 delta = {}) {
  PointerEvent e;
  e.position = {x, y};
  e.delta = delta;
  return e;
}

// The panel rests at y 500 and the press point lies at 200, so a drag of more than 300 downwards
// dismisses. The counter handler is added first, before handlers a test adds itself.
class SwipeHiderTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = Point("Panel", {100, 500, 0});
    show = Point("Show", {100, 500, 0});
    press = Point("Press", {100, 200, 0});
    hider = eng::GameObject::Create("Swipe")->AddComponent<SwipeHider>();
    hider->SetRoot(root);
    hider->SetShowPoint(show);
    hider->SetPressPoint(press);
    hider->OnPressed.Add([this] { ++pressed; });
  }
  eng::Transform *root = nullptr, *show = nullptr, *press = nullptr;
  SwipeHider* hider = nullptr;
  int pressed = 0;
};

// Moving from 900 to 1200 would put the panel at 800, so it is held at 500; 800 is 100 below the
// start, giving 400. The pointer's x shift of 20 is ignored.
TEST_F(SwipeHiderTest, ThePanelFollowsDownButNeverAboveItsShowPoint) {
  hider->OnBeginDrag(At(300, 900));
  hider->OnDrag(At(320, 1200));
  EXPECT_EQ(root->position(), Vector3(100, 500, 0));
  hider->OnDrag(At(320, 800));
  EXPECT_EQ(root->position(), Vector3(100, 400, 0));
  EXPECT_EQ(pressed, 0);
}

// The panel is below the press point in three of the five events, even after a return to the top
// in between, yet one dismiss is raised. A new OnBeginDrag arms it again.
TEST_F(SwipeHiderTest, DismissIsRaisedOncePerDrag) {
  hider->OnBeginDrag(At(0, 900));
  for (float y : {700.0f, 500.0f, 900.0f, 400.0f, 300.0f}) hider->OnDrag(At(0, y));  // below 200 at 500, 400, 300
  EXPECT_EQ(pressed, 1);
  hider->OnEndDrag(At(0, 300));
  hider->OnBeginDrag(At(0, 900));
  hider->OnDrag(At(0, 100));
  EXPECT_EQ(pressed, 2);
}

// The handler destroys the root while OnDrag is still running, so the component must not touch the
// root after raising the event, and the next OnDrag has to cope with a root that is gone.
TEST_F(SwipeHiderTest, ADismissThatDestroysThePanelEndsTheDrag) {
  hider->OnPressed.Add([this] { eng::Destroy(root->gameObject()); });
  hider->OnBeginDrag(At(0, 900));
  hider->OnDrag(At(0, 300));
  EXPECT_EQ(pressed, 1);
  hider->OnDrag(At(0, 250));
  EXPECT_EQ(pressed, 1);
}

// The offset is added to the panel's position at the start of the drag: 300 - 10 = 290. Measuring
// from the show point would make the panel jump to 490.
TEST_F(SwipeHiderTest, ADragStartsFromWhereThePanelIs) {
  root->SetPosition({100, 300, 0});  // still springing back
  hider->OnBeginDrag(At(0, 900));
  hider->OnDrag(At(0, 890));
  EXPECT_EQ(root->position(), Vector3(100, 290, 0));
}

// The fraction covered is 15 times the frame time, capped at 1: 1/60 s gives a quarter of the 400
// to go, so 100 becomes 200. At 1/15 s it arrives, and 0.5 s must not overshoot.
TEST_F(SwipeHiderTest, SpringBackFractionPerFrame) {
  struct Case {
    double delta;
    float expectedY;  // from 100 towards 500
  };
  const Case cases[] = {{1.0 / 60, 200}, {1.0 / 15, 500}, {0.5, 500}, {0, 100}};
  for (const auto& c : cases) {
    root->SetPosition({100, 100, 0});
    eng::Engine::Frame(c.delta);
    EXPECT_NEAR(root->position().y, c.expectedY, 1e-3f) << c.delta;
  }
}

// The press is made through PointerInput and not through the hider's handlers, so a held pointer
// alone is enough to stop the return. One frame after the release covers a quarter of the way
// again.
TEST_F(SwipeHiderTest, NoSpringBackWhileAPointerIsHeld) {
  root->SetPosition({100, 100, 0});
  eng::ui::PointerInput::Press({5, 5}, 0);
  Frames(3);
  EXPECT_EQ(root->position().y, 100);
  eng::ui::PointerInput::Release(0);
  Frames(1);
  EXPECT_NEAR(root->position().y, 200, 1e-3f);
}

TEST_F(SwipeHiderTest, TheCloseButtonRaisesDismissWithoutADrag) {
  auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
  auto close = canvas.Child("Close").Size({200, 100});
  close.AddImage();
  auto* button = close.AddButton();
  button->onClick.AddListener([] {});
  auto* other = close.object()->AddComponent<SwipeHider>();
  other->SetHideButton(button);
  // Switching off and on runs the enabling again, now that the hide button is set. The empty
  // listener added earlier shows whether the button's listeners are replaced.
  other->SetEnabled(false);
  other->SetEnabled(true);
  int closes = 0;
  other->OnPressed.Add([&] { ++closes; });
  ASSERT_TRUE(eng::ui::UiDriver::Click(close.object()));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(button->onClick.listenerCount(), 1u);  // replaced, not added to
}

// The drag goes 400 down and the press point is 300 below the panel, so the threshold is crossed
// with room to spare. This hider has its own root and counter, apart from the fixture's.
TEST_F(SwipeHiderTest, ADriverDragOverThePanelDismisses) {
  auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
  auto panel = canvas.Child("Panel").Size({1080, 800}).Position({0, -200});
  panel.AddImage();
  auto* swipe = panel.Add<SwipeHider>();
  swipe->SetRoot(panel.rect());
  swipe->SetShowPoint(Point("PanelShow", panel.rect()->position()));
  swipe->SetPressPoint(Point("PanelPress", panel.rect()->position() - Vector3(0, 300, 0)));
  int dismissed = 0;
  swipe->OnPressed.Add([&] { ++dismissed; });
  ASSERT_TRUE(eng::ui::UiDriver::Drag(panel.object(), {0, -400}, 8));
  EXPECT_EQ(dismissed, 1);
}

// Only Left and Up get a destination, 200 away from the show point. AddDirection returns the new
// direction, so its OnSwiped can be subscribed in the same statement.
class CustomSwiperTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = Point("Graph", {500, 500, 0});
    show = Point("Show", {500, 500, 0});
    swiper = eng::GameObject::Create("Swiper")->AddComponent<CustomSwiper>();
    swiper->SetRoot(root);
    swiper->SetShowPoint(show);
    swiper->AddDirection(CustomSwiper::SwipeType::Left, Point("LeftEnd", {300, 500, 0}), "previous")
        .OnSwiped.Add([this] { ++left; });
    swiper->AddDirection(CustomSwiper::SwipeType::Up, Point("UpEnd", {500, 700, 0}), "close").OnSwiped.Add([this] { ++up; });
  }
  eng::Transform *root = nullptr, *show = nullptr;
  CustomSwiper* swiper = nullptr;
  int left = 0, up = 0;
};

// A horizontal direction needs |x| to be strictly greater than |y|; ties go to the vertical. Up
// then needs a positive y, so {4, -4} and a zero delta both end as Down. Directions without a
// destination are still reported.
TEST_F(CustomSwiperTest, TheFirstMovementChoosesTheDirection) {
  using T = CustomSwiper::SwipeType;
  struct Case {
    eng::Vector2 delta;
    T expected;
  };
  const Case cases[] = {{{5, 1}, T::Right},  {{-5, 1}, T::Left}, {{1, 5}, T::Up},   {{1, -5}, T::Down},
                        {{4, 4}, T::Up},     {{-4, -4}, T::Down}, {{4, -4}, T::Down}, {{0, 0}, T::Down}};
  for (const auto& c : cases) {
    swiper->OnBeginDrag(At(0, 0, c.delta));
    EXPECT_EQ(swiper->actualSwipeType(), c.expected) << c.delta.x << "," << c.delta.y;
  }
}

// The pointer starts at x 600, so 500 moves the panel 100 left to 400, short of the end at 300. At
// 300 and 250 the panel would be at 200 and 150, and both events fire, unlike SwipeHider's single
// dismiss.
TEST_F(CustomSwiperTest, ThePanelMovesAlongTheChosenAxisAndFiresBeyondTheDestination) {
  swiper->OnBeginDrag(At(600, 600, {-10, 0}));
  swiper->OnDrag(At(500, 650));
  EXPECT_EQ(root->position(), Vector3(400, 500, 0));  // x only
  EXPECT_EQ(left, 0);
  swiper->OnDrag(At(300, 650));
  EXPECT_EQ(root->position(), Vector3(200, 500, 0));
  swiper->OnDrag(At(250, 650));
  EXPECT_EQ(left, 2);  // every drag event beyond the destination
  swiper->OnDrag(At(900, 650));
  EXPECT_EQ(root->position(), Vector3(500, 500, 0));  // never right of the show point
  EXPECT_EQ(up, 0);
}

// An offset of 200 lands exactly on 700 and does not count; 201 does. The last frame of 1/15 s
// covers the whole way back, since no pointer is held.
TEST_F(CustomSwiperTest, UpFiresOnlyStrictlyAboveItsDestination) {
  swiper->OnBeginDrag(At(0, 0, {0, 3}));
  swiper->OnDrag(At(0, 200));
  EXPECT_EQ(root->position(), Vector3(500, 700, 0));
  EXPECT_EQ(up, 0);
  swiper->OnDrag(At(0, 201));
  EXPECT_EQ(up, 1);
  Frames(1, 1.0 / 15);
  EXPECT_EQ(root->position(), Vector3(500, 500, 0));
}

}  // namespace
