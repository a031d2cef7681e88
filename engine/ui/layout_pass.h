#pragma once
// The layout pass over every enabled canvas: canvases are fitted to the screen, rectangles are placed
// against their parents, size fitters run from the leaves up, then layout groups arrange their
// children from the root down. It runs in the UI's input step and at the end of every frame, so
// children added, reordered, resized or (de)activated are laid out before the next frame's input.
//
// A root canvas is laid out again only when its last layout may not be what a layout now gives: its
// tree carries a layout change mark (Transform::MarkLayoutChanged: every value, child, activation and
// component a layout reads marks on change, the layout's own writes included, so a layout that still
// moved something runs again the next time), the screen size differs, it was not a root in the
// previous pass, or its rectangle has a parent rectangle (which it reads from outside its tree).
#include <cstdint>

namespace eng::ui {

class RectTransform;

class LayoutPass {
 public:
  static void Run();
  // Off: every canvas is laid out in every pass (tests compare the two).
  static void SetSkipUnchanged(bool skip);
  // Root canvases laid out so far.
  static uint64_t canvasesLaidOut();
  // Lays out one tree now.
  static void Rebuild(RectTransform* root);
};

}  // namespace eng::ui
