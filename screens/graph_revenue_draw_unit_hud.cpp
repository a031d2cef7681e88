/*
 * Fills one curve sample: label, slider height and marker, each skipped when the template leaves
 * it unset; a big marker gets scale 1, any other 0.5.
 */
#include "screens/graph_revenue_draw_unit_hud.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

void GraphRevenueDrawUnitHUD::Init(const std::string& day, float inhIncome, bool isMarker, bool isBigMarker) {
  if (_dayValue) _dayValue->SetText(day);
  if (_slider) _slider->SetValue(inhIncome);
  if (!_marker) return;
  _marker->SetActive(isMarker);
  const float scale = isBigMarker ? 1.0f : 0.5f;
  _marker->transform()->SetLocalScale({scale, scale, scale});
}
