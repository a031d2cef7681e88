#pragma once
// The colours of the information map's heat maps: the material the map colours buildings with, the tenant
// colour of a building and the colour of a balance between the region's extremes.
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/scene3d/material.h"
#include "game/builds_controller.h"

class MaskColors {
 public:
  // The material the information map copies and colours for each building.
  static eng::MaterialPtr HeightMaterial();
  // A balance of 0 or more on the income gradient at value / maxIncome, a negative one on the outcome
  // gradient at 1 - value / maxOutcome; a maximum of 0 (or of the wrong sign) puts the value at the
  // gradient's start.
  static eng::Color GetFinancesColor(float actualValue, float maxIncome, float maxOutcome);
  // Active tenants over the record's limit, on the outcome gradient when the first need is fully supplied,
  // else on the income gradient; a limit of 0 counts any active tenant as full.
  static eng::Color GetDwellersColor(const BuildsController::Build& build);

  static const eng::Gradient& IncomeGradient();
  static const eng::Gradient& OutcomeGradient();
  static const eng::Gradient& IncomeMoneyGradient();
  static const eng::Gradient& OutcomeMoneyGradient();
};
