/*
 * Checks which object a raycast at a screen point returns when interface elements overlap. The
 * first test builds both canvases anew for each case, applies that case's change and raycasts at
 * once, with no frame in between, so a change has to count for the very next raycast. The other
 * tests cover the edges of a rectangle and the way nested groups combine their settings.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

// Two overlapping full-screen panels on one canvas, "Back" drawn first, "Front" over it, and a
// second canvas "Overlay" with one full-screen image.
struct Scene {
  // Members are initialised in declaration order: the nodes come first because the images and
  // groups below are added to them.
  UiNode canvas = UiNode::CreateCanvas("Canvas", 0);
  UiNode back = canvas.Child("Back").Stretch();
  UiNode backButton = back.Child("BackButton").Size({200, 100});
  UiNode front = canvas.Child("Front").Stretch();
  UiNode overlayCanvas = UiNode::CreateCanvas("OverlayCanvas", 5);
  UiNode overlay = overlayCanvas.Child("Overlay").Stretch();
  Image* backImage = back.AddImage();
  Image* buttonImage = backButton.AddImage();
  Image* frontImage = front.AddImage();
  Image* overlayImage = overlay.AddImage();
  CanvasGroup* frontGroup = front.Add<CanvasGroup>();
  CanvasGroup* backGroup = back.Add<CanvasGroup>();

  Scene() {
    // The overlay canvas has the higher sorting order, 5 against 0, and its image fills the
    // screen, so left active it would win nearly every case.
    overlayCanvas.object()->SetActive(false);
  }
};

struct HitCase {
  const char* name;
  std::function<void(Scene&)> setup;
  const char* expected;  // object hit at the screen centre; "" for none
};

class HitTestTest : public UiTest {};

TEST_F(HitTestTest, TopmostTargetIsHitHonouringGroupsAndRaycastTargets) {
  const HitCase cases[] = {
      {"later sibling is on top", [](Scene&) {}, "Front"},
      {"front without raycast target lets the ray through", [](Scene& s) { s.frontImage->SetRaycastTarget(false); }, "BackButton"},
      {"disabled image takes no hit", [](Scene& s) { s.frontImage->SetEnabled(false); }, "BackButton"},
      {"inactive object takes no hit", [](Scene& s) { s.front.object()->SetActive(false); }, "BackButton"},
      {"group not blocking raycasts lets the ray through", [](Scene& s) { s.frontGroup->SetBlocksRaycasts(false); }, "BackButton"},
      {"disabled group has no effect", [](Scene& s) { s.frontGroup->SetBlocksRaycasts(false); s.frontGroup->SetEnabled(false); }, "Front"},
      {"non-interactable group still blocks", [](Scene& s) { s.frontGroup->SetInteractable(false); }, "Front"},
      {"parent group stops children too",
       [](Scene& s) { s.front.object()->SetActive(false); s.backGroup->SetBlocksRaycasts(false); }, ""},
      {"child drawn over its parent", [](Scene& s) { s.front.object()->SetActive(false); }, "BackButton"},
      {"reordering siblings changes the top", [](Scene& s) { s.front.rect()->SetAsFirstSibling(); }, "BackButton"},
      {"higher sorting order canvas is on top", [](Scene& s) { s.overlayCanvas.object()->SetActive(true); }, "Overlay"},
      {"lower sorting order canvas is below",
       [](Scene& s) { s.overlayCanvas.object()->SetActive(true); s.overlayCanvas.object()->GetComponent<Canvas>()->SetSortingOrder(-1); }, "Front"},
  };
  for (const auto& c : cases) {
    Scene s;
    c.setup(s);
    // Half of the 1080 x 1920 screen: a point that both panels, the centred button and the overlay
    // cover, so only order and settings decide.
    GameObject* hit = EventSystem::Raycast({540, 960});
    // A null hit becomes an empty string, which is how a case says that nothing may be hit.
    EXPECT_EQ(hit ? hit->name() : std::string(), c.expected) << c.name;
    // The next case builds canvases that cover the same point, so this pair must not stay behind
    // to take its hit.
    Destroy(s.canvas.object());
    Destroy(s.overlayCanvas.object());
  }
}

TEST_F(HitTestTest, OnlyPointsInsideTheRectangleHit) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto box = canvas.Child("Box").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position({100, 100}).Size({50, 20});
  box.AddImage();
  // The box spans 100 to 150 across and 100 to 120 up. Its two opposite corners count as inside,
  // while 151 and 99 lie one pixel beyond the sides.
  EXPECT_EQ(EventSystem::Raycast({100, 100}), box.object());
  EXPECT_EQ(EventSystem::Raycast({150, 120}), box.object());
  EXPECT_EQ(EventSystem::Raycast({151, 110}), nullptr);
  EXPECT_EQ(EventSystem::Raycast({99, 110}), nullptr);
}

TEST_F(HitTestTest, NestedGroupsMultiplyAlphaAndAndInteractable) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto outer = canvas.Child("Outer");
  auto inner = outer.Child("Inner");
  auto* outerGroup = outer.Add<CanvasGroup>();
  auto* innerGroup = inner.Add<CanvasGroup>();
  Image* image = inner.AddImage();
  image->SetColor({1, 1, 1, 0.5f});
  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.8f);
  // The colour's alpha and both groups multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(image->visibleAlpha(), 0.2f);
  EXPECT_TRUE(CanvasGroup::InteractableAt(inner.rect()));
  outerGroup->SetInteractable(false);
  // The inner group is still interactable itself; one ancestor that is not is enough to turn the
  // answer to false.
  EXPECT_FALSE(CanvasGroup::InteractableAt(inner.rect()));
  outerGroup->SetAlpha(std::nanf(""));
  // NaN is stored as 0 and values above 1 as 1, so a bad alpha can't spread through the product.
  EXPECT_EQ(outerGroup->alpha(), 0);
  outerGroup->SetAlpha(3);
  EXPECT_EQ(outerGroup->alpha(), 1);
}

}  // namespace
}  // namespace eng::testing
