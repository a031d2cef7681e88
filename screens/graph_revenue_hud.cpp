/*
 * Turns the stored daily summaries into three parallel sets of rows and one sampled curve. Init
 * first sums each day by sign, then clears the old rows, spawns a row per day in each view and
 * scales the turnovers to 0..1 as the curve's points. The samples are read off that curve last.
 * SetShowParams only toggles rows that already exist, so switching views rebuilds nothing.
 */
#include "screens/graph_revenue_hud.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "core/account/login_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/get_bezie.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "game/user_log_controller.h"
#include "screens/graph_revenue_draw_unit_hud.h"
#include "screens/graph_revenue_unit_hud.h"
#include "screens/spawned_rows.h"

using spawned_rows::Spawn;

namespace {
GraphRevenueHUD::RevenueInfo Revenue(const UserLogController::SummariseResponse::Data& day) {
  GraphRevenueHUD::RevenueInfo info;
  // The sign decides the side, not the field: a perksell of 300 and a building of -200 give Income
  // 300 and Outcome -200. Summary fields outside this list do not count.
  for (int32_t value : {day.building, day.landrent, day.perkbuy, day.perksell, day.dwellersrent, day.dwellersrentIncome,
                        day.ads, day.rewards})
    (value > 0 ? info.Income : info.Outcome) += value;
  return info;
}
}  // namespace

void GraphRevenueHUD::Init() {
  if (_resetButton) {
    // Init can run again on the same button; without this, one click would open the dialog once
    // per run.
    _resetButton->onClick.RemoveAllListeners();
    _resetButton->onClick.AddListener([] {
      YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_ProfileReset"), {},
                        YesNoDialog::ActionButtonParams("Yes", [] { LoginController::Reset(false, {}, {}); }, true),
                        YesNoDialog::ActionButtonParams("No", {}, true), std::nullopt, "UI/YesNoDialog");
    });
  }
  const auto& days = UserLogController::UserSummarise.data;
  std::vector<RevenueInfo> revenues;
  for (const auto& day : days) revenues.push_back(Revenue(day));
  // Clearing comes before the empty check, so a refresh without any days also removes the old
  // rows.
  Clear();
  if (revenues.empty()) return;
  std::vector<float> turnover;
  // Outcome is zero or negative, so subtracting it adds its size: 300 and -200 make a turnover of
  // 500, while the net amount below is 100.
  for (const RevenueInfo& r : revenues) turnover.push_back(static_cast<float>(r.Income) - static_cast<float>(r.Outcome));
  const auto [low, high] = std::minmax_element(turnover.begin(), turnover.end());
  // Turnovers of 100, 300 and 500 give min 100 and range 400, so the points lie at 0, 0.5 and 1.
  const float min = *low, range = *high - *low;
  std::vector<eng::Vector3> points;
  for (size_t d = 0; d < revenues.size(); ++d) {
    const RevenueInfo& r = revenues[d];
    const int day = static_cast<int>(d);
    const float net = static_cast<float>(std::abs(r.Income)) - static_cast<float>(std::abs(r.Outcome));
    const float income = static_cast<float>(r.Income), outcome = static_cast<float>(r.Outcome);
    for (auto [tpl, parent, list] : {std::tuple{&_defaultUnit, &_unitsParent, &_allUnits},
                                     {&_defaultIncomeUnit, &_incomeUnitsParent, &_allIncomeUnits},
                                     {&_defaultOutcomeUnit, &_outcomeUnitsParent, &_allOutcomeUnits}})
      if (auto* row = Spawn<GraphRevenueUnitHUD>(*tpl, *parent)) {
        row->Init(day, net, income, outcome);
        list->emplace_back(row);
      }
    // Equal turnovers (one day among them) draw a flat curve at half height.
    points.push_back({0, range > 0 ? (turnover[d] - min) / range : 0.5f, 0});
  }
  for (int k = 0; k <= kSamples; ++k) {
    auto* sample = Spawn<GraphRevenueDrawUnitHUD>(_defaultDrawUnit, _drawUnitsParent);
    if (!sample) break;
    // Each new sample goes in front of the earlier ones, so sample 0 ends up last among the
    // siblings.
    sample->gameObject()->transform()->SetAsFirstSibling();
    // Every 30th sample carries a number, so sample 60 reads "2" and sample 61 stays blank. Only
    // sample 0 gets the big marker.
    sample->Init(k % 30 == 0 ? std::to_string(k / 30) : "", GetBezie::GetPoint(points, static_cast<float>(k) / kSamples).y, true, k == 0);
    _allDrawUnits.emplace_back(sample);
  }
  SetShowParams(0);
}

void GraphRevenueHUD::SetShowParams(int param) {
  for (auto [list, shown] : {std::pair{&_allUnits, param == 0}, {&_allIncomeUnits, param == 1}, {&_allOutcomeUnits, param == 2}})
    for (const auto& row : *list)
      if (row) row->gameObject()->SetActive(shown);
}

void GraphRevenueHUD::Clear() {
  spawned_rows::DestroyAll(_allUnits);
  spawned_rows::DestroyAll(_allIncomeUnits);
  spawned_rows::DestroyAll(_allOutcomeUnits);
  spawned_rows::DestroyAll(_allDrawUnits);
}
