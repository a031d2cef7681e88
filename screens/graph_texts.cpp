/*
 * Formats day names and amounts for the graph rows, keeping no state.
 */
#include "screens/graph_texts.h"

#include <cmath>
#include <cstdio>

namespace graph_texts {

std::string DayName(int dayNumber) { return dayNumber <= 0 ? "Today" : "Day " + std::to_string(dayNumber); }

std::string SignedAmount(float value, const std::string& glyph) {
  char amount[48];
  // The sign goes before the glyph, so the number is printed without one. The largest finite float
  // takes 39 digits plus two decimals, which fits the buffer.
  std::snprintf(amount, sizeof amount, "%.2f", std::fabs(value));
  return std::string(value < 0 ? "-" : "+") + glyph + amount;
}

std::string Number(float value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

}  // namespace graph_texts
