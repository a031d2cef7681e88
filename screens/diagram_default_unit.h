#pragma once
// The latest-period block of the expanded journal: the income and expense diagrams summed over its days,
// coloured per category, with its day number and the net total of its day.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/user_log_controller.h"

namespace eng::ui {
class Text;
}
class DiagramUnit;

class DiagramDefaultUnit : public eng::Component {
 public:
  // Sums the stored summaries over dayNumber days; the total is data's own.
  void Init(int dayNumber, const UserLogController::SummariseResponse::Data& data);

  // Set by the template.
  eng::Handle<DiagramUnit> _incomeDiagramUnit, _outcomeDiagramUnit;
  eng::Color _goodsSellColor = eng::Color::white(), _dwellersRentColor = eng::Color::white(),
             _adsColor = eng::Color::white(), _rewardsColor = eng::Color::white(),
             _purchaseColor = eng::Color::white(), _landLeaseColor = eng::Color::white(),
             _depositeColor = eng::Color::white(), _heistProfitColor = eng::Color::white(),
             _goodsExpensesColor = eng::Color::white(), _constructionColor = eng::Color::white(),
             _TenentLeaseColor = eng::Color::white(), _landRentColor = eng::Color::white(),
             _StolenColor = eng::Color::white();
  eng::Handle<eng::ui::Text> _dayNumberTextArea, _totalIncomeTextArea;  // both optional
};
