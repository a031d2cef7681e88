#pragma once
// Texts shared by the statistics graphs.
#include <string>

namespace graph_texts {

// "Today" for day 0 (or less), else "Day " and the number.
std::string DayName(int dayNumber);
// The sign ("-" below 0, else "+"), the glyph tag and the absolute value with two decimals: "+ <sprite=7>300.00".
std::string SignedAmount(float value, const std::string& glyph);
// A float as its shortest text: "250", "12.5".
std::string Number(float value);

}  // namespace graph_texts
