#pragma once
// One colour choice of the colour dialog: the colour swatch, the chosen-mark and the button.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class ColorPickButton : public eng::Component {
 public:
  ColorPickButton() { _ticks = false; }

  eng::Handle<eng::ui::Image> ButtonImage;
  eng::Handle<eng::ui::Image> IsActiveImage;
  eng::Handle<eng::ui::Button> button;
};
