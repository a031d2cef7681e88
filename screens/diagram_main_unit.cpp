/*
 * Fills one period row from a single GetSum result, so that the income diagram, the expense
 * diagram and the net total describe the same days. Each part is filled only if its handle is set,
 * so a template may leave some out.
 */
#include "screens/diagram_main_unit.h"

#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "screens/diagram_unit.h"
#include "screens/journal_categories.h"

namespace {
// The period name's key; none for a span that is no period.
const char* PeriodKey(int dayNumber) {
  // The short spans must match exactly: 7 gives Journal_Week, 10 gives no key, and 30 gives
  // Journal_Month because 28 and above count as a month.
  switch (dayNumber) {
    case 1: return "Journal_Today";
    case 7: return "Journal_Week";
    case 14: return "Journal_TwoWeeks";
    case 21: return "Journal_ThreeWeeks";
    default: return dayNumber >= 28 ? "Journal_Month" : nullptr;
  }
}
}  // namespace

void DiagramMainUnit::Init(int dayNumber) {
  const auto sum = UserLogController::UserSummarise.GetSum(dayNumber);
  auto clear = [](const journal_categories::Category&) { return eng::Color(0, 0, 0, 0); };
  if (_incomeDiagramUnit)
    _incomeDiagramUnit->Init(eng::Localization::Get("ExpandedJournalUI_IncomeLabel"),
                             journal_categories::Values(sum, true, clear));
  if (_outcomeDiagramUnit)
    _outcomeDiagramUnit->Init(eng::Localization::Get("ExpandedJournalUI_ExpensesLabel"),
                              journal_categories::Values(sum, false, clear));
  // Without a key the text keeps what it showed before.
  if (const char* key = PeriodKey(dayNumber); key && _dayNumberTextArea)
    _dayNumberTextArea->SetText(eng::Localization::Get(key));
  if (_totalIncomeTextArea)
    _totalIncomeTextArea->SetText(Extentions::Space(journal_categories::NetTotal(sum), true) +
                                  Symbols::Get(Symbols::SymbolType::tarv));
}
