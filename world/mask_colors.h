#pragma once
// The colours of the information map's heat maps: the material the map colours buildings with, the tenant
// colour of a building and the colour of a balance between the region's extremes.
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/scene3d/material.h"
#include "game/builds_controller.h"

class MaskColors {
 public:
  // The tenant tint of the buildings: no active tenants, and full of each category.
  static constexpr eng::Color kNoTenants{0.62f, 0.62f, 0.6f, 1};
  static constexpr eng::Color kTrainees{0.2f, 0.7f, 0.25f, 1};
  static constexpr eng::Color kEmployees{0.2f, 0.45f, 0.95f, 1};
  static constexpr eng::Color kStaff{0.95f, 0.5f, 0.1f, 1};

  // The material the information map copies and colours (main colour and glow) for each building.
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
