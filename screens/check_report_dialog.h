#pragma once
// The while-away report pop-up, offered at start-up after a long absence: how the dwellers changed, what
// was stolen from the business, the racket income and the total money change over the days of the gap,
// with a button to the expanded journal.
#include <cstdint>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "game/user_log_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class CheckReportDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "CheckReportDialog";
  static constexpr int64_t _minTimeToShow = 14400;

  // The gap between the last two sign-ins, each read as a 32-bit integer.
  static int64_t SecondsDelta();
  // True when the gap is at least four hours and tutorial scenario 3 is completed.
  static bool NeedToShow();
  // The days of summaries the gap covers: whole days, rounded up.
  static int DaysToAsk();

  void Show(Callback onDone = {}) override;
  void Fill(const UserLogController::SummariseResponse& reply);

  // Set by the template.
  eng::Handle<eng::GameObject> _dwellersContainer, _stolenBuisnessContainer, _stolenMafiaContainer;
  eng::Handle<eng::ui::Text> _totalDwellers, _totalStolenBuisness, _totalStolenMafia, _totalTarvs;
  eng::Handle<eng::ui::Button> _showDetailed, _hideButton;
};
