/*
 * Fills the income and expense diagrams from the stored summaries and the day's labels from the
 * data passed in.
 */
#include "screens/diagram_default_unit.h"

#include <string>

#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "screens/diagram_unit.h"
#include "screens/journal_categories.h"

void DiagramDefaultUnit::Init(int dayNumber, const UserLogController::SummariseResponse::Data& data) {
  const auto sum = UserLogController::UserSummarise.GetSum(dayNumber);
  // Each category holds a pointer to one of this component's colour members; applying it to this
  // fetches the colour set on the template.
  auto color = [this](const journal_categories::Category& c) { return this->*c.color; };
  if (_incomeDiagramUnit)
    _incomeDiagramUnit->Init(eng::Localization::Get("ExpandedJournalUI_IncomeLabel"),
                             journal_categories::Values(sum, true, color));
  if (_outcomeDiagramUnit)
    _outcomeDiagramUnit->Init(eng::Localization::Get("ExpandedJournalUI_ExpensesLabel"),
                              journal_categories::Values(sum, false, color));
  if (_dayNumberTextArea) _dayNumberTextArea->SetText(eng::Localization::Get("Journal_Day") + std::to_string(dayNumber));
  // Comes from data alone, so it need not match the diagrams, which add up dayNumber days.
  if (_totalIncomeTextArea)
    _totalIncomeTextArea->SetText(std::to_string(journal_categories::NetTotal(data)) + " <sprite=7>");
}
