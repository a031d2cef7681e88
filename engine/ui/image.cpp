/*
 * Bounds the fill amount before storing it: 1.5 is kept as 1, -2 as 0.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace eng::ui {

void Image::SetFillAmount(float amount) {
  _fillAmount = std::isnan(amount) ? 0.0f : std::fmin(std::fmax(amount, 0.0f), 1.0f);
}

}  // namespace eng::ui
