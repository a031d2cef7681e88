/*
 * Follows pointer input from press to release through the event system to the handlers, both for a
 * plain recorder and for a scroll view with a button inside. PointerInput sets the pointer's state
 * and a frame then delivers it, so the tests run a frame after each input to keep the events
 * apart. UiDriver does a whole click or drag in one call.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Add("click", e); }
  void OnBeginDrag(const PointerEvent& e) override { Add("begin", e); }
  void OnDrag(const PointerEvent& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Add("end", e); }

 private:
  void Add(const char* kind, const PointerEvent& e) {
    // Keeps the kind, the x position and the x delta, cut to whole numbers: "drag 580,20" is a
    // drag at 580 that moved 20 since the last event.
    events.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                     std::to_string(static_cast<int>(e.delta.x)));
  }
};

class PointerEventsTest : public UiTest {};

TEST_F(PointerEventsTest, PressMoveAndReleaseGiveDownDragUpEnd) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto panel = canvas.Child("Panel").Stretch();
  auto* rec = panel.Add<Recorder>();
  panel.Child("Child").AddImage();  // the hit lands on the child; the parent handles it

  PointerInput::Press({540, 960});
  Frames(1);
  // The 5 pixels send no event of their own, yet the next delta is 560 - 545 = 15: it counts from
  // the previous frame's position, not from the press.
  PointerInput::MoveTo({545, 960});  // below the drag threshold
  Frames(1);
  PointerInput::MoveTo({560, 960});
  Frames(1);
  PointerInput::MoveTo({580, 960});
  Frames(1);
  PointerInput::Release();
  Frames(1);
  // The first drag comes in the same frame as the begin, with the same delta. The click survives
  // the drag because one object handles both, and the end comes last.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down 540,0", "begin 560,15", "drag 560,15", "drag 580,20",
                                                   "up 580,0", "click 580,0", "end 580,0"}));
}

TEST_F(PointerEventsTest, DraggingAScrollViewCancelsTheClickOfTheButtonUnderThePointer) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto view = canvas.Child("View").Size({400, 400});
  view.AddImage();
  // 1200 wide in a view of 400, which leaves 800 to scroll.
  auto content = view.Child("Content").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({1200, 400});
  auto* scroll = view.Add<ScrollRect>();
  scroll->SetContent(content.rect());
  scroll->SetVertical(false);
  auto item = content.Child("Item").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({300, 0});
  item.AddImage();
  int clicks = 0;
  item.AddButton()->onClick.AddListener([&] { ++clicks; });

  // A plain click first, to show that the button does react before a drag takes its click away.
  EXPECT_TRUE(UiDriver::Click(item.object()));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(UiDriver::Drag(item.object(), {-300, 50}));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content.rect()->anchoredPosition().x, -300, 1e-3);
  EXPECT_NEAR(content.rect()->anchoredPosition().y, 0, 1e-3);
  // 300 of the 800 scrolled gives 0.375. The 50 upwards had no effect, as vertical scrolling is
  // off.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.375f, 1e-4);
  // The item has moved out of the view to the left by now, so this drag starts on the view's own
  // image.
  UiDriver::DragAt({540, 960}, {-2000, 0});  // clamped at the right edge
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  // Half of 800, to the left.
  EXPECT_NEAR(content.rect()->anchoredPosition().x, -400, 1e-3);
}

TEST_F(PointerEventsTest, ScrollViewKeepsMovingAfterReleaseAndSlowsDown) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto view = canvas.Child("View").Size({400, 400});
  view.AddImage();
  auto content = view.Child("Content").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({4000, 400});
  auto* scroll = view.Add<ScrollRect>();
  scroll->SetContent(content.rect());
  Frames(1);
  PointerInput::Press({700, 960});
  Frames(1);
  // Five steps of 40 pixels, each with a frame of 0.1, build up the speed. The content is 4000
  // wide, so it is far from its edge when released.
  for (int i = 1; i <= 5; ++i) {
    PointerInput::MoveTo({700.0f - 40 * i, 960});
    Frames(1, 0.1);
  }
  EXPECT_TRUE(scroll->dragging());
  PointerInput::Release();
  Frames(1, 0.1);
  EXPECT_FALSE(scroll->dragging());
  // The content moves left, so the velocity is negative; the sign is turned to compare speeds.
  float speed = -scroll->velocity().x;
  float x = content.rect()->anchoredPosition().x;
  EXPECT_GT(speed, 100);
  Frames(1, 0.1);
  EXPECT_LT(content.rect()->anchoredPosition().x, x);
  EXPECT_LT(-scroll->velocity().x, speed);
  Frames(200, 0.1);
  // Exactly zero, not merely small: the motion has to come to rest within these frames.
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

}  // namespace
}  // namespace eng::testing
