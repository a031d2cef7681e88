/*
 * Runs the tweens of CoroutineAnimation frame by frame and compares sizes, positions and heights
 * with values worked out by hand. A tween sets its start value inside the call that starts it;
 * after that only Frames moves it on, by the frame time given. Starting a tween on an object that
 * already has one of the same kind replaces the old one. The fold tests use the same clock, with a
 * row that turns and changes height in two halves.
 */
#include <gtest/gtest.h>

#include "core/ui/coroutine_animation.h"
#include "engine/ui/ui_node.h"
#include "tests/support/engine_fixture.h"

namespace {

class TweensTest : public eng::testing::EngineTest {
 protected:
  static eng::ui::RectTransform* Rect(const char* name = "Row") {
    return eng::ui::UiNode(*eng::GameObject::Create<eng::ui::RectTransform>(name)).rect();
  }
};

// Three sizes in 1 s make two steps of 0.5 s. At 0.75 s the second step is half done, so {200,
// 200} towards {100, 50} reads {150, 125}. The extra frames show that the last size stays.
TEST_F(TweensTest, MultipleRescaleTakesEqualStepsThroughEverySize) {
  eng::ui::RectTransform* rect = Rect();
  CoroutineAnimation::MultipleRescale(rect, {{100, 100}, {200, 200}, {100, 50}}, 1);
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(100, 100));
  Frames(1, 0.25);
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(150, 150));
  Frames(1, 0.25);  // first step done: 0.5 s
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(200, 200));
  Frames(1, 0.25);
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(150, 125));
  Frames(1, 0.25);
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(100, 50));
  Frames(3, 0.25);
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(100, 50));
}

// With one size there is no step to take, and even that size is not applied: the rect keeps {7,
// 7}.
TEST_F(TweensTest, MultipleRescaleNeedsTwoSizes) {
  eng::ui::RectTransform* rect = Rect();
  rect->SetSizeDelta({7, 7});
  CoroutineAnimation::MultipleRescale(rect, {{1, 1}}, 1);
  Frames(2);
  EXPECT_EQ(rect->sizeDelta(), eng::Vector2(7, 7));
}

// Tweens are told apart by their object. The second call puts the marker at 100 at once and stops
// the first tween, which would otherwise keep pulling it towards 10.
TEST_F(TweensTest, ASecondTranstaleOnTheSameObjectRestartsFromItsOwnStart) {
  eng::GameObject* go = eng::GameObject::Create("Marker");
  eng::GameObject* other = eng::GameObject::Create("Other");
  CoroutineAnimation::Transtale(go->transform(), {0, 0, 0}, {10, 0, 0}, 1);
  CoroutineAnimation::Transtale(other->transform(), {0, 0, 0}, {0, 10, 0}, 1);
  Frames(1, 0.5);
  EXPECT_EQ(go->transform()->position(), eng::Vector3(5, 0, 0));
  CoroutineAnimation::Transtale(go->transform(), {100, 0, 0}, {200, 0, 0}, 1);
  EXPECT_EQ(go->transform()->position(), eng::Vector3(100, 0, 0));
  Frames(1, 0.5);
  EXPECT_EQ(go->transform()->position(), eng::Vector3(150, 0, 0));
  EXPECT_EQ(other->transform()->position(), eng::Vector3(0, 10, 0));  // another key keeps going
  Frames(2, 0.5);
  EXPECT_EQ(go->transform()->position(), eng::Vector3(200, 0, 0));
}

// Only 0.3 s of the 1 s tweens has passed at the end, so the count falls to zero because the
// objects are gone and not because the tweens finished.
TEST_F(TweensTest, ATweenEndsWhenItsObjectIsDestroyed) {
  eng::GameObject* go = eng::GameObject::Create("Marker");
  eng::ui::RectTransform* rect = Rect();
  CoroutineAnimation::Transtale(go->transform(), {0, 0, 0}, {10, 0, 0}, 1);
  CoroutineAnimation::MultipleRescale(rect, {{1, 1}, {2, 2}}, 1);
  EXPECT_GT(eng::Scheduler::RunningCount(), 0u);
  Frames(1, 0.1);
  eng::Destroy(go);
  eng::Destroy(rect->gameObject());
  Frames(2, 0.1);
  EXPECT_EQ(eng::Scheduler::RunningCount(), 0u);
}

// The tween depends on its target alone: Window and Marker are destroyed before the first frame,
// and the target still arrives.
TEST_F(TweensTest, TweensOutliveTheirStarter) {
  eng::GameObject* window = eng::GameObject::Create("Window");
  eng::GameObject* go = eng::GameObject::Create("Marker", window->transform());
  eng::GameObject* target = eng::GameObject::Create("Target");
  CoroutineAnimation::Transtale(target->transform(), {0, 0, 0}, {4, 0, 0}, 0.2f);
  eng::Destroy(go);
  eng::Destroy(window);
  Frames(3, 0.1);
  EXPECT_EQ(target->transform()->position(), eng::Vector3(4, 0, 0));
}

// The row's full height is 120, set before a test builds its LayoutScaleble; unfolding has to
// bring back this value.
class LayoutScalebleTest : public TweensTest {
 protected:
  void SetUp() override {
    TweensTest::SetUp();
    element = Rect()->gameObject()->AddComponent<eng::ui::LayoutElement>();
    element->SetPreferredHeight(120);
  }
  eng::ui::LayoutElement* element = nullptr;
};

// The element stands at 120, yet Rized() is false, because no fold has run to record a full
// height.
TEST_F(LayoutScalebleTest, RizedBeforeTheFirstFoldComparesWithZero) {
  CoroutineAnimation::LayoutScaleble row(element);
  EXPECT_FALSE(row.Rized());
}

// A momentary fold still gets one frame before its end state is read. Collapsed means height 0 and
// a turn of 90 degrees about x.
TEST_F(LayoutScalebleTest, MomentaryFoldsSetTheEndStateAtOnce) {
  CoroutineAnimation::LayoutScaleble row(element);
  row.Collapse(true);
  Frames(1);
  EXPECT_FALSE(row.Rized());
  EXPECT_EQ(element->preferredHeight(), 0);
  EXPECT_NEAR(element->transform()->localEulerAngles().x, 90, 0.05f);  // Euler read-back near 90 degrees is coarse
  row.Rize(true);
  Frames(1);
  EXPECT_TRUE(row.Rized());
  EXPECT_EQ(element->preferredHeight(), 120);
}

// The 0.4 s are split into 0.2 s of turning and 0.2 s of shrinking. After 0.1 s the turn is at 45
// degrees with the height untouched; after 0.3 s the height is at 60.
TEST_F(LayoutScalebleTest, CollapseTurnsThenShrinks) {
  CoroutineAnimation::LayoutScaleble row(element, 0.4f);
  row.Collapse(false);
  Frames(1, 0.1);
  EXPECT_NEAR(element->transform()->localEulerAngles().x, 45, 1e-3f);
  EXPECT_EQ(element->preferredHeight(), 120);
  Frames(2, 0.1);  // turning done, shrinking
  EXPECT_NEAR(element->preferredHeight(), 60, 1e-3f);
  Frames(2, 0.1);
  EXPECT_EQ(element->preferredHeight(), 0);
}

// Unfolding runs the halves the other way round, so 0.1 s gives half the height. Collapse then
// jumps to its own start, 120 and no turn, instead of going on from 60. Had the unfold kept
// running, the height would not stay at 0.
TEST_F(LayoutScalebleTest, AFoldStopsARunningUnfoldAndStartsFromItsOwnStart) {
  CoroutineAnimation::LayoutScaleble row(element, 0.4f);
  row.Collapse(true);
  Frames(1);
  row.Rize(false);
  Frames(1, 0.1);
  EXPECT_NEAR(element->preferredHeight(), 60, 1e-3f);  // growing first
  row.Collapse(false);
  EXPECT_EQ(element->preferredHeight(), 120);
  EXPECT_NEAR(element->transform()->localEulerAngles().x, 0, 1e-3f);
  Frames(6, 0.1);
  EXPECT_EQ(element->preferredHeight(), 0);
  EXPECT_FALSE(row.Rized());
}

}  // namespace
