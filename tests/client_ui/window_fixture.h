/*
 * Gives window tests a clean start and a way to build windows in code. Templates come from
 * WindowTemplate; AddTemplate registers one so that the layers can find it by name, while Make
 * instantiates one directly. The window system keeps its state in statics, so WindowTest resets it
 * before and after a test, and its destructor takes the registered templates out again.
 */
#pragma once
// Window test fixture: empty registry, layers and template cache, and a few test window templates.
#include <string>

#include "core/ui/abstract_window.h"
#include "core/ui/alpher.h"
#include "core/ui/layer_controller.h"
#include "core/ui/mover.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_driver.h"
#include "tests/support/ui_fixture.h"

class TestWindow : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "TestWindow";
};
// Declares its own kClassName, which hides the inherited one; without it, lookups by this class
// would use "TestWindow".
class DerivedWindow : public TestWindow {
 public:
  static constexpr const char* kClassName = "DerivedWindow";
};
class OtherWindow : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "OtherWindow";
};

// With None, showing and hiding finish inside the call. Slide and Fade need frames, so tests use
// them to look at the time in between.
enum class Animation { None, Slide, Fade };

// A window template: canvas, canvas group, window component, a panel and a "Close" button.
template <class W>
eng::Template WindowTemplate(const std::string& name, Animation animation = Animation::None, float time = 0.25f) {
  // The builder keeps its own copies of animation and time, so it stays valid after this function
  // returns.
  return eng::ui::UiTemplate(name, [animation, time](eng::ui::UiNode root) {
    root.Add<eng::ui::Canvas>();
    auto* group = root.Add<eng::ui::CanvasGroup>();
    root.Add<W>();
    eng::ui::UiNode panel = root.Child("Panel").Size({800, 800});
    panel.AddImage("UI/Panels/Test");
    eng::ui::UiNode close = panel.Child("Close").Size({200, 100});
    close.AddImage("UI/Buttons/Red");
    close.AddButton();
    if (animation == Animation::Slide) {
      // The panel slides, not the root: up from below to the centre on show, and the same way back
      // on hide, in equal times.
      auto* mover = root.Add<Mover>();
      mover->SetMainRoot(panel.rect());
      mover->SetGroup(group);
      mover->showParams()._startPoint = Mover::ShowHideParams::Point::Down;
      mover->showParams()._destPoint = Mover::ShowHideParams::Point::Center;
      mover->showParams()._transitionTime = time;
      mover->hideParams()._startPoint = Mover::ShowHideParams::Point::Center;
      mover->hideParams()._destPoint = Mover::ShowHideParams::Point::Down;
      mover->hideParams()._transitionTime = time;
    } else if (animation == Animation::Fade) {
      auto* alpher = root.Add<Alpher>();
      alpher->SetGroup(group);
      alpher->_transitionShowTime = time;
      alpher->_transitionHideTime = time;
    }
  });
}

class WindowTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetWindows();
  }
  // The windows are reset before the base class takes down the UI they live in.
  void TearDown() override {
    ResetWindows();
    UiTest::TearDown();
  }
  static void ResetWindows() {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
  }

  // Registers a template under "UI/" + name for this test.
  template <class W>
  void AddTemplate(const std::string& name, Animation animation = Animation::None, float time = 0.25f) {
    // The resource path carries the "UI/" prefix but the template's name does not; layers are
    // asked for the bare name.
    eng::Resources::Register("UI/" + name, WindowTemplate<W>(name, animation, time));
    _registered.push_back("UI/" + name);
  }
  // A path may be listed twice, when a test registers a name again, or may already have been
  // unregistered by the test itself.
  ~WindowTest() override {
    for (const auto& path : _registered) eng::Resources::Unregister(path);
  }

  // A window instantiated from a fresh template, not shown.
  template <class W = TestWindow>
  static W* Make(const std::string& name = "Plain", Animation animation = Animation::None, float time = 0.25f) {
    // Resources is not involved, so nothing needs unregistering. The object's name gets the
    // "(Clone)" suffix.
    eng::GameObject* go = eng::Instantiate(WindowTemplate<W>(name, animation, time));
    return go->GetComponent<W>();
  }

 private:
  std::vector<std::string> _registered;
};
