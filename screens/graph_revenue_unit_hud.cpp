/*
 * Fills one day row through the shared text helpers, and highlights it when it stands for day 0.
 */
#include "screens/graph_revenue_unit_hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "screens/graph_texts.h"

void GraphRevenueUnitHUD::Init(int dayNumber, float day, float incom, float outcome) {
  const eng::Handle<eng::ui::Text>* texts[] = {&_income, &_outcome, &_dayNumberValue, &_dayValue, &_incomeValue, &_outcomeValue};
  // The highlight is only ever switched on here; other days keep the template's colours and marker
  // state.
  if (dayNumber == 0) {
    if (_actualDayMarker) _actualDayMarker->SetActive(true);
    for (const auto* text : texts)
      if (*text) (*text)->SetColor(eng::Color::white());
  }
  if (_dayNumberValue) _dayNumberValue->SetText(graph_texts::DayName(dayNumber));
  // Day 0 has its own glyph: a net of -12.5 reads "- <sprite=4>12.50" there and "-
  // <sprite=7>12.50" on other days.
  const std::string glyph = dayNumber == 0 ? " <sprite=4>" : " <sprite=7>";
  if (_dayValue) _dayValue->SetText(graph_texts::SignedAmount(day, glyph));
  if (_incomeValue) _incomeValue->SetText(graph_texts::SignedAmount(incom, glyph));
  if (_outcomeValue) _outcomeValue->SetText(graph_texts::SignedAmount(outcome, glyph));
}
