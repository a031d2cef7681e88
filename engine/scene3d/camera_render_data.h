#pragma once
// The render pipeline's settings of one camera: whether it draws shadows and post-processing, and its
// anti-aliasing mode.
#include "engine/core/component.h"

namespace eng {

enum class AntialiasingMode { None, FastApproximateAntialiasing, SubpixelMorphologicalAntiAliasing };

class CameraRenderData : public Component {
 public:
  CameraRenderData() { _ticks = false; }
  bool renderShadows = true;
  bool renderPostProcessing = false;
  AntialiasingMode antialiasing = AntialiasingMode::None;
};

}  // namespace eng
