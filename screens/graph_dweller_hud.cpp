/*
 * Reads the stored summaries into DwellersInfo records, fills the totals from the first one and
 * rebuilds the day rows from the whole list. The summary order matters: index 0 is treated as
 * today, here and in the rows.
 */
#include "screens/graph_dweller_hud.h"

#include <string>
#include <tuple>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/user_log_controller.h"
#include "screens/graph_dweller_unit_hud.h"
#include "screens/spawned_rows.h"

void GraphDwellerHUD::Init() {
  std::vector<DwellersInfo> days;
  for (const auto& day : UserLogController::UserSummarise.data) {
    const auto& roles = day.dwellersRoles;
    // The fields are filled by position, so this order must follow the declaration of
    // DwellersInfo.
    days.push_back({roles.newbies, roles.employee, roles.trainees, roles.staff});
  }
  // With no stored days, earlier texts and rows stay as they are.
  if (days.empty()) return;
  const DwellersInfo& today = days[0];
  const int total = today.Total();
  if (_todayValue) _todayValue->SetText(std::to_string(total));
  for (auto [text, prefix, value] : {std::tuple{&_newbiesValue, "<sprite=1> ", today.Newbies},
                                     {&_residentsValue, "<sprite=16> ", today.Residents},
                                     {&_workersValue, "<sprite=2> ", today.Workers},
                                     {&_customersValue, "<sprite=3> ", today.Customers}})
    if (*text) (*text)->SetText(prefix + std::to_string(value));
  // Stacked shares of the total; no dwellers leave every fill empty.
  float running = 0;
  // Roles of 2, 3, 4 and 1 give fills of 0.2, 0.5, 0.9 and 1.0. The share is added even when an
  // image is missing, so the later fills stay right.
  for (auto [filler, value] : {std::pair{&_newbiesFiller, today.Newbies}, {&_residentsFiller, today.Residents},
                               {&_workersFiller, today.Workers}, {&_customersFiller, today.Customers}}) {
    if (total > 0) running += static_cast<float>(value) / static_cast<float>(total);
    if (*filler) (*filler)->SetFillAmount(running);
  }
  // Old rows go first, or a repeated Init would list the days twice.
  spawned_rows::DestroyAll(_dwellerUnits);
  for (size_t d = 0; d < days.size(); ++d)
    if (auto* row = spawned_rows::Spawn<GraphDwellerUnitHUD>(_defaultDwellerUnit, _dwellerUnitsParent)) {
      const DwellersInfo& day = days[d];
      row->Init(static_cast<int>(d), day.Total(), day.Newbies, day.Residents, day.Workers, day.Customers);
      _dwellerUnits.emplace_back(row);
    }
}
