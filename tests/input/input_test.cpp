/*
 * Feeds buttons, keys, axes and touches to Input between frames and checks what is read once a
 * frame has run. The fixture declares the axes and installs the input step before each test. Fed
 * values wait for the next frame; held states and the mouse position then last until changed,
 * while edges, axes and touches live for one frame.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fire1 is left out of these names, which the unknown-axis test relies on.
    Input::DeclareAxes({"Pinch", "Mouse ScrollWheel", "Rotate"});
    Input::Install();
  }
};

// Reads the input state during Update, as game code does.
class Probe : public Component {
 public:
  // One entry per Update, with a letter for held, down and up in that order, or a dash: the frame
  // of a press reads "HD-".
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    s += Input::GetMouseButton(0) ? "H" : "-";
    s += Input::GetMouseButtonDown(0) ? "D" : "-";
    s += Input::GetMouseButtonUp(0) ? "U" : "-";
    seen.push_back(s);
  }
};

TEST_F(InputTest, ButtonEdgesLastOneFrame) {
  auto* probe = GameObject::Create("Probe")->AddComponent<Probe>();
  Frames(1);
  Input::SetMouseButton(0, true);
  Frames(3);
  Input::SetMouseButton(0, false);
  Frames(2);
  // A click between two frames still shows both edges.
  Input::SetMouseButton(0, true);
  Input::SetMouseButton(0, false);
  Frames(2);
  // Eight entries for 1 + 3 + 2 + 2 frames. In "-DU" both edges show without H, because the button
  // is up again by the time the frame reads it.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"---", "HD-", "H--", "H--", "--U", "---", "-DU", "---"}));
}

TEST_F(InputTest, KeysReportHeldDownAndUp) {
  struct Step {
    bool feed;
    bool held, down, up;
  } steps[] = {{true, true, true, false}, {true, true, false, false}, {false, false, false, true}, {false, false, false, false}};
  // The second step feeds true again: the key stays held but gives no new down edge.
  for (const auto& s : steps) {
    Input::SetKey(KeyCode::LeftShift, s.feed);
    Frames(1);
    EXPECT_EQ(Input::GetKey(KeyCode::LeftShift), s.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::LeftShift), s.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::LeftShift), s.up);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  }
}

TEST_F(InputTest, AxesAndTouchesApplyToTheNextFrameOnly) {
  Input::SetAxis("Pinch", 7);
  Input::SetAxis("Mouse ScrollWheel", -1);
  Input::SetTouches({{0, {10, 20}, {1, 0}, TouchPhase::Moved}, {1, {30, 40}, {}, TouchPhase::Began}});
  Input::SetMousePosition({5, 6});
  EXPECT_EQ(Input::GetAxis("Pinch"), 0);  // not before the frame
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Pinch"), 7);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), -1);
  EXPECT_EQ(Input::GetAxis("Rotate"), 0);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{30, 40}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // An index past the two touches still returns a touch, with finger id 0.
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
  EXPECT_EQ(Input::mousePosition(), (Vector3{5, 6, 0}));
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Pinch"), 0);
  EXPECT_EQ(Input::touchCount(), 0);
  // The position stays where it was last set, unlike the axes and touches just checked.
  EXPECT_EQ(Input::mousePosition(), (Vector3{5, 6, 0}));
}

TEST_F(InputTest, UnknownAxisReadsZeroAndLogsOnce) {
  LogCapture log;
  Input::SetAxis("Fire1", 1);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Fire1"), 0);
  // The name was used twice, once to set and once to read, yet it is logged once.
  EXPECT_EQ(log.Count("Input axis not set up: Fire1"), 1u);
}

TEST_F(InputTest, InstallAgainAfterAResetKeepsOneStep) {
  Input::Install();  // twice: still one step
  Input::SetMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frames(1);
  // The edge must show in the first frame and be gone in the second, however often Install was
  // called.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace eng::testing
