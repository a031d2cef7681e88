#pragma once
// Per-camera render options of the pipeline: shadows, post-processing and anti-aliasing.
#include "engine/core/component.h"

namespace eng {

enum class AntialiasingMode { None, FastApproximate, SubpixelMorphological };

class CameraRenderData : public Component {
 public:
  CameraRenderData() { _ticks = false; }
  bool renderShadows = true;
  bool renderPostProcessing = false;
  AntialiasingMode antialiasing = AntialiasingMode::None;
};

}  // namespace eng
