/*
 * Writes a day's name and counts, then highlights the row if it is today's.
 */
#include "screens/graph_dweller_unit_hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "screens/graph_texts.h"

void GraphDwellerUnitHUD::Init(int dayNumber, int day, int newbies, int residents, int workers, int customers) {
  if (_dayNumberValue) _dayNumberValue->SetText(graph_texts::DayName(dayNumber));
  // The list holds pointers to the handles, so unset texts can be skipped in one place.
  for (auto [text, value] : {std::pair{&_dayValue, day}, {&_newbiesValue, newbies}, {&_residentsValue, residents},
                             {&_workersValue, workers}, {&_customersValue, customers}})
    if (*text) (*text)->SetText(std::to_string(value));
  // Day 0 is today. Other rows return here and keep the template's marker state and text colours.
  if (dayNumber != 0) return;
  if (_atcualDayMarker) _atcualDayMarker->SetActive(true);
  for (const auto* text : {&_dayNumberValue, &_dayValue, &_newbiesValue, &_residentsValue, &_workersValue, &_customersValue,
                           &_newBiesTextArea, &_residentsTextArea, &_workersTextArea, &_customersTextArea})
    if (*text) (*text)->SetColor(eng::Color::white());
}
