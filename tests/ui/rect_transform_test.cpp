/*
 * Checks how anchors, pivot, position and size turn into a rectangle, and that the derived values
 * stay in step when the transform, the parent or the screen changes. Most tests read results
 * straight after a setter, with no frame in between; only a new screen size is given a frame
 * first. World corners are compared as screen pixels, with y up.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

class RectTransformTest : public UiTest {};

void ExpectNear(Vector3 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct PlacementCase {
  const char* name;
  float scale;
  // The size is added to the span between the anchors, so it is the full size when they coincide
  // and a negative inset when they stretch.
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vector2 bottomLeft, topRight;  // screen pixels
};

TEST_F(RectTransformTest, PlacesRectanglesInScreenPixels) {
  // Screen 1080 x 1920; with scale 2 the canvas is 540 x 960 units.
  const PlacementCase cases[] = {
      {"centred", 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
      {"bottom-left corner", 1, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"top-right, pivot top-right", 1, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {870, 1810}, {1070, 1910}},
      {"stretched with insets", 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
      {"bottom bar", 1, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {0, 0}, {1080, 120}},
      {"centred on a scaled canvas", 2, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, {460, 910}, {660, 1010}},
      {"stretched on a scaled canvas", 2, {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {10, 10}, {1070, 1910}},
  };
  for (const auto& c : cases) {
    auto canvas = UiNode::CreateCanvas("Canvas");
    canvas.object()->GetComponent<Canvas>()->SetScaleFactor(c.scale);
    auto node = canvas.Child("Box").Anchors(c.anchorMin, c.anchorMax).Pivot(c.pivot).Position(c.anchored).Size(c.sizeDelta);
    auto corners = node.rect()->worldCorners();
    // Corners 0 and 2 are opposite each other, so together they fix both place and size.
    ExpectNear(corners[0], c.bottomLeft, std::string(c.name) + " bottom-left");
    ExpectNear(corners[2], c.topRight, std::string(c.name) + " top-right");
    // The position must read back in canvas units, whatever the scale.
    EXPECT_NEAR(node.rect()->anchoredPosition().x, c.anchored.x, 1e-3) << c.name;
    Destroy(canvas.object());
  }
}

TEST_F(RectTransformTest, RectHasPivotAtOrigin) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Box").Pivot({0.25f, 1}).Size({200, 80});
  Rect r = node.rect()->rect();
  // The pivot lies at a quarter of the width and at the top edge, so the rectangle starts at -0.25
  // * 200 = -50 and -1 * 80 = -80.
  EXPECT_EQ(r, Rect(-50, -80, 200, 80));
  EXPECT_EQ(r.center(), Vector2(50, -40));
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Box").Anchors({0, 0}, {0, 0}).Position({100, 100});
  node.rect()->SetPosition({300, 400, 0});
  // With both anchors at the bottom-left corner and no scaling, the anchored position equals the
  // pivot's screen position.
  EXPECT_EQ(node.rect()->anchoredPosition(), Vector2(300, 400));
  node.rect()->SetLocalPosition(node.rect()->localPosition() + Vector3(5, 0, 0));
  EXPECT_EQ(node.rect()->anchoredPosition(), Vector2(305, 400));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentIsResizedOrTheScreenChanges) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto panel = canvas.Child("Panel").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Size({400, 300});
  auto corner = panel.Child("TopRight").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Size({50, 50});
  auto fill = panel.Child("Fill").Stretch();
  // The pivot is at the bottom left, so the panel grows up and to the right and its top-right
  // corner lands on (600, 500).
  panel.rect()->SetSizeDelta({600, 500});
  ExpectNear(corner.rect()->worldCorners()[2], {600, 500}, "corner follows the parent");
  EXPECT_EQ(fill.rect()->rect().size(), Vector2(600, 500));

  auto bar = canvas.Child("Bar").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 100});
  Screen::SetSize(720, 1280);
  // The canvas takes on the new screen size during a frame.
  Frames(1);
  ExpectNear(bar.rect()->worldCorners()[1], {0, 1280}, "bar stays at the top");
  // Corner 3 is the bottom right: the full width of 720, and 1280 - 100 = 1180 up.
  ExpectNear(bar.rect()->worldCorners()[3], {720, 1180}, "bar spans the width");
}

TEST_F(RectTransformTest, TemplateRootsCarryARectTransform) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Template tpl = UiTemplate("Popup", [](UiNode root) { root.Size({300, 200}).Child("Title").AddText("Hi"); });
  GameObject* popup = Instantiate(tpl, canvas.object()->transform());
  auto* rt = dynamic_cast<RectTransform*>(popup->transform());
  // A root with a plain Transform would give null here, and the lines below use the pointer.
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(popup->name(), "Popup(Clone)");
  // Half the size away from the centre: 540 - 150 = 390 and 960 - 100 = 860.
  ExpectNear(rt->worldCorners()[0], {390, 860}, "centred on the screen");
}

}  // namespace
}  // namespace eng::testing
