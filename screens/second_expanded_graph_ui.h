#pragma once
// The expanded journal ("ExpandedJournalUI", second layer): the latest-period block over the last thirty
// days and a period row for today, a week, two and three weeks and the month, as far as the days reach.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "game/user_log_controller.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Button;
class LayoutGroup;
}  // namespace eng::ui
class DiagramDefaultUnit;
class DiagramMainUnit;
class SwipeHider;

class SecondExpandedGraphUI : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondExpandedGraphUI";
  static inline eng::Handle<SecondExpandedGraphUI> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // The advert question; a started view closes the panel and shows the main HUD.
  void ShowAds();

  const std::vector<eng::Handle<DiagramMainUnit>>& DiagramUnits() const { return _diagramUnits; }

  // Set by the template.
  eng::Handle<DiagramDefaultUnit> _defaultDiagramUnit;
  eng::Template _historyDefaultUnit;  // a period row
  eng::Handle<eng::Transform> _historyParent;
  eng::Handle<SwipeHider> _swiper;
  eng::Handle<eng::ui::Button> _adsWatchButton;
  eng::Handle<eng::ui::LayoutGroup> _vertGroup;

 private:
  void Fill(const UserLogController::SummariseResponse& reply);
  eng::Task RelayoutProcess();

  std::vector<eng::Handle<DiagramMainUnit>> _diagramUnits;
};
