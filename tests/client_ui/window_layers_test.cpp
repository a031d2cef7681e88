/*
 * Opens windows through the main, second and pop-up layers and checks which window is current,
 * what was destroyed and in which order the callbacks ran. The main and second layers hold one
 * current window: a new show first hides it, and the new window is spawned when that hide ends.
 * Pop-ups stack instead, up to a limit beyond which requests wait in a queue. Showing by type
 * first turns the class into a template name, which is cached. Animated templates and Frames make
 * the steps in between visible; without animation they collapse into the call.
 */
#include <gtest/gtest.h>

#include "core/ui/main_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "core/util/coroutine_holder.h"
#include "engine/core/log.h"
#include "tests/client_ui/window_fixture.h"

namespace {

class WindowLayersTest : public WindowTest {};

// A class whose template has a name of its own.
class JournalHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "JournalHUD";
};
class MainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainHUD";
};
class Unplaced : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "Unplaced";
};
class Ledger : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "Ledger";
};

// The slide takes 0.25 s and frames are 0.1 s, so the hide ends in the third frame. Start runs in
// that frame while the old object still exists, and done comes only after the new window's own
// slide.
TEST_F(WindowLayersTest, MainLayerReplaceChainRunsInOrder) {
  AddTemplate<MainHUD>("MainHUD", Animation::Slide, 0.25f);
  AddTemplate<JournalHUD>("JournalHUD", Animation::Slide, 0.25f);
  MainLayerController::ShowWindow("MainHUD");
  Frames(3, 0.1);
  eng::Handle<AbstractWindow> old = MainLayerController::ActualWindow();
  ASSERT_TRUE(old);

  std::vector<std::string> order;
  AbstractWindow* started = nullptr;
  MainLayerController::ShowWindow(
      "JournalHUD",
      [&](AbstractWindow* w) {
        started = w;
        order.push_back(std::string("start, old alive ") + (old ? "yes" : "no"));
      },
      [&] { order.push_back("done"); });
  // The old window leaves the registry when its hide begins, and the new one enters when it is
  // spawned, so for a while neither is found.
  EXPECT_FALSE(AbstractWindow::ContainsType<MainHUD>());  // unregistered at once
  EXPECT_FALSE(AbstractWindow::ContainsName("JournalHUD"));
  Frames(2, 0.1);
  EXPECT_TRUE(order.empty());
  Frames(1, 0.1);  // the old hide ends: spawn, start, then the old object goes
  ASSERT_EQ(order, std::vector<std::string>{"start, old alive yes"});
  EXPECT_FALSE(old);
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started, MainLayerController::ActualWindow());
  EXPECT_NE(dynamic_cast<JournalHUD*>(started), nullptr);
  EXPECT_TRUE(AbstractWindow::ContainsName("JournalHUD"));
  Frames(3, 0.1);
  EXPECT_EQ(order.back(), "done");
}

// Start is called after Show returns. Without animation Show completes inside itself, so done
// comes before start, the reverse of the animated case.
TEST_F(WindowLayersTest, WithoutACurrentWindowSpawnAndStartHappenInTheCall) {
  AddTemplate<MainHUD>("MainHUD");
  std::vector<std::string> order;
  MainLayerController::ShowWindow("MainHUD", [&] { order.push_back("start"); }, [&] { order.push_back("done"); });
  EXPECT_EQ(order, (std::vector<std::string>{"done", "start"}));  // no animation: done inside Show
  // A destroyed current window counts as none.
  eng::Destroy(MainLayerController::ActualWindow()->gameObject());
  EXPECT_EQ(MainLayerController::ActualWindow(), nullptr);
  order.clear();
  MainLayerController::ShowWindow("MainHUD", [&] { order.push_back("start"); });
  EXPECT_EQ(order, std::vector<std::string>{"start"});
}

// Asking for the name already shown is no special case: the old window is hidden and destroyed and
// a new object takes its place, so the count stays at 1.
TEST_F(WindowLayersTest, ShowingTheCurrentWindowAgainGivesAFreshOne) {
  AddTemplate<MainHUD>("MainHUD");
  MainLayerController::ShowWindow("MainHUD");
  eng::Handle<AbstractWindow> first = MainLayerController::ActualWindow();
  MainLayerController::ShowWindow("MainHUD");
  EXPECT_FALSE(first);
  EXPECT_TRUE(MainLayerController::ActualWindow());
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
}

TEST_F(WindowLayersTest, ShowByTypeHandsTheNewWindowToTheStartAction) {
  AddTemplate<MainHUD>("MainHUD");
  MainHUD* started = nullptr;
  MainLayerController::ShowWindow<MainHUD>([&](MainHUD* w) { started = w; });
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started, MainLayerController::ActualWindow());
  // A second window of the same class already open does not confuse the opener.
  MainHUD* other = nullptr;
  // Both layers now hold a MainHUD. Looking the new one up by type would return the earliest
  // registered, which is the main layer's, so the opener has to get the window that was spawned
  // for it.
  SecondLayerController::ShowWindow<MainHUD>([&](MainHUD* w) { other = w; });
  EXPECT_NE(other, started);
  EXPECT_EQ(other, SecondLayerController::ActualWindow());
}

// Lets one test body run against both layers. The pointer type picks the ShowWindow overload that
// takes a window action, and calls through a pointer have no default arguments, so tests pass {}
// for absent callbacks.
struct LayerCase {
  const char* name;
  void (*show)(const std::string&, WindowAction<AbstractWindow>, Callback);
  AbstractWindow* (*actual)();
};
const LayerCase kLayers[] = {
    {"main", MainLayerController::ShowWindow, MainLayerController::ActualWindow},
    {"second", SecondLayerController::ShowWindow, SecondLayerController::ActualWindow},
};

// The template must be looked up before the current window is hidden; otherwise a wrong name would
// close the old window and leave the layer empty.
TEST_F(WindowLayersTest, AMissingTemplateLeavesTheCurrentWindowShownNamesItAndCallsNothing) {
  AddTemplate<MainHUD>("Panel");
  for (const LayerCase& layer : kLayers) {
    SCOPED_TRACE(layer.name);
    layer.show("Panel", {}, {});
    eng::Handle<AbstractWindow> old = layer.actual();
    ASSERT_TRUE(old);
    eng::LogCapture log;
    bool called = false;
    layer.show("Nowhere", [&](AbstractWindow*) { called = true; }, [&] { called = true; });
    Frames(2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no Nowhere in Resources/UI/"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(old);
    EXPECT_EQ(layer.actual(), old.get());
    EXPECT_TRUE(AbstractWindow::ContainsName("Panel"));
    // The window is hidden so that the next layer starts without one; a window left here would
    // also satisfy the ContainsName check.
    old->Hide();
    Frames(2);
  }
}

// Without animation, done fires inside the first window's Show, so the second show is nested in a
// call that has not returned. The outer call must not make its own window current again
// afterwards.
TEST_F(WindowLayersTest, AWindowShownFromAnotherOnesDoneReplacesIt) {
  for (Animation animation : {Animation::None, Animation::Slide}) {
    // Registering the same names again replaces the templates with ones that use this round's
    // animation.
    AddTemplate<MainHUD>("MainHUD", animation, 0.25f);
    AddTemplate<JournalHUD>("JournalHUD", animation, 0.25f);
    AddTemplate<Ledger>("Ledger", animation, 0.25f);
    for (const LayerCase& layer : kLayers) {
      SCOPED_TRACE(std::string(layer.name) + (animation == Animation::None ? ", no animation" : ", animated"));
      layer.show("Ledger", {}, {});
      Frames(5, 0.1);
      // Show, then show another when its show is done: the second replaces the first.
      layer.show("MainHUD", {}, [&layer] { layer.show("JournalHUD", {}, {}); });
      // Up to four slides run one after another: Ledger out, MainHUD in, MainHUD out, JournalHUD
      // in. At 0.25 s each takes three frames of 0.1 s, hence 12.
      Frames(12, 0.1);
      ASSERT_NE(layer.actual(), nullptr);
      EXPECT_NE(dynamic_cast<JournalHUD*>(layer.actual()), nullptr);
      EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
      EXPECT_FALSE(AbstractWindow::ContainsName("MainHUD"));
      layer.actual()->Hide();
      Frames(5, 0.1);
    }
  }
}

// With nothing to hide, start and done both run inside the call, so a caller waiting for done is
// never left hanging. With a window open, start still runs at once and done waits for the fade.
TEST_F(WindowLayersTest, SecondLayerHideWindow) {
  std::vector<std::string> order;
  SecondLayerController::HideWindow([&] { order.push_back("start"); }, [&] { order.push_back("done"); });
  EXPECT_EQ(order, (std::vector<std::string>{"start", "done"}));

  AddTemplate<MainHUD>("Panel", Animation::Fade, 0.25f);
  SecondLayerController::ShowWindow("Panel");
  order.clear();
  SecondLayerController::HideWindow([&] { order.push_back("start"); }, [&] { order.push_back("done"); });
  EXPECT_EQ(order, std::vector<std::string>{"start"});
  Frames(3, 0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "done"}));
  EXPECT_EQ(SecondLayerController::ActualWindow(), nullptr);
}

// The second lookup succeeds although the template is gone, which shows that the first answer was
// kept.
TEST_F(WindowLayersTest, TemplateNameByTypeIsCachedWithoutALogLine) {
  AddTemplate<MainHUD>("MainHUD");
  eng::LogCapture log;
  EXPECT_EQ(LayerController::GetWindowNameByType<MainHUD>(), "MainHUD");
  eng::Resources::Unregister("UI/MainHUD");
  EXPECT_EQ(LayerController::GetWindowNameByType<MainHUD>(), "MainHUD");  // from the cache
  EXPECT_TRUE(log.Lines().empty());
  // The argument true includes inactive objects, so a hidden leftover would be found too.
  EXPECT_EQ(eng::GameObject::FindObjectOfType<MainHUD>(true), nullptr);  // the probe left nothing
}

// A template stored under the class's name is not enough; it must carry the component, or the
// lookup gives no name.
TEST_F(WindowLayersTest, ATemplateWithoutTheClassIsAnError) {
  AddTemplate<OtherWindow>("MainHUD");
  eng::LogCapture log;
  EXPECT_EQ(LayerController::GetWindowNameByType<MainHUD>(), std::nullopt);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no component of type MainHUD in UI/MainHUD"));
}

// With no template under the class's name, the loaded objects that carry the component are
// counted. Exactly one gives its name, without the clone suffix; none or two give no name, as two
// would be ambiguous.
TEST_F(WindowLayersTest, WithoutATemplateTheLoadedObjectsDecide) {
  struct Case {
    int loaded;
    std::optional<std::string> expected;
    const char* line;
  };
  const Case cases[] = {
      {0, std::nullopt, "There is no type Unplaced in Resources"},
      {1, "Unplaced", "Find some object of type Unplaced"},
      {2, std::nullopt, "There is 2 objects of type Unplaced in Resources"},
  };
  for (const auto& c : cases) {
    // Clears the cached names, so that the answer of an earlier case cannot serve a later one.
    LayerController::ResetForTests();
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < c.loaded; ++i) {
      // Objects of two templates: clones of one template name one template.
      TestWindow* w = Make<TestWindow>(i == 0 ? "Unplaced" : "Unplaced" + std::to_string(i));
      w->gameObject()->AddComponent<Unplaced>();
      // In the last case the second object is inactive. If it were skipped, the count would be 1
      // and a name would come back.
      w->gameObject()->SetActive(i == 0);  // inactive objects count too
      objects.push_back(w->gameObject());
    }
    eng::LogCapture log;
    EXPECT_EQ(LayerController::GetWindowNameByType<Unplaced>(), c.expected) << c.loaded;
    EXPECT_TRUE(log.Contains("There is no prefab in UI/ Unplaced")) << c.loaded;
    EXPECT_TRUE(log.Contains(c.line)) << c.loaded;
    // The objects must go before the next case, whose count would otherwise include them.
    for (auto* go : objects) eng::Destroy(go);
  }
}

// A class whose template has another name is found among the loaded templates, with or without one open.
TEST_F(WindowLayersTest, ShowByTypeFindsATemplateOfAnotherName) {
  AddTemplate<Ledger>("LedgerScreen");
  eng::LogCapture log;
  EXPECT_EQ(LayerController::GetWindowNameByType<Ledger>(), "LedgerScreen");
  Ledger* first = nullptr;
  MainLayerController::ShowWindow<Ledger>([&](Ledger* w) { first = w; });
  ASSERT_NE(first, nullptr);
  // Clears the cache while the window is open, so the next lookup meets both the template and its
  // clone. They share one name and must not count as two candidates.
  LayerController::ResetForTests();
  EXPECT_EQ(LayerController::GetWindowNameByType<Ledger>(), "LedgerScreen") << "the open clone names the same template";
  EXPECT_TRUE(log.Contains("Find some object of type Ledger"));
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Ledger"));
}

// Requests made while the main window hides all wait for its hide; the last one is the window that stays.
TEST_F(WindowLayersTest, ShowsDuringAMainWindowHideAreNotDropped) {
  AddTemplate<MainHUD>("MainHUD", Animation::Fade, 0.25f);
  AddTemplate<JournalHUD>("JournalHUD", Animation::Fade, 0.25f);
  AddTemplate<Ledger>("LedgerScreen", Animation::Fade, 0.25f);
  MainLayerController::ShowWindow("MainHUD");
  Frames(5, 0.1);
  std::vector<std::string> started;
  int done = 0;
  eng::LogCapture log;
  MainLayerController::ShowWindow("JournalHUD", [&] { started.push_back("JournalHUD"); }, [&] { ++done; });
  Frames(1, 0.1);
  MainLayerController::ShowWindow("LedgerScreen", [&] { started.push_back("LedgerScreen"); }, [&] { ++done; });
  Frames(12, 0.1);
  EXPECT_EQ(started, (std::vector<std::string>{"JournalHUD", "LedgerScreen"}));
  EXPECT_EQ(done, 2);
  EXPECT_NE(dynamic_cast<Ledger*>(MainLayerController::ActualWindow()), nullptr);
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
  EXPECT_EQ(eng::GameObject::FindObjectsOfType<AbstractWindow>().size(), 1u);
  EXPECT_TRUE(log.Contains("UI/LedgerScreen replaces UI/JournalHUD(Clone), shown during the same hide"));
}

// A failed lookup must not be cached: once the template exists, the same request succeeds. The
// failed request is dropped instead of queued, so its action does not run later.
TEST_F(WindowLayersTest, AnUnresolvedNameIsLookedUpAgainAndShowByTypeActsAsMissing) {
  bool called = false;
  {
    eng::LogCapture log;
    PopUpLayerController::ShowWindow<Unplaced>([&] { called = true; });
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(PopUpLayerController::QueuedCount(), 0u);  // the request was dropped
  AddTemplate<Unplaced>("Unplaced");
  PopUpLayerController::ShowWindow<Unplaced>([&] { called = true; });
  EXPECT_TRUE(called);
}

// An open pop-up is neither hidden nor waited for, even one of the same name that is still fading
// in; the three starts happen inside the calls.
TEST_F(WindowLayersTest, PopUpsStackAtOnce) {
  AddTemplate<TestWindow>("Notice", Animation::Fade);
  int started = 0;
  for (int i = 0; i < 3; ++i) PopUpLayerController::ShowWindow("Notice", [&] { ++started; });
  EXPECT_EQ(started, 3);
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 3);
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 3);
}

// 99 is the limit of open pop-ups. The next request is queued without spawning anything, so its
// action has not run when the call returns.
TEST_F(WindowLayersTest, TheNinetyNinthPopUpMakesFurtherRequestsWait) {
  AddTemplate<TestWindow>("Notice", Animation::Fade, 0.2f);
  for (int i = 0; i < 99; ++i) PopUpLayerController::ShowWindow("Notice");
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 99);
  AbstractWindow* queued = nullptr;
  PopUpLayerController::ShowWindow("Notice", [&](AbstractWindow* w) { queued = w; });
  EXPECT_EQ(PopUpLayerController::QueuedCount(), 1u);
  EXPECT_EQ(queued, nullptr);

  // The hiding pop-up still counts until its fade ends; in the frame after, the waiting request goes on.
  AbstractWindow::GetCurrentWindows().front()->Hide();
  EXPECT_EQ(queued, nullptr);
  Frames(3, 0.1);
  EXPECT_EQ(queued, nullptr);
  Frames(1, 0.1);
  EXPECT_NE(queued, nullptr);
  // 98 left plus the one from the queue make 99 again.
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 99);
  EXPECT_EQ(PopUpLayerController::QueuedCount(), 0u);
}

// The queue has to be emptied as well. Hiding 99 pop-ups frees their places, and a request still
// waiting would then open a window after everything was meant to close.
TEST_F(WindowLayersTest, HideAllPopUpsDropsTheQueueAndHidesEveryPopUp) {
  AddTemplate<TestWindow>("Notice");
  for (int i = 0; i < 99; ++i) PopUpLayerController::ShowWindow("Notice");
  bool late = false;
  PopUpLayerController::ShowWindow("Notice", [&] { late = true; });
  PopUpLayerController::HideAllPopUps();
  EXPECT_FALSE(late);
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 0);
  EXPECT_EQ(PopUpLayerController::QueuedCount(), 0u);
  Frames(2);
  EXPECT_FALSE(late);
}

// Unlike ShowWindow, which would stack a second copy, the protected form hides the open one first
// and spawns the new one when the slide of 0.25 s ends, in the third frame. At no time are two
// copies registered.
TEST_F(WindowLayersTest, ProtectedPopUpReplacesAnOpenCopyAfterItsHide) {
  AddTemplate<TestWindow>("TutorPopUpCurator", Animation::Slide, 0.25f);
  AbstractWindow* first = nullptr;
  PopUpLayerController::ShowWindowProtected("TutorPopUpCurator", [&](AbstractWindow* w) { first = w; });
  ASSERT_NE(first, nullptr);  // none open: as ShowWindow
  eng::Handle<AbstractWindow> old = first;

  AbstractWindow* second = nullptr;
  PopUpLayerController::ShowWindowProtected("TutorPopUpCurator", [&](AbstractWindow* w) { second = w; });
  EXPECT_EQ(second, nullptr);
  EXPECT_FALSE(AbstractWindow::ContainsName("TutorPopUpCurator"));
  Frames(2, 0.1);
  EXPECT_EQ(second, nullptr);
  Frames(1, 0.1);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(old);
  EXPECT_TRUE(AbstractWindow::ContainsName("TutorPopUpCurator"));
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
}

// The first show is due at 2 s, the second, asked for at 1 s, at 3 s. At 2.9 s nothing has been
// shown, so the first was cancelled; at 3.1 s there is one, and 2 s more add none.
TEST_F(WindowLayersTest, ALaterDelayedShowCancelsTheWaitingOne) {
  AddTemplate<TestWindow>("Notice");
  int shows = 0;
  PopUpLayerController::ShowWindowLate("Notice", [&] { ++shows; }, {}, 2);
  Frames(10, 0.1);  // 1 s
  PopUpLayerController::ShowWindowLate("Notice", [&] { ++shows; }, {}, 2);
  Frames(19, 0.1);
  EXPECT_EQ(shows, 0);
  Frames(2, 0.1);
  EXPECT_EQ(shows, 1);
  Frames(20, 0.1);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(PopUpLayerController::CurrentPopUpsCount(), 1);
}

// A delayed show is not part of the queue: dropping the queue leaves its timer running, and the
// window appears after 0.5 s.
TEST_F(WindowLayersTest, HideAllPopUpsLeavesADelayedShowWaiting) {
  AddTemplate<TestWindow>("Notice");
  bool shown = false;
  PopUpLayerController::ShowWindowLate("Notice", [&] { shown = true; }, {}, 0.5f);
  PopUpLayerController::HideAllPopUps();
  Frames(6, 0.1);
  EXPECT_TRUE(shown);
}

}  // namespace
