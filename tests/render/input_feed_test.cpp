/*
 * Feeds hand-made SDL events to the input feed and checks what the engine's input state, pointers
 * and widgets make of them. Handle takes an event in, Flush passes the outcome on and the next
 * frame reads it, so most tests call the fixture's Frame before looking. Focus changes, typed text
 * and editing keys are checked straight after Handle, with no frame in between. Window positions
 * count down from the top while the engine's count up, so expected rows are turned over as 960 -
 * y.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/input_axes.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/input_feed.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using platform::InputFeed;

// Fields left out are zero, so which does not name SDL_TOUCH_MOUSEID and the event counts as a
// real mouse's.
SDL_Event MouseButton(bool down, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// The relative motion stays zero; drags are worked out from the positions, and a test that wants
// the mouse axes sets xrel and yrel itself.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Wheel(float notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}
// SDL gives finger positions as shares of the window from 0 to 1, with y down: 0.5, 0.5 is the
// middle.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

class FocusProbe : public Component {
 public:
  std::vector<bool> seen;
  void OnApplicationFocus(bool focus) override { seen.push_back(focus); }
};

class InputFeedTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Input::Install();
    ui::Screen::SetSize(540, 960);
    // Window size first, then pixel size; equal here, so one window unit is one pixel unless a
    // test sets them otherwise.
    feed.SetSizes(540, 960, 540, 960);
  }
  // Hands the feed to the engine and runs the frame that reads it.
  void Frame() {
    feed.Flush();
    Frames(1);
  }
  InputFeed feed{GameInputAxes()};
};

TEST_F(InputFeedTest, LeftDragMovesThePointerAndTheTouchAxes) {
  feed.Handle(MouseButton(true, SDL_BUTTON_LEFT, 100, 100));
  Frame();
  EXPECT_TRUE(ui::PointerInput::IsHeld());
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 860, 0)) << "y counts up from the bottom";
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  feed.Handle(MouseMotion(127, 100));
  feed.Handle(MouseMotion(154, 73));  // two events in one frame add up
  Frame();
  // x goes 100, 127, 154, which is 54 pixels; y goes from 100 to 73, which is 27 upwards. Both are
  // divided by the width of 540, so a drag counts the same in either direction.
  EXPECT_FLOAT_EQ(Input::GetAxis("Touch X"), 54.0f / 540 * InputFeed::kDragAxis);
  EXPECT_FLOAT_EQ(Input::GetAxis("Touch Y"), 27.0f / 540 * InputFeed::kDragAxis);
  EXPECT_EQ(ui::PointerInput::pointers().front().position, Vector2(154, 887));

  Frame();
  EXPECT_EQ(Input::GetAxis("Touch X"), 0) << "axes hold for one frame";
  feed.Handle(MouseButton(false, SDL_BUTTON_LEFT, 154, 73));
  feed.Handle(MouseMotion(300, 300));  // moving without a button held is no drag
  Frame();
  EXPECT_FALSE(ui::PointerInput::IsHeld());
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetAxis("Touch X"), 0);
}

TEST_F(InputFeedTest, WheelRightDragAndDenseScreens) {
  feed.SetSizes(270, 480, 540, 960);  // two pixels per window unit
  feed.Handle(Wheel(1));
  feed.Handle(MouseButton(true, SDL_BUTTON_RIGHT, 10, 10));
  // 27 window units are 54 pixels at two pixels per unit, and the axis is measured in pixels.
  feed.Handle(MouseMotion(37, 10));
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), InputFeed::kWheelAxis);
  EXPECT_FLOAT_EQ(Input::GetAxis("Rotate"), 54.0f / 540 * InputFeed::kRotateDragAxis);
  EXPECT_EQ(Input::GetAxis("Touch X"), 0) << "a right drag does not pan";
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(ui::PointerInput::IsHeld()) << "the right button does not press the UI";
}

TEST_F(InputFeedTest, MouseEventsMadeFromTouchesAreIgnored) {
  SDL_Event e = MouseButton(true, SDL_BUTTON_LEFT, 10, 10);
  // SDL can send a mouse event for a touch as well and marks it with this id; taking both would
  // press twice for one finger.
  e.button.which = SDL_TOUCH_MOUSEID;
  feed.Handle(e);
  Frame();
  EXPECT_FALSE(ui::PointerInput::IsHeld());
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputFeedTest, OneFingerDragsAndTapsTheWorld) {
  feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(ui::PointerInput::IsHeld(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger taps like the mouse";

  feed.Handle(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_NEAR(Input::GetAxis("Touch X"), 54.0f / 540 * InputFeed::kDragAxis, 1e-3);

  feed.Handle(Finger(SDL_FINGERUP, 7, 0.6f, 0.5f));
  Frame();
  // An ended touch is still reported for one frame, so that readers see the phase, and is gone
  // after the next.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(ui::PointerInput::IsHeld(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // A tap that starts and ends between two frames still reports both edges.
  feed.Handle(Finger(SDL_FINGERDOWN, 8, 0.2f, 0.2f));
  feed.Handle(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFeedTest, PressAndReleaseInOneFrameStillClickTheButton) {
  auto canvas = ui::UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Button").Size({200, 100});
  node.AddImage("UI/Button", Color::white());
  int clicks = 0;
  node.AddButton()->onClick.AddListener([&] { ++clicks; });
  Frame();
  const Vector2 centre = ui::UiDriver::CenterOf(node.object());
  // Turns the engine's position into the window's: a centre at height 300 becomes row 660 for the
  // mouse and 0.6875 for a finger.
  const int x = static_cast<int>(centre.x), y = 960 - static_cast<int>(centre.y);  // window rows count down
  const float fx = centre.x / 540, fy = 1 - centre.y / 960;

  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    int clicks;
  };
  // All of a case's events fall in one frame, so the feed has to keep each press and release:
  // merged into a final state, they would read as nothing pressed, and the double click would not
  // give 2.
  const Case cases[] = {
      {"a quick click", {MouseButton(true, SDL_BUTTON_LEFT, x, y), MouseButton(false, SDL_BUTTON_LEFT, x, y)}, 1},
      {"a double click", {MouseButton(true, SDL_BUTTON_LEFT, x, y), MouseButton(false, SDL_BUTTON_LEFT, x, y),
                          MouseButton(true, SDL_BUTTON_LEFT, x, y), MouseButton(false, SDL_BUTTON_LEFT, x, y)}, 2},
      {"a tap", {Finger(SDL_FINGERDOWN, 3, fx, fy), Finger(SDL_FINGERUP, 3, fx, fy)}, 1},
      {"released off the button", {MouseButton(true, SDL_BUTTON_LEFT, x, y), MouseButton(false, SDL_BUTTON_LEFT, 5, 5)}, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    for (const SDL_Event& e : c.events) feed.Handle(e);
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_FALSE(ui::PointerInput::anyHeld()) << c.what;
    // A further frame shows that the click was neither delayed nor repeated.
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.what << ": no click later";
  }
}

TEST_F(InputFeedTest, DragsThatStartOnTheUiMoveNoAxis) {
  auto canvas = ui::UiNode::CreateCanvas("Canvas");
  auto panel = canvas.Child("Panel").Size({540, 200});
  panel.AddImage("UI/Button", Color::white());
  Frame();
  const Vector2 centre = ui::UiDriver::CenterOf(panel.object());
  const int x = static_cast<int>(centre.x), y = 960 - static_cast<int>(centre.y);
  const float fx = centre.x / 540, fy = 1 - centre.y / 960;
  // With the panel's centre at row 480 it covers 380 to 580, and 480 < 480 is false, so 60 is
  // taken.
  const int freeY = y < 480 ? 900 : 60;  // a row the panel does not cover

  struct Case {
    const char* what;
    std::vector<SDL_Event> press, move, release;
    bool pans;
  };
  const Case cases[] = {
      {"mouse on the panel", {MouseButton(true, SDL_BUTTON_LEFT, x, y)}, {MouseMotion(x + 60, y)},
       {MouseButton(false, SDL_BUTTON_LEFT, x + 60, y)}, false},
      {"mouse on the world", {MouseButton(true, SDL_BUTTON_LEFT, x, freeY)}, {MouseMotion(x + 60, freeY)},
       {MouseButton(false, SDL_BUTTON_LEFT, x + 60, freeY)}, true},
      {"finger on the panel", {Finger(SDL_FINGERDOWN, 4, fx, fy)}, {Finger(SDL_FINGERMOTION, 4, fx + 0.1f, fy)},
       {Finger(SDL_FINGERUP, 4, fx + 0.1f, fy)}, false},
      {"finger on the world", {Finger(SDL_FINGERDOWN, 5, fx, freeY / 960.0f)},
       {Finger(SDL_FINGERMOTION, 5, fx + 0.1f, freeY / 960.0f)}, {Finger(SDL_FINGERUP, 5, fx + 0.1f, freeY / 960.0f)}, true},
  };
  for (const Case& c : cases) {
    for (const auto* events : {&c.press, &c.move}) {
      for (const SDL_Event& e : *events) feed.Handle(e);
      Frame();
    }
    // Read straight after the move's frame and before the release, since a drag axis holds for
    // that one frame only.
    EXPECT_EQ(Input::GetAxis("Touch X") != 0, c.pans) << c.what;
    for (const SDL_Event& e : c.release) feed.Handle(e);
    // Two frames, so that a finger's ended phase has passed before the next case starts.
    Frame();
    Frame();
  }
  // The next drag on the world pans again after one on the panel.
  feed.Handle(MouseButton(true, SDL_BUTTON_LEFT, x, freeY));
  Frame();
  feed.Handle(MouseMotion(x + 30, freeY));
  Frame();
  EXPECT_GT(Input::GetAxis("Touch X"), 0);
  feed.Handle(MouseButton(false, SDL_BUTTON_LEFT, x + 30, freeY));
  Frame();
}

TEST_F(InputFeedTest, TwoFingersPinchAndTwist) {
  feed.Handle(Finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f));
  feed.Handle(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));
  Frame();
  EXPECT_TRUE(ui::PointerInput::IsHeld(0));
  EXPECT_TRUE(ui::PointerInput::IsHeld(1));

  feed.Handle(Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f));
  feed.Handle(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f));
  Frame();
  // The fingers go from 108 pixels apart (0.2 of 540) to 216, so the spread grows by 108.
  EXPECT_NEAR(Input::GetAxis("Pinch"), 108.0f / 540 * InputFeed::kPinchAxis, 1e-2);
  EXPECT_NEAR(Input::GetAxis("Rotate"), 0, 1e-3);
  EXPECT_EQ(Input::GetAxis("Touch X"), 0) << "two fingers do not pan";

  // Turn the pair a quarter turn about its centre (0.5, 0.5), keeping the spread.
  const float dy = 108.0f / 960;
  // dy is a share of the height, so 108 / 960 keeps each finger 108 pixels from the centre, as 0.2
  // of the width did. Finger 1 goes from the left to below and finger 2 from the right to above, a
  // turn of 90 degrees with no change of spread.
  feed.Handle(Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f + dy));
  feed.Handle(Finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f - dy));
  Frame();
  EXPECT_NEAR(Input::GetAxis("Rotate"), 90 * InputFeed::kTwistAxis, 0.5);
  EXPECT_NEAR(Input::GetAxis("Pinch"), 0, 0.5);
}

TEST_F(InputFeedTest, WindowFocusBecomesApplicationFocus) {
  auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
  feed.Handle(Focus(false));
  feed.Handle(Focus(true));
  // No Frame call: the feed passes focus on within Handle, one message per event and in order.
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}


SDL_Event Key(bool down, SDL_Keycode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event TextInput(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Cuts text that is too long for the event's fixed buffer and ends it with a zero.
  std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
  return e;
}

TEST_F(InputFeedTest, TypingGoesToTheTappedFieldWithBackspaceAndReturn) {
  auto canvas = ui::UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Name").Size({400, 80});
  node.AddImage();
  auto* field = node.Add<ui::InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  feed.Handle(TextInput("lost"));  // nothing focused yet
  ASSERT_TRUE(ui::UiDriver::Click(node.object()));
  feed.Handle(TextInput("Ян"));
  feed.Handle(TextInput("a"));
  // Backspace takes off a whole character: Янa, Ян, Я. The Cyrillic letters are two bytes each in
  // UTF-8, so removing single bytes would leave a broken one. Key releases delete nothing.
  feed.Handle(Key(true, SDLK_BACKSPACE));
  feed.Handle(Key(false, SDLK_BACKSPACE));
  feed.Handle(Key(true, SDLK_BACKSPACE));
  EXPECT_EQ(field->text(), "Я");
  // Return ends the edit once with the final text and drops the focus, so the text sent afterwards
  // changes nothing.
  feed.Handle(Key(true, SDLK_RETURN));
  EXPECT_EQ(ended, std::vector<std::string>{"Я"});
  EXPECT_EQ(ui::InputField::Focused(), nullptr);
  feed.Handle(TextInput("after"));
  EXPECT_EQ(field->text(), "Я");
}

TEST_F(InputFeedTest, FlightKeysHoldTheirAxesAndTheMouseMotionIsTheMouseAxes) {
  struct Case {
    std::vector<SDL_Keycode> held;
    float vertical, horizontal, jump;
  };
  // Opposite keys held together cancel to 0, and the empty last case checks that released keys
  // leave nothing behind.
  const Case cases[] = {
      {{SDLK_w}, 1, 0, 0},          {{SDLK_DOWN}, -1, 0, 0},           {{SDLK_w, SDLK_s}, 0, 0, 0},
      {{SDLK_d, SDLK_SPACE}, 0, 1, 1}, {{SDLK_LEFT, SDLK_UP}, 1, -1, 0}, {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (SDL_Keycode k : c.held) feed.Handle(Key(true, k));
    Frame();
    Frame();  // held keys keep their axes from frame to frame
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxis("Jump"), c.jump);
    // Released before the next case, or its keys would add to these.
    for (SDL_Keycode k : c.held) feed.Handle(Key(false, k));
  }
  // Both events have the same position, so the axes can come only from the relative motion: 12 +
  // 12 = 24 and, with y turned up, -(5 + 5) = -10.
  SDL_Event move = MouseMotion(20, 20);
  move.motion.xrel = 12;
  move.motion.yrel = 5;
  feed.Handle(move);
  feed.Handle(move);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 24);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), -10) << "y up";
  EXPECT_EQ(Input::GetAxis("Touch X"), 0) << "no button held: no drag";
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

}  // namespace
}  // namespace eng::testing
