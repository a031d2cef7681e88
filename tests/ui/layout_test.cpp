/*
 * Checks where the layout groups put their children and how content size fitters resize the
 * objects they sit on. Each test builds a small tree, changes it and lets a frame or a direct
 * layout pass place the children; only then are rectangles read. Expected offsets are measured
 * from the parent's top-left corner with y down, so they can be added up from padding, sizes and
 * spacing.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

class LayoutTest : public UiTest {};

// Top-left corner of a child relative to the top-left of its parent's rectangle, x right and y down.
Vector2 TopLeftInParent(RectTransform* child) {
  // The parent's rectangle is given relative to its pivot. For a 500 x 1000 list with a centred
  // pivot xMin is -250 and yMax is 500, so a corner at local (-240, 480) becomes (10, 20).
  Rect pr = child->parentRect()->rect();
  // Corner 1 is the top left; the order starts at the bottom left and goes clockwise.
  Vector3 tl = child->worldCorners()[1];
  Vector3 local = child->parent()->InverseTransformPoint(tl);
  return {local.x - pr.xMin(), pr.yMax() - local.y};
}

struct Row {
  UiNode canvas = UiNode::CreateCanvas("Canvas");
  UiNode list = canvas.Child("List").Size({500, 1000});
  VerticalLayoutGroup* group = list.Add<VerticalLayoutGroup>();
  // Keeps creation order, so an index still names the same item after siblings are reordered.
  std::vector<UiNode> items;
  explicit Row(int n) {
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    // Heights of 50, 60 and 70 all differ, so a swapped order shows in the offsets.
    for (int i = 0; i < n; ++i) items.push_back(list.Child("Item" + std::to_string(i)).Size({100, 50.0f + 10 * i}));
  }
};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenInSiblingOrder) {
  struct Case {
    const char* name;
    std::function<void(Row&)> change;
    std::vector<std::pair<int, float>> tops;  // item index, top offset; absent items are inactive
  };
  // The tops start at the padding of 20 and grow by height plus spacing: 20, 20 + 50 + 5 = 75, 75
  // + 60 + 5 = 140. In the last case item 0 has no layout element and keeps its height of 50,
  // while item 1 shrinks to 0, so item 2 starts at 75 + 0 + 5 = 80.
  const Case cases[] = {
      {"three items", [](Row&) {}, {{0, 20}, {1, 75}, {2, 140}}},
      {"middle deactivated", [](Row& r) { r.items[1].object()->SetActive(false); }, {{0, 20}, {2, 75}}},
      {"last moved first", [](Row& r) { r.items[2].rect()->SetAsFirstSibling(); }, {{2, 20}, {0, 95}, {1, 150}}},
      {"first resized", [](Row& r) { r.items[0].Size({100, 100}); }, {{0, 20}, {1, 125}, {2, 190}}},
      {"child added", [](Row& r) { r.items.push_back(r.list.Child("Item3").Size({100, 10})); }, {{0, 20}, {1, 75}, {2, 140}, {3, 215}}},
      {"ignoring layout", [](Row& r) { r.items[0].Add<LayoutElement>()->SetIgnoreLayout(true); }, {{1, 20}, {2, 85}}},
      {"preferred height when controlling height",
       [](Row& r) { r.group->SetChildControlHeight(true); r.items[1].Add<LayoutElement>()->SetPreferredHeight(0); },
       {{0, 20}, {1, 75}, {2, 80}}},
  };
  for (const auto& c : cases) {
    Row row(3);
    c.change(row);
    Frames(1);
    for (auto [index, top] : c.tops) {
      Vector2 tl = TopLeftInParent(row.items[static_cast<size_t>(index)].rect());
      EXPECT_NEAR(tl.y, top, 1e-3) << c.name << " item " << index;
      EXPECT_NEAR(tl.x, 10, 1e-3) << c.name << " item " << index;
    }
    Destroy(row.canvas.object());
  }
}

TEST_F(LayoutTest, HorizontalGroupAlignsTheBlockAndCentresCrossAxis) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto bar = canvas.Child("Bar").Size({400, 100});
  auto* group = bar.Add<HorizontalLayoutGroup>();
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  group->SetSpacing(20);
  auto a = bar.Child("A").Size({100, 40});
  auto b = bar.Child("B").Size({60, 100});
  // Lays out at once, without running a frame.
  LayoutPass::Run();
  // Block 180 wide centred in 400: starts at 110.
  EXPECT_EQ(TopLeftInParent(a.rect()), Vector2(110, 30));
  // 110 + 100 + 20 = 230 across. B is as tall as the bar and starts at 0, while A is centred at
  // (100 - 40) / 2 = 30.
  EXPECT_EQ(TopLeftInParent(b.rect()), Vector2(230, 0));
  EXPECT_EQ(b.rect()->rect().size(), Vector2(60, 100));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithTheGroupAndText) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto content = canvas.Child("Content").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({10, 10});
  auto* group = content.Add<HorizontalLayoutGroup>();
  group->SetPadding({5, 5, 0, 0});
  group->SetSpacing(10);
  auto* fitter = content.Add<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i) content.Child("Card" + std::to_string(i)).Size({200, 300});
  Frames(1);
  // 5 + 3 * 200 + 2 * 10 + 5 = 630. No vertical fit is set, so the height stays 10 although the
  // cards are 300 tall.
  EXPECT_EQ(content.rect()->rect().size(), Vector2(630, 10));
  content.rect()->GetChild(1)->gameObject()->SetActive(false);
  Frames(1);
  // An inactive card gives up its width and one gap: 5 + 200 + 10 + 200 + 5 = 420.
  EXPECT_EQ(content.rect()->rect().width, 420);

  auto label = canvas.Child("Label");
  label.AddText("abcd", 20);
  auto* labelFitter = label.Add<ContentSizeFitter>();
  labelFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  labelFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Frames(1);
  // Each character takes half the font size here: 4 * 10 = 40 wide and one line of 20 high.
  EXPECT_EQ(label.rect()->rect().size(), Vector2(40, 20));
  label.object()->GetComponent<Text>()->SetText("abcdefgh");
  Frames(1);
  EXPECT_EQ(label.rect()->rect().size(), Vector2(80, 20));
}

}  // namespace
}  // namespace eng::testing
