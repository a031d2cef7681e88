/*
 * Supplies the colours of the city masks from gradients that are built on first use and then
 * shared. GetFinancesColor and GetDwellersColor turn a building's numbers into a position from 0
 * to 1 and pick the gradient to read.
 */
#include "world/mask_colors.h"

#include <algorithm>

namespace {
// Alpha is 1 at both ends, so only the colour changes.
eng::Gradient TwoKeys(eng::Color from, eng::Color to) {
  eng::Gradient gradient;
  gradient.SetKeys({{from, 0}, {to, 1}}, {{1, 0}, {1, 1}});
  return gradient;
}
}  // namespace

eng::MaterialPtr MaskColors::HeightMaterial() {
  // One material serves every caller, so a change made through the returned pointer shows
  // everywhere.
  static const eng::MaterialPtr material = [] {
    auto m = eng::Material::Create("Standard", "HeightMaterial");
    m->SetFloat("_emissionPower", 0.6f);
    return m;
  }();
  return material;
}

const eng::Gradient& MaskColors::IncomeGradient() {
  static const eng::Gradient gradient = TwoKeys({0.92f, 0.92f, 0.88f, 1}, {0.2f, 0.78f, 0.3f, 1});
  return gradient;
}

const eng::Gradient& MaskColors::OutcomeGradient() {
  static const eng::Gradient gradient = TwoKeys({0.92f, 0.92f, 0.88f, 1}, {0.25f, 0.5f, 0.95f, 1});
  return gradient;
}

const eng::Gradient& MaskColors::IncomeMoneyGradient() {
  static const eng::Gradient gradient = TwoKeys({0.95f, 0.9f, 0.55f, 1}, {0.15f, 0.75f, 0.25f, 1});
  return gradient;
}

const eng::Gradient& MaskColors::OutcomeMoneyGradient() {
  static const eng::Gradient gradient = TwoKeys({0.85f, 0.12f, 0.1f, 1}, {0.98f, 0.7f, 0.45f, 1});
  return gradient;
}

eng::Color MaskColors::GetFinancesColor(float actualValue, float maxIncome, float maxOutcome) {
  if (actualValue >= 0) return IncomeMoneyGradient().Evaluate(maxIncome > 0 ? actualValue / maxIncome : 0);
  // Both values are negative here: -50 against -200 gives 1 - 0.25 = 0.75. The largest loss lands
  // on 0, the deep red end.
  return OutcomeMoneyGradient().Evaluate(maxOutcome < 0 ? 1 - actualValue / maxOutcome : 0);
}

eng::Color MaskColors::GetDwellersColor(const BuildsController::Build& build) {
  const int active = std::max(build.dwellers.totalActive, 0);
  const int limit = build.dwellers.limit;
  // With no limit, any active dweller counts as full, which avoids dividing by zero.
  const float t = limit > 0 ? static_cast<float>(active) / static_cast<float>(limit) : (active > 0 ? 1.0f : 0.0f);
  const auto& needs = build.perksProduce.negative;
  const bool needFull = !needs.empty() && needs.front().progress == 100;
  return (needFull ? OutcomeGradient() : IncomeGradient()).Evaluate(t);
}
