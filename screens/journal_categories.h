#pragma once
// The thirteen money categories of the journal's diagrams, in diagram order: eight income rows, then five
// expense rows, each with its text key, its summary field and its colour on the latest-period block.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/user_log_controller.h"
#include "screens/diagram_unit.h"

class DiagramDefaultUnit;

namespace journal_categories {

using Day = UserLogController::SummariseResponse::Data;

struct Category {
  const char* key;
  int32_t Day::*field;
  bool income;
  eng::Color DiagramDefaultUnit::*color;
};

const std::vector<Category>& All();

// The income (or expense) rows of day, localized, each coloured by color.
std::vector<DiagramUnit::DiagramValue> Values(const Day& day, bool income,
                                              const std::function<eng::Color(const Category&)>& color);

// The day's net money change: the sum of all thirteen categories, so that it matches its breakdown.
int64_t NetTotal(const Day& day);

}  // namespace journal_categories
