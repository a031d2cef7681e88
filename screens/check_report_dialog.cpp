/*
 * Works out how long the player was away and shows a summary of that time. NeedToShow tells
 * whether the report is due; Show opens the window, turns the gap into a number of days and
 * requests their summary. Fill writes the reply into the texts, while a failed request closes the
 * window.
 */
#include "screens/check_report_dialog.h"

#include <cstdint>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/ui/second_layer_controller.h"
#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace {
constexpr int64_t kDay = 86400;

// Only positive values get a plus, but the blank after it is written for zero and negative values
// too.
std::string Signed(int64_t value) {
  return std::string(value > 0 ? "+" : "") + " " + Extentions::Space(value, false) + " " +
         Symbols::Get(Symbols::SymbolType::tarv);
}

void SetShown(const eng::Handle<eng::GameObject>& container, bool shown) {
  if (container) container->SetActive(shown);
}
}  // namespace

int64_t CheckReportDialog::SecondsDelta() {
  const auto& signins = LoginController::LoginResponse.data.signins;
  // Each time as the 32-bit integer the report compares; the difference in 64 bits cannot overflow.
  return static_cast<int64_t>(static_cast<int32_t>(signins.last)) - static_cast<int32_t>(signins.prev);
}

bool CheckReportDialog::NeedToShow() {
  return SecondsDelta() >= _minTimeToShow && MainTutorialController::GetScenarioCompleted(3);
}

int CheckReportDialog::DaysToAsk() {
  const int64_t delta = SecondsDelta();
  // Adding kDay - 1 before dividing rounds up: 14400 seconds give 1 day, 86400 still 1, and 86401
  // give 2. A zero or negative gap gives 0, but any gap that passes NeedToShow gives at least 1.
  return delta <= 0 ? 0 : static_cast<int>((delta + kDay - 1) / kDay);
}

void CheckReportDialog::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  if (_showDetailed) {
    _showDetailed->onClick.RemoveAllListeners();
    _showDetailed->onClick.AddListener([this] {
      Hide();
      SecondLayerController::ShowWindow("ExpandedJournalUI");
    });
  }
  const int days = DaysToAsk();
  eng::Log::Debug("While away: " + std::to_string(days) + " days");
  // The answer may come after the window was destroyed, so both handlers test this handle first.
  eng::Handle<CheckReportDialog> self(this);
  UserLogController::GetSummarise(
      [self](const UserLogController::SummariseResponse& reply) {
        if (self) self->Fill(reply);
      },
      [self] {
        if (self) self->Hide();
      },
      days);
}

void CheckReportDialog::Fill(const UserLogController::SummariseResponse& reply) {
  eng::Log::Debug(eng::json::Write(reply));
  const auto sum = reply.GetSum();
  const int32_t dwellers = sum.dwellersRolesChanges.trainees;
  // Parts with no change are hidden, whereas the money total below is written even when it is 0.
  SetShown(_dwellersContainer, dwellers != 0);
  if (_totalDwellers) _totalDwellers->SetText(std::string(dwellers > 0 ? "+" : "") + " " + std::to_string(dwellers) + " dwellers");
  SetShown(_stolenBuisnessContainer, sum.stolen != 0);
  if (_totalStolenBuisness) _totalStolenBuisness->SetText(std::to_string(sum.stolen));
  SetShown(_stolenMafiaContainer, sum.racket != 0);
  if (_totalStolenMafia) _totalStolenMafia->SetText(Signed(sum.racket));
  if (_totalTarvs) _totalTarvs->SetText(Signed(sum.total));
}
