/*
 * Checks how UI events call their listeners and how a pointer click travels to a button. The event
 * tests use a bare UiEvent, while the window tests build a small Window and drive it through
 * UiDriver or, frame by frame, through PointerInput. A click has two separate outcomes: whether
 * the hit test lands on the button, and whether the button then calls its listeners, which Window
 * counts. Press, move and release are queued input that takes effect as frames run.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

class UiEventTest : public UiTest {};

TEST_F(UiEventTest, RemoveAllListenersKeepsTemplateBindings) {
  UiEvent<> ev;
  std::string calls;
  ev.AddListener([&] { calls += "code1 "; });
  // Added second but called first: persistent listeners run before those added in code, and
  // RemoveAllListeners leaves them in place.
  ev.AddPersistentListener([&] { calls += "template "; });
  ev.AddListener([&] { calls += "code2 "; });
  ev.Invoke();
  EXPECT_EQ(calls, "template code1 code2 ");
  ev.RemoveAllListeners();
  calls.clear();
  ev.Invoke();
  EXPECT_EQ(calls, "template ");
  EXPECT_EQ(ev.persistentCount(), 1u);
  EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST_F(UiEventTest, InvokeRunsOverASnapshot) {
  UiEvent<int> ev;
  std::vector<std::string> calls;
  // Captured by reference, because the id exists only once the second listener has been added; it
  // is filled in before the first Invoke.
  UiListenerId second = 0;
  ev.AddListener([&](int v) {
    // The change takes effect for later calls only: in this round "second" still runs although
    // removed, and "late" does not run although added.
    calls.push_back("first " + std::to_string(v));
    ev.RemoveListener(second);
    ev.AddListener([&](int) { calls.push_back("late"); });
  });
  second = ev.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  ev.RemoveAllListeners();
  ev.AddListener([&](int) { calls.push_back("replaced"); });
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"replaced"}));
}

// A small window: a title, an OK button, and a full-screen blocker that is off until shown.
struct Window {
  // Members are initialized in the order declared, so the canvas must stand before the nodes built
  // from it. The blocker is created after the panel and so lies over it.
  UiNode canvas = UiNode::CreateCanvas("Canvas");
  UiNode root = canvas.Child("Window").Stretch();
  UiNode title = root.Child("Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 100});
  UiNode ok = root.Child("Panel").Size({600, 400}).Child("Ok").Size({300, 90});
  UiNode blocker = root.Child("Blocker").Stretch();
  Button* button;
  CanvasGroup* group = root.Add<CanvasGroup>();
  int clicks = 0;

  Window() {
    title.AddText("<b>Hello</b>");
    ok.AddImage("UI/Button");
    ok.Child("Label").Stretch().AddText("OK");
    button = ok.AddButton();
    // The listener keeps this pointer, so a Window must not be copied or moved while its button
    // can still be clicked.
    button->onClick.AddListener([this] { ++clicks; });
    // Fully transparent, yet it still catches the pointer when active, as the covered case shows.
    blocker.AddImage({}, Color::clear());
    blocker.object()->SetActive(false);
  }
};

class WindowDriverTest : public UiTest {};

TEST_F(WindowDriverTest, ClickReachesTheListenerOnlyWhileInteractableAndNotBlocked) {
  struct Case {
    const char* name;
    std::function<void(Window&)> setup;
    // Click returns this value, which can be true with no click counted: a disabled button is
    // still hit but stays silent.
    bool reaches;  // the hit test lands on the button
    int clicks;
  };
  const Case cases[] = {
      {"plain click", [](Window&) {}, true, 1},
      {"button not interactable", [](Window& w) { w.button->SetInteractable(false); }, true, 0},
      {"window group not interactable", [](Window& w) { w.group->SetInteractable(false); }, true, 0},
      {"button component disabled", [](Window& w) { w.button->SetEnabled(false); }, true, 0},
      {"covered by a blocker", [](Window& w) { w.blocker.object()->SetActive(true); }, false, 0},
      {"blocker that does not block raycasts",
       [](Window& w) { w.blocker.object()->SetActive(true); w.blocker.Add<CanvasGroup>()->SetBlocksRaycasts(false); }, true, 1},
      {"window not blocking raycasts", [](Window& w) { w.group->SetBlocksRaycasts(false); }, false, 0},
  };
  for (const auto& c : cases) {
    Window w;
    c.setup(w);
    EXPECT_EQ(UiDriver::Click(w.root.object(), "Ok"), c.reaches) << c.name;
    EXPECT_EQ(w.clicks, c.clicks) << c.name;
    // Window does not destroy its nodes itself; a canvas left over would lie in the way of the
    // next case.
    Destroy(w.canvas.object());
  }
}

// Widgets are found by path or by bare name at any depth. ReadText on the button finds the text of
// its child label, and the title comes back without its tags.
TEST_F(WindowDriverTest, FindsWidgetsByPathOrNameAndReadsTheirText) {
  Window w;
  EXPECT_EQ(UiDriver::Find(w.root.object(), "Panel/Ok"), w.ok.object());
  EXPECT_EQ(UiDriver::Find(w.root.object(), "Label"), UiDriver::Find(w.root.object(), "Panel/Ok/Label"));
  EXPECT_EQ(UiDriver::Find(w.root.object(), "Missing"), nullptr);
  EXPECT_EQ(UiDriver::Find<Button>(w.root.object(), "Ok"), w.button);
  EXPECT_EQ(UiDriver::ReadText(w.root.object(), "Ok"), "OK");
  EXPECT_EQ(UiDriver::ReadText(w.root.object(), "Title"), "Hello");
}

TEST_F(WindowDriverTest, ClickThroughFramesNeedsPressAndReleaseOverTheButton) {
  Window w;
  Vector2 centre = UiDriver::CenterOf(w.ok.object());
  // The press needs a frame to be processed before the pointer moves, so that it lands on the
  // button.
  PointerInput::Press(centre);
  Frames(1);
  EXPECT_TRUE(PointerInput::anyHeld());
  PointerInput::MoveTo({5, 5});  // released elsewhere: no click
  PointerInput::Release();
  Frames(1);
  EXPECT_EQ(w.clicks, 0);
  EXPECT_FALSE(PointerInput::anyHeld());
  PointerInput::Press(centre);
  Frames(1);
  PointerInput::Release();
  Frames(1);
  EXPECT_EQ(w.clicks, 1);
}

TEST_F(WindowDriverTest, DestroyingTheWindowInTheClickIsSafe) {
  Window w;
  GameObject* canvas = w.canvas.object();
  // The canvas pointer is captured by value. The counting listener was added earlier, so it has
  // run by the time this one destroys the button under the click.
  w.button->onClick.AddListener([canvas] { Destroy(canvas); });
  EXPECT_TRUE(UiDriver::Click(w.ok.object()));
  // The counter belongs to the local Window, not to the destroyed nodes, so it can still be read.
  EXPECT_EQ(w.clicks, 1);
  Frames(1);
  EXPECT_EQ(GameObject::Find("Window"), nullptr);
}

}  // namespace
}  // namespace eng::testing
