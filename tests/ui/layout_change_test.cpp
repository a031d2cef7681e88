// Laying out only the canvases that changed gives what laying out every canvas in every pass gives:
// each case runs once with every pass laying out everything and once skipping unchanged canvases, and
// the rectangles seen after every frame and in the middle of it must match bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

// Two canvases: a column of items (one a label sized by its text, one a row with its own group) and
// a bar whose group sizes its children; a nested canvas under the column.
struct Scene {
  // Has to stay the first member: the initialisers below call Track, which appends to this vector,
  // and members are initialised in declaration order.
  std::vector<Handle<RectTransform>> nodes;  // in creation order, for the record
  UiNode a = Track(UiNode::CreateCanvas("A"));
  // The height of 10 is a placeholder, since the vertical fitter replaces it with what the items
  // need. With the pivot at the top left the column grows downwards.
  UiNode column = Track(a.Child("Column").Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size({300, 10}));
  VerticalLayoutGroup* columnGroup = column.Add<VerticalLayoutGroup>();
  ContentSizeFitter* columnFitter = column.Add<ContentSizeFitter>();
  UiNode first = Track(column.Child("First").Size({100, 40}));
  UiNode label = Track(column.Child("Label"));
  Text* text = label.AddText("abc", 20);
  ContentSizeFitter* labelFitter = label.Add<ContentSizeFitter>();
  // This size is replaced too. The row's fitter makes it as wide as its cells and the spacing
  // between them, 30 + 3 + 50 = 83, and the column then has to stack the result, so a change in a
  // cell travels up two levels.
  UiNode row = Track(column.Child("Row").Size({10, 10}));
  HorizontalLayoutGroup* rowGroup = row.Add<HorizontalLayoutGroup>();
  ContentSizeFitter* rowFitter = row.Add<ContentSizeFitter>();
  UiNode cell1 = Track(row.Child("Cell1").Size({30, 30}));
  UiNode cell2 = Track(row.Child("Cell2").Size({50, 20}));
  UiNode inner = Track(column.Child("Inner").Size({80, 80}));
  // Makes this node two things at once: an item that the column's group places and a canvas with
  // content of its own. Steps that remove or restore the canvas on A change whether this one is
  // nested or a root.
  Canvas* innerCanvas = inner.Add<Canvas>();
  // Stretched with a size of -10, so it follows its parent: 80 - 10 = 70 units each way at first.
  UiNode innerChild = Track(inner.Child("InnerChild").Anchors({0, 0}, {1, 1}).Size({-10, -10}));
  // A canvas below a plain object (put under the first canvas, it is nested but outside its layout).
  Transform* holder = GameObject::Create("Holder")->transform();
  // With no canvas above the holder this one is a root. A step that puts the holder under A nests
  // it, and one that takes the holder out again makes it a root once more.
  UiNode deep = Track(Under(UiNode::CreateCanvas("Deep"), holder));
  UiNode deepList = Track(deep.Child("DeepList").Size({200, 200}));
  VerticalLayoutGroup* deepGroup = deepList.Add<VerticalLayoutGroup>();
  UiNode deepItem = Track(deepList.Child("DeepItem").Size({20, 20}));
  UiNode b = Track(UiNode::CreateCanvas("B", 5));
  // Anchored across the whole bottom edge, so its width comes from the canvas and changes with the
  // screen size and the scale factor.
  UiNode bar = Track(b.Child("Bar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 120}));
  HorizontalLayoutGroup* barGroup = bar.Add<HorizontalLayoutGroup>();
  UiNode slot1 = Track(bar.Child("Slot1").Size({200, 60}));
  UiNode slot2 = Track(bar.Child("Slot2").Size({100, 90}));

  Scene() {
    columnGroup->SetSpacing(4);
    columnGroup->SetPadding({2, 2, 6, 6});
    columnFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    labelFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    labelFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    rowGroup->SetSpacing(3);
    rowFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    rowFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    barGroup->SetChildControlWidth(true);
    barGroup->SetChildAlignment(TextAnchor::MiddleCenter);
  }
  static UiNode Under(UiNode n, Transform* parent) {
    // Passing false keeps the local values instead of the world place, so the canvas isn't offset
    // to make up for its new parent.
    n.rect()->SetParent(parent, false);
    return n;
  }
  // Returns the node so that a call can wrap an initialiser or a step's new child. A node that is
  // not tracked is missing from the records, and a difference in its rectangle would go unnoticed.
  UiNode Track(UiNode n) {
    nodes.emplace_back(n.rect());
    return n;
  }
};

// Writes the bytes of a value as numbers, so two records are equal only if the bits are. Unlike
// ==, this tells 0 from -0 and treats identical NaNs as equal. V must be trivially copyable, as
// memcpy demands. On a little-endian machine the float 1 gives "0,0,128,63,".
template <class V>
void Bits(std::ostringstream& out, const V& v) {
  unsigned char bytes[sizeof(V)];
  std::memcpy(bytes, &v, sizeof(V));
  // Without the cast the stream would print each byte as a character.
  for (unsigned char c : bytes) out << static_cast<int>(c) << ',';
}

// Turns the state of the tracked nodes into one string. It holds the stored values (anchors,
// pivot, size) as well as the derived ones (rectangle, world corners), so a wrong input shows up
// even where the resulting rectangle happens to agree.
std::string Record(const Scene& s) {
  std::ostringstream out;
  for (const auto& h : s.nodes) {
    RectTransform* rt = h.get();
    // Steps destroy nodes, and the handle then gives null. The marker keeps the node's place in
    // the record, so a node missing in one run only is seen as a difference.
    if (!rt) {
      out << "gone;";
      continue;
    }
    Bits(out, rt->localPosition());
    Bits(out, rt->localScale());
    Bits(out, rt->anchorMin());
    Bits(out, rt->anchorMax());
    Bits(out, rt->pivot());
    Bits(out, rt->sizeDelta());
    Bits(out, rt->rect());
    Bits(out, rt->worldCorners());
    out << ';';
  }
  return out.str();
}

// Runs each step in the middle of its frame (in an Update) and records what it sees after the change
// and what the frame's end leaves.
class Stepper : public Component {
 public:
  // Run points this and the journal at its own local variables, so frames may run only while that
  // call is active.
  Scene* scene = nullptr;
  // Stays empty when the changes are made between frames; Update then just records.
  std::vector<std::function<void(Scene&)>> steps;
  std::vector<std::string>* journal = nullptr;
  // Run sets this before every frame of its loop. The increment in Update matters in the two
  // warm-up frames, which get the numbers 0 and 1.
  size_t frame = 0;
  void Update() override {
    // An empty function stands for a frame without a change. It has to be tested for, because
    // calling an empty std::function throws.
    if (frame < steps.size() && steps[frame]) steps[frame](*scene);
    journal->push_back("mid " + std::to_string(frame) + ": " + Record(*scene));
    ++frame;
  }
};

class LayoutChangeTest : public UiTest {
 protected:
  // Every frame's mid and end records; the change of step i happens between frames when betweenFrames.
  std::vector<std::string> Run(const std::vector<std::function<void(Scene&)>>& steps, bool skipUnchanged,
                               bool betweenFrames) {
    // One test body calls Run many times, so each run needs a world of its own. The framework has
    // already called SetUp once, hence TearDown first, and the SetUp that follows leaves the
    // fixture ready for the framework's own final TearDown.
    TearDown();
    SetUp();
    // Set before the scene exists, so that its very first layout already runs in the mode under
    // test.
    LayoutPass::SetSkipUnchanged(skipUnchanged);
    std::vector<std::string> journal;
    Scene scene;
    auto* stepper = GameObject::Create("Stepper")->AddComponent<Stepper>();
    stepper->scene = &scene;
    stepper->journal = &journal;
    // Lets the new scene be laid out before the first change. The stepper has no steps yet, so
    // these frames use none up, though they do add two records to the journal.
    Frames(2);
    if (!betweenFrames) stepper->steps = steps;
    // Three more frames than steps, so that an effect arriving late, or a canvas wrongly skipped
    // after the last change, still reaches the records. A case with one step runs 4 frames here
    // and gives 2 + 4 * 2 = 10 records.
    for (size_t i = 0; i < steps.size() + 3; ++i) {
      if (betweenFrames && i < steps.size() && steps[i]) steps[i](scene);
      stepper->frame = i;
      Frames(1);
      journal.push_back("end " + std::to_string(i) + ": " + Record(scene));
    }
    // The setting is static and outlives the run. The test that counts laid out canvases needs
    // skipping to be on.
    LayoutPass::SetSkipUnchanged(true);
    return journal;
  }
};

TEST_F(LayoutChangeTest, SkippingUnchangedCanvasesLaysOutWhatLayingOutEveryCanvasDoes) {
  using Step = std::function<void(Scene&)>;
  // Step i belongs to frame i. An empty step inside the list is a quiet frame, which lets the
  // layout settle before the next change; an empty list still runs the three trailing frames.
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"text grows its fitter and the column", {[](Scene& s) { s.text->SetText("abcdefghij"); }}},
      {"text becomes two lines", {[](Scene& s) { s.text->SetText("ab\ncd"); }, [](Scene& s) { s.text->SetFontSize(30); }}},
      {"child of a group deactivated, then active again",
       {[](Scene& s) { s.first.object()->SetActive(false); }, {}, [](Scene& s) { s.first.object()->SetActive(true); }}},
      {"child deactivated and activated in one step",
       {[](Scene& s) {
         // The cell ends the step as active as it began, so a comparison of the flag before and
         // after would find no change.
         s.cell1.object()->SetActive(false);
         s.cell1.object()->SetActive(true);
       }}},
      {"siblings reordered", {[](Scene& s) { s.row.rect()->SetAsFirstSibling(); }, [](Scene& s) { s.cell2.rect()->SetSiblingIndex(0); }}},
      {"moved from one canvas's group to the other's", {[](Scene& s) { s.cell2.rect()->SetParent(s.bar.rect(), false); }}},
      {"moved to the other canvas keeping its world place", {[](Scene& s) { s.first.rect()->SetParent(s.b.rect()); }}},
      {"node of a group destroyed", {[](Scene& s) { Destroy(s.cell1.object()); }}},
      {"the label's whole row destroyed and a node added", {[](Scene& s) { Destroy(s.row.object()); },
                                                             [](Scene& s) { s.Track(s.column.Child("Late").Size({10, 70})); }}},
      {"a canvas created later",
       {{}, [](Scene& s) {
          // Nodes made in a step are tracked as well, so the records grow from this frame on. The
          // canvas did not exist in earlier passes and must still get its first layout.
          UiNode c = s.Track(UiNode::CreateCanvas("C"));
          UiNode list = s.Track(c.Child("List").Size({400, 400}));
          list.Add<VerticalLayoutGroup>()->SetSpacing(7);
          s.Track(list.Child("One").Size({40, 40}));
          s.Track(list.Child("Two").Size({60, 60}));
        }}},
      {"a canvas disabled, changed and enabled again",
       {[](Scene& s) { s.b.object()->GetComponent<Canvas>()->SetEnabled(false); },
        [](Scene& s) { s.slot1.Size({10, 10}); s.bar.Size({0, 300}); },
        [](Scene& s) { s.b.object()->GetComponent<Canvas>()->SetEnabled(true); }}},
      {"a canvas object deactivated, changed and activated again",
       {[](Scene& s) { s.a.object()->SetActive(false); }, [](Scene& s) { s.text->SetText("while away"); },
        [](Scene& s) { s.a.object()->SetActive(true); }}},
      {"the outer canvas destroyed: the nested one becomes a root",
       {[](Scene& s) { Destroy(s.a.object()->GetComponent<Canvas>()); }}},
      {"a root canvas nested again, changed, then a root once more",
       {[](Scene& s) { Destroy(s.a.object()->GetComponent<Canvas>()); }, [](Scene& s) { s.a.Add<Canvas>(); },
        [](Scene& s) { s.inner.Pivot({0, 0}).Size({5, 5}); }, {},
        [](Scene& s) { Destroy(s.a.object()->GetComponent<Canvas>()); }}},
      {"a canvas below a plain object nested, changed, then a root again",
       {[](Scene& s) { s.holder->SetParent(s.a.rect()); }, [](Scene& s) { s.deepItem.Size({40, 40}); },
        [](Scene& s) { s.deepGroup->SetSpacing(9); }, {}, [](Scene& s) { s.holder->SetParent(nullptr); }}},
      {"a nested canvas taken out to the root", {[](Scene& s) { s.inner.rect()->SetParent(nullptr); }}},
      {"fitter disabled, enabled", {[](Scene& s) { s.labelFitter->SetEnabled(false); }, [](Scene& s) { s.labelFitter->SetEnabled(true); }}},
      {"fitter destroyed", {[](Scene& s) { Destroy(s.rowFitter); }}},
      {"layout element added, ignoring layout, then changed",
       {[](Scene& s) { s.first.Add<LayoutElement>()->SetPreferredHeight(12); },
        [](Scene& s) { s.first.object()->GetComponent<LayoutElement>()->SetIgnoreLayout(true); }}},
      {"group settings changed",
       {[](Scene& s) { s.columnGroup->SetSpacing(20); }, [](Scene& s) { s.rowGroup->SetChildControlHeight(true); },
        [](Scene& s) { s.barGroup->SetPadding({5, 50, 0, 0}); }, [](Scene& s) { s.barGroup->SetChildAlignment(TextAnchor::LowerRight); }}},
      {"rectangle setters", {[](Scene& s) { s.slot2.Size({300, 10}); }, [](Scene& s) { s.innerChild.Anchors({0.5f, 0}, {1, 1}); },
                             [](Scene& s) { s.inner.Pivot({0, 0}); }, [](Scene& s) { s.innerChild.Position({3, 4}); }}},
      {"a child moved directly", {[](Scene& s) { s.innerChild.rect()->SetLocalPosition({7, 8, 0}); },
                                  [](Scene& s) { s.innerChild.rect()->SetPosition({100, 200, 0}); }}},
      {"screen resized and scale changed", {[](Scene&) { Screen::SetSize(720, 1280); },
                                            [](Scene& s) { s.b.object()->GetComponent<Canvas>()->SetScaleFactor(0.5f); }}},
      {"nothing changes", {}},
  };
  // Each case runs with its changes made mid-frame and again between frames, since a change can
  // reach the layout at either moment.
  for (const auto& c : cases)
    for (bool betweenFrames : {false, true}) {
      auto every = Run(c.steps, false, betweenFrames);
      auto changed = Run(c.steps, true, betweenFrames);
      // Stops here on a mismatch, because the loop below reads both journals with one index.
      ASSERT_EQ(every.size(), changed.size()) << c.name;
      for (size_t i = 0; i < every.size(); ++i)
        EXPECT_EQ(every[i], changed[i]) << c.name << (betweenFrames ? " (between frames)" : " (mid-frame)") << " record " << i;
    }
}

TEST_F(LayoutChangeTest, OnlyTheCanvasThatChangedIsLaidOutAgain) {
  Scene scene;
  Frames(3);
  // The counter runs on across tests, so what follows is measured against this value and not
  // against zero.
  const uint64_t settled = LayoutPass::canvasesLaidOut();
  Frames(5);
  EXPECT_EQ(LayoutPass::canvasesLaidOut(), settled) << "idle frames lay nothing out";
  // Setting what is already there changes nothing.
  scene.slot1.Size({200, 60});
  scene.text->SetText("abc");
  scene.first.rect()->SetLocalPosition(scene.first.rect()->localPosition());
  Frames(2);
  EXPECT_EQ(LayoutPass::canvasesLaidOut(), settled);
  // One change: that canvas is laid out, then once more to see that its layout moved nothing further.
  scene.slot1.Size({20, 60});
  // Enough frames for a needless third layout, or one of another canvas, to show up as more than
  // two.
  Frames(3);
  EXPECT_EQ(LayoutPass::canvasesLaidOut(), settled + 2);
}

}  // namespace
}  // namespace eng::testing
