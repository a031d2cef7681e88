#pragma once
// The layout pass over every enabled canvas: canvases are fitted to the screen, rectangles are placed
// against their parents, size fitters run from the leaves up, then layout groups arrange their
// children from the root down. It runs in the UI's input step and at the end of every frame, so
// children added, reordered, resized or (de)activated are laid out before the next frame's input.
namespace eng::ui {

class RectTransform;

class LayoutPass {
 public:
  static void Run();
  // Lays out one tree now.
  static void Rebuild(RectTransform* root);
};

}  // namespace eng::ui
