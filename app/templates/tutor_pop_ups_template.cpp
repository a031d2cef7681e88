// The tutorial overlays "UI/TutorPopUpCurator" (the curator's speech box at the bottom of the screen with its
// three figures above it), "UI/TutorPopUpGesture" (a hint box and six gesture figures) and "UI/TutorPopUpMask"
// (four dark panels around a lit hole).
#include <array>
#include <string>

#include "app/templates/ui_templates.h"
#include "core/ui/alpher.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// Box colour shared by the curator's speech box and the gesture hint.
const Color kBox(0.13f, 0.12f, 0.15f, 1);
const Color kGold(1, 0.82f, 0.35f, 1);

// Puts canvas, canvas group and Alpher on one root and connects the last two, so that the Alpher
// has a group to act on. The gesture and mask windows keep the returned canvas; the curator has no
// use for it.
eng::ui::Canvas* FadingCanvas(UiNode root) {
  auto* canvas = root.Add<eng::ui::Canvas>();
  canvas->SetSortingOrder(ui_sorting::kPopUp);
  auto* group = root.Add<eng::ui::CanvasGroup>();
  root.Add<Alpher>()->SetGroup(group);
  return canvas;
}

// Fills the curator window from back to front: the dimmed background, then the box with figures,
// message and button as its children, so moving the box moves them all.
void BuildCurator(UiNode root) {
  auto* window = root.Add<TutorPopUpCurator>();
  FadingCanvas(root);
  window->_background = root.Child("Background").Stretch().AddImage("UI/Backgrounds/Dim", Color(0, 0, 0, 0.5f));

  UiNode box = root.Child("Box").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({0, 140}).Size({1000, 560});
  window->_rootTrans = box.rect();
  box.AddImage("UI/Panels/DialogCard", kBox);
  // The figures stand on the box's top edge, at its left.
  const std::array<const char*, 3> figures{"UI/Characters/Positive", "UI/Characters/Happy", "UI/Characters/Unhappy"};
  // The slots match the figures by index, so both arrays have to keep the same order and length.
  std::array<eng::Handle<eng::GameObject>*, 3> slots{&window->_curator0GO, &window->_curator1GO, &window->_curator2GO};
  for (size_t i = 0; i < figures.size(); ++i) {
    // The figure's bottom left corner is pinned 40 below the box's top edge, so 40 of its 320
    // height overlap the box and 280 rise above it. All three share this spot and start active,
    // with a handle each for the window to choose by.
    UiNode figure = box.Child("Curator" + std::to_string(i)).Anchors({0, 1}, {0, 1}).Pivot({0, 0}).Position({30, -40}).Size({320, 320});
    figure.AddImage(figures[i]);
    *slots[i] = figure.object();
  }
  // The message is sized relative to the 1000 x 560 box: 1000 - 90 = 910 wide and 560 - 200 = 360
  // tall, starting 30 below the top. It ends 170 above the bottom, clear of the button, whose top
  // is at 36 + 120 = 156.
  UiNode message = box.Child("Message").Anchors({0, 0}, {1, 1}).Pivot({0.5f, 1}).Position({0, -30}).Size({-90, -200});
  window->_messageTextArea = message.AddText("", 46);
  window->_messageTextArea->SetAlignment(TextAnchor::MiddleCenter);

  UiNode ok = box.Child("OkButton").Anchors({1, 0}, {1, 0}).Pivot({1, 0}).Position({-40, 36}).Size({340, 120});
  ok.AddImage("UI/Buttons/Green", Color(0.24f, 0.7f, 0.35f, 1));
  window->_okButton = ok.AddButton();
  window->_buttonLabel = ok.Child("Label").Stretch().AddText("", 48);
  window->_buttonLabel->SetAlignment(TextAnchor::MiddleCenter);
}

// A pointing hand whose fingertip is the figure's centre, with a mark beside it that tells the gesture.
UiNode Figure(UiNode parent, const std::string& name, const char* mark) {
  UiNode figure = parent.Child(name).Size({200, 200});
  // The pivot in the middle of the top edge hangs the hand down from the figure's centre. It is no
  // raycast target, so a tap at the fingertip reaches what lies under it.
  figure.Child("Hand").Pivot({0.5f, 1}).Size({150, 200}).AddImage("UI/Tutorial/Hand")->SetRaycastTarget(false);
  // An empty string means no mark, as for the first gesture. The first character is read directly,
  // so the pointer must not be null.
  if (*mark) {
    eng::ui::Text* label = figure.Child("Mark").Pivot({0.5f, 0}).Position({0, 20}).Size({260, 90}).AddText(mark, 64);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(kGold);
    label->SetRaycastTarget(false);
  }
  return figure;
}

// Neither the hint box nor the figures take raycasts, so the player can make the gesture on
// whatever is beneath them.
void BuildGesture(UiNode root) {
  auto* window = root.Add<TutorPopUpGesture>();
  window->_canvas = FadingCanvas(root);

  UiNode box = root.Child("Message").Size({860, 240});
  window->_messageTransform = box.rect();
  box.AddImage("UI/Panels/DialogCard", kBox)->SetRaycastTarget(false);
  // The size after Stretch is a difference from the parent, which gives 860 - 60 = 800 by 240 - 40
  // = 200.
  window->_messageTextArea = box.Child("Text").Stretch().Size({-60, -40}).AddText("", 44);
  window->_messageTextArea->SetAlignment(TextAnchor::MiddleCenter);
  window->_messageTextArea->SetRaycastTarget(false);

  // Anchored to the bottom left corner, so the position of the figures is measured from there.
  UiNode figures = root.Child("Gestures").Anchors({0, 0}, {0, 0}).Size({200, 200});
  window->_gestureRootGO = figures.object();
  const std::array<const char*, 6> marks{"", "( )", "<<", ">>", "^", "< >"};
  std::array<eng::Handle<eng::GameObject>*, 6> slots{&window->_gesture0GO, &window->_gesture1GO, &window->_gesture2GO,
                                                     &window->_gesture3GO, &window->_gesture4GO, &window->_gesture5GO};
  // Marks and slots go together by index. All six figures are stacked in one place and start
  // active.
  for (size_t i = 0; i < marks.size(); ++i) *slots[i] = Figure(figures, "Gesture" + std::to_string(i), marks[i]).object();
}

// The panels start with no size of their own and their rects go to the window, which has to size
// them around the hole.
void BuildMask(UiNode root) {
  auto* window = root.Add<TutorPopUpMask>();
  window->_mainCanvas = FadingCanvas(root);
  window->_background = root.rect();
  const Color dark(0, 0, 0, 0.75f);
  struct Panel {
    const char* name;
    eng::Vector2 anchorMin, anchorMax, pivot;
    eng::Handle<eng::ui::RectTransform>* slot;
  };
  // Left and right span the full height from the screen's edges; top and bottom hang from their left corners.
  for (const Panel& panel : {Panel{"Left", {0, 0}, {0, 1}, {0, 0.5f}, &window->_leftMask},
                             Panel{"Right", {1, 0}, {1, 1}, {1, 0.5f}, &window->_rightMask},
                             Panel{"Up", {0, 1}, {0, 1}, {0, 1}, &window->_upMask},
                             Panel{"Down", {0, 0}, {0, 0}, {0, 0}, &window->_downMask}}) {
    // The pivots decide which way a panel grows: left and right inwards from their edges, the
    // other two rightwards from their corners. For a hole from 300 to 500 on a 1080 wide screen,
    // left needs a width of 300 and right 580.
    UiNode node = root.Child(panel.name).Anchors(panel.anchorMin, panel.anchorMax).Pivot(panel.pivot).Size({0, 0});
    node.AddImage("", dark);
    // The close button tints a clear image of its own, so that a disabled one leaves the panel as dark.
    UiNode close = node.Child("Close").Stretch();
    close.AddImage("", Color(0, 0, 0, 0));
    // The buttons are collected in the order of the table: left, right, up, down.
    window->_closeButtons.emplace_back(close.AddButton());
    *panel.slot = node.rect();
  }
  // Added last, so it lies over all four panels and their close buttons. It is invisible but has
  // an image to catch taps, and it starts inactive.
  UiNode blocker = root.Child("InvisBlocker").Stretch();
  blocker.AddImage("", Color(0, 0, 0, 0));
  blocker.object()->SetActive(false);
  window->_invisBlocker = blocker.object();
}
}  // namespace

eng::Template TutorPopUpCuratorTemplate() { return eng::ui::UiTemplate("TutorPopUpCurator", BuildCurator); }
eng::Template TutorPopUpGestureTemplate() { return eng::ui::UiTemplate("TutorPopUpGesture", BuildGesture); }
eng::Template TutorPopUpMaskTemplate() { return eng::ui::UiTemplate("TutorPopUpMask", BuildMask); }
