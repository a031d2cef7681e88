/*
 * Exercises the static registry behind AbstractWindow: Show adds an entry, Hide removes one, and
 * both raise events, stamp the time of the change and alter the condition snapshot. Queries by
 * type, name and overlap walk the entries in the order of registration and skip windows that were
 * destroyed. Hide drops its entry first, plays any animation, runs the callback and then destroys
 * the object. The tests mostly make windows directly, without a layer, so that nothing else
 * changes the registry.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "tests/client_ui/window_fixture.h"

namespace {

class WindowRegistryTest : public WindowTest {};

TEST_F(WindowRegistryTest, NothingCountsAsChangedBeforeTheFirstChange) {
  // 300 s pass before the queries. If "no change yet" were kept as a change at time zero, the
  // larger spans would reach back to it and answer true.
  Frames(3, 100);
  for (float t : {0.0f, 1.0f, 1e30f, std::numeric_limits<float>::max() / 2})
    EXPECT_FALSE(AbstractWindow::IsSomethingChangedInTime(t)) << t;
  EXPECT_TRUE(AbstractWindow::CurrentCondition().instanceIds().empty());
}

TEST_F(WindowRegistryTest, ShowRegistersAndRaisesTheEventAtOnce) {
  std::vector<AbstractWindow*> shown;
  AbstractWindow::OnWindowShow.Add([&](AbstractWindow* w) { shown.push_back(w); });
  Frames(2, 0.5);
  TestWindow* w = Make();
  bool done = false;
  w->Show([&] { done = true; });
  EXPECT_TRUE(done);  // no animation: the completion runs inside Show
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], w);
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
  EXPECT_EQ(AbstractWindow::CurrentCondition().instanceIds(), std::vector<int>{w->GetInstanceID()});
  EXPECT_TRUE(AbstractWindow::IsSomethingChangedInTime(0));
  Frames(2, 0.5);
  // One second has passed since Show. A span of 0.9 s does not reach back to it, while 1.0 s does,
  // as the limit is inclusive.
  EXPECT_FALSE(AbstractWindow::IsSomethingChangedInTime(0.9f));
  EXPECT_TRUE(AbstractWindow::IsSomethingChangedInTime(1.0f));
}

// Two shows make two entries for one object. The hide removes one and, without animation, destroys
// the object at once; the entry left over then matches no query.
TEST_F(WindowRegistryTest, AWindowShownTwiceNeedsTwoHides) {
  TestWindow* w = Make();
  w->Show();
  w->Show();
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 2);
  AbstractWindow::WindowsCondition before = AbstractWindow::CurrentCondition();
  // The first hide destroys the object, so the remaining entry reads as no window.
  int hides = 0;
  w->OnHide.Add([&] { ++hides; });
  w->Hide();
  EXPECT_EQ(hides, 1);
  EXPECT_NE(AbstractWindow::CurrentCondition(), before);
  EXPECT_FALSE(AbstractWindow::ContainsType<TestWindow>());
}

// While the slide-out runs the object is alive, so the second entry still counts as an open
// window.
TEST_F(WindowRegistryTest, AHidingWindowShownTwiceIsStillFoundWhileItsAnimationRuns) {
  TestWindow* w = Make("Slide", Animation::Slide);
  w->Show();
  w->Show();
  w->Hide();
  EXPECT_TRUE(AbstractWindow::ContainsType<TestWindow>());
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
}

// The window was never shown, so there is no entry to remove, yet both events fire and the
// snapshot changes. Code that watches for changes must not assume that the set of windows differs.
TEST_F(WindowRegistryTest, HidingAnUnregisteredWindowStillCountsAsAChange) {
  TestWindow* w = Make();
  std::vector<AbstractWindow*> hidden;
  AbstractWindow::OnWindowHide.Add([&](AbstractWindow* x) { hidden.push_back(x); });
  int ownHides = 0;
  w->OnHide.Add([&] { ++ownHides; });
  AbstractWindow::WindowsCondition before = AbstractWindow::CurrentCondition();
  // A copied snapshot stays equal to its source, so it can be kept and compared later.
  AbstractWindow::WindowsCondition copy = before;
  EXPECT_EQ(copy, before);
  Frames(1, 0.5);
  w->Hide();
  EXPECT_NE(AbstractWindow::CurrentCondition(), before);
  EXPECT_FALSE(AbstractWindow::CurrentCondition().Equals(copy));
  EXPECT_TRUE(AbstractWindow::IsSomethingChangedInTime(0));
  EXPECT_EQ(hidden, std::vector<AbstractWindow*>{w});
  EXPECT_EQ(ownHides, 1);
}

// A snapshot's identity is more than its list of ids: an extra change in between makes it unequal
// and alters its hash, even though the ids match.
TEST_F(WindowRegistryTest, SnapshotsWithTheSameWindowsStillDiffer) {
  TestWindow* w = Make();
  w->Show();
  AbstractWindow::WindowsCondition first = AbstractWindow::CurrentCondition();
  Make<OtherWindow>()->Hide();  // not registered: the set of windows is unchanged
  EXPECT_EQ(AbstractWindow::CurrentCondition().instanceIds(), first.instanceIds());
  EXPECT_NE(AbstractWindow::CurrentCondition(), first);
  EXPECT_NE(AbstractWindow::CurrentCondition().GetHashCode(), first.GetHashCode());
}

// The windows go without Hide, so their entries are not removed at that moment and queries have to
// ignore them. The next Show clears them out, leaving only the new window's id.
TEST_F(WindowRegistryTest, DestroyedWindowsAreNoWindowsAndArePurgedAtTheNextChange) {
  TestWindow* a = Make();
  a->SetScreenOverlap(true);
  a->Show();
  OtherWindow* b = Make<OtherWindow>();
  b->Show();
  AbstractWindow::DestroyAllwindows();
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
  EXPECT_FALSE(AbstractWindow::ContainsType<TestWindow>());
  EXPECT_FALSE(AbstractWindow::ExtainsType<TestWindow>());
  EXPECT_FALSE(AbstractWindow::ScreenOverlaped());
  EXPECT_FALSE(AbstractWindow::ContainsName("Plain"));
  EXPECT_TRUE(AbstractWindow::GetCurrentWindows().empty());

  TestWindow* c = Make();
  c->Show();
  EXPECT_EQ(AbstractWindow::CurrentCondition().instanceIds(), std::vector<int>{c->GetInstanceID()});
}

// This path bypasses Hide altogether: no animation, no events, and the snapshot stays equal, so
// observers of the registry do not learn of it.
TEST_F(WindowRegistryTest, DestroyAllWindowsSendsNoEventsAndRunsNoCallbacks) {
  TestWindow* w = Make("Slide", Animation::Slide);
  w->Show();
  int events = 0;
  AbstractWindow::OnWindowHide.Add([&](AbstractWindow*) { ++events; });
  w->OnHide.Add([&] { ++events; });
  AbstractWindow::WindowsCondition before = AbstractWindow::CurrentCondition();
  AbstractWindow::DestroyAllwindows();
  EXPECT_FALSE(eng::Alive(w));
  EXPECT_EQ(events, 0);
  EXPECT_EQ(AbstractWindow::CurrentCondition(), before);
}

// ExtainsType asks whether some open window is none of the listed types. With a derived and a
// plain window open, listing TestWindow covers both and gives false; listing only DerivedWindow
// leaves the plain one over and gives true.
TEST_F(WindowRegistryTest, TypeQueriesMatchSubclassesInRegistryOrder) {
  DerivedWindow* derived = Make<DerivedWindow>();
  derived->Show();
  TestWindow* plain = Make<TestWindow>();
  plain->Show();

  EXPECT_TRUE(AbstractWindow::ContainsType<TestWindow>());
  EXPECT_TRUE(AbstractWindow::ContainsType<DerivedWindow>());
  EXPECT_FALSE(AbstractWindow::ContainsType<OtherWindow>());
  EXPECT_EQ(AbstractWindow::GetWindowByType<TestWindow>(), derived);  // earliest registered
  EXPECT_TRUE(AbstractWindow::TypeOf<TestWindow>(derived));
  EXPECT_FALSE(AbstractWindow::TypeOf<DerivedWindow>(plain));

  struct Case {
    bool actual;
    bool expected;
    const char* what;
  };
  const Case cases[] = {
      {AbstractWindow::ExtainsType<TestWindow>(), false, "all are TestWindows"},
      {AbstractWindow::ExtainsType<DerivedWindow>(), true, "the plain one is not derived"},
      {AbstractWindow::ExtainsType<OtherWindow>(), true, "none is other"},
      {AbstractWindow::ExtainsType<OtherWindow, DerivedWindow>(), true, "plain is neither"},
      {AbstractWindow::ExtainsType<OtherWindow, DerivedWindow, TestWindow>(), false, "all listed"},
      {AbstractWindow::ExtainsType<OtherWindow, OtherWindow, OtherWindow, OtherWindow, OtherWindow, OtherWindow, TestWindow>(),
       false, "seven type arguments"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(WindowRegistryTest, QueriesOnAnEmptyRegistry) {
  eng::LogCapture log;
  EXPECT_FALSE(AbstractWindow::ContainsType<TestWindow>());
  EXPECT_FALSE(AbstractWindow::ExtainsType<TestWindow>());
  EXPECT_FALSE(AbstractWindow::ScreenOverlaped());
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
  // A non-null marker that is never dereferenced; it shows that a failed lookup sets the output to
  // null instead of leaving it alone.
  TestWindow* out = reinterpret_cast<TestWindow*>(1);
  EXPECT_FALSE(AbstractWindow::GetWindowByType<TestWindow>(out));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  // The form that returns the window warns when it finds none; the form with an output argument
  // reports through its result and logs nothing.
  EXPECT_EQ(AbstractWindow::GetWindowByType<DerivedWindow>(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "There is no window on scene of type DerivedWindow"));
}

// The overlap flag counts only while its window is registered: setting it before Show has no
// effect on its own, and Hide takes it away with the entry.
TEST_F(WindowRegistryTest, OverlapAndCountQueries) {
  TestWindow* a = Make();
  a->Show();
  EXPECT_FALSE(AbstractWindow::ScreenOverlaped());
  OtherWindow* b = Make<OtherWindow>();
  b->SetScreenOverlap(true);
  b->Show();
  EXPECT_TRUE(AbstractWindow::ScreenOverlaped());
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 2);
  EXPECT_EQ(AbstractWindow::GetCurrentWindows(), (std::vector<AbstractWindow*>{a, b}));
  b->Hide();
  EXPECT_FALSE(AbstractWindow::ScreenOverlaped());
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 1);
}

// The name is compared with the "(Clone)" suffix added. The second window bears the bare name and
// is not matched, so once the first is hidden the lookup fails although that window is still open.
TEST_F(WindowRegistryTest, ContainsNameMatchesTheCloneName) {
  TestWindow* w = Make("LevelUpMessage");
  w->Show();
  TestWindow* renamed = Make("Other");
  renamed->gameObject()->SetName("LevelUpMessage");
  renamed->Show();
  EXPECT_TRUE(AbstractWindow::ContainsName("LevelUpMessage"));
  AbstractWindow* found = nullptr;
  EXPECT_TRUE(AbstractWindow::GetWindowByName("LevelUpMessage", found));
  EXPECT_EQ(found, w);
  w->Hide();
  EXPECT_FALSE(AbstractWindow::ContainsName("LevelUpMessage"));
  EXPECT_FALSE(AbstractWindow::GetWindowByName("LevelUpMessage", found));
  EXPECT_EQ(found, nullptr);
}

// The callback may still use the window; once Hide has returned, an unanimated window is gone and
// the pointer must not be used.
TEST_F(WindowRegistryTest, HideRunsOnDoneBeforeTheObjectIsDestroyed) {
  TestWindow* w = Make();
  w->Show();
  bool aliveInDone = false;
  w->Hide([&] { aliveInDone = eng::Alive(w); });
  EXPECT_TRUE(aliveInDone);
  EXPECT_FALSE(eng::Alive(w));
}

TEST_F(WindowRegistryTest, HideByType) {
  int done = 0;
  // With no match the callback runs at once, so a caller can chain on it without checking first.
  AbstractWindow::HideByType<TestWindow>([&] { ++done; });
  EXPECT_EQ(done, 1);  // none open: at once

  eng::Handle<DerivedWindow> w = Make<DerivedWindow>("Slide", Animation::Slide, 0.25f);
  w->Show();
  Frames(5, 0.1);
  // Asking for the base class also hides a derived window. Its entry goes at once, while done
  // waits for the slide of 0.25 s and arrives in the third frame, in which the object is destroyed
  // too.
  AbstractWindow::HideByType<TestWindow>([&] { ++done; });
  EXPECT_FALSE(AbstractWindow::ContainsType<TestWindow>());
  Frames(2, 0.1);
  EXPECT_EQ(done, 1);
  Frames(1, 0.1);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(w);
}

// The entries go at once for both windows, but the objects end at different times: the plain one
// inside the call, the fading one when its 0.25 s are over.
TEST_F(WindowRegistryTest, HideAllWindowsHidesEveryRegisteredWindow) {
  TestWindow* a = Make();
  a->Show();
  eng::Handle<OtherWindow> b = Make<OtherWindow>("Fade", Animation::Fade);
  b->Show();
  AbstractWindow::HideAllWindows();
  EXPECT_EQ(AbstractWindow::CurrentWindowsCount(), 0);
  EXPECT_FALSE(eng::Alive(a));
  EXPECT_TRUE(b);  // fading out
  Frames(4, 0.1);
  EXPECT_FALSE(b);
}

}  // namespace
