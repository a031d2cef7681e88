#include "core/util/extentions.h"

#include "engine/math/mathf.h"
#include "engine/text/number_format.h"

std::string Extentions::ToShortForm(eng::TimeSpan timeSpan, int clamp, const std::string& daySplitter,
                                    const std::string& hourSplitter, const std::string& minuteSplitter,
                                    const std::string& secondsSplitter, bool clearZeros) {
  std::string text;
  int parts = 0;
  if (timeSpan.Days() > 0 || !clearZeros) {
    text += std::to_string(timeSpan.Days()) + daySplitter;
    parts = 1;
  }
  auto part = [&](int value, const std::string& splitter) {
    if (parts < clamp && (value > 0 || !clearZeros)) {
      text += std::to_string(value) + splitter;
      ++parts;
    }
  };
  part(timeSpan.Hours(), hourSplitter);
  part(timeSpan.Minutes(), minuteSplitter);
  part(timeSpan.Seconds(), secondsSplitter);
  return text;
}

std::string Extentions::Space(int value, bool signature) {
  std::string text = Space(std::to_string(value));
  return signature && value > 0 ? "+" + text : text;
}

std::string Extentions::Space(float value, bool signature) { return Space(eng::Mathf::RoundToInt(value), signature); }

std::string Extentions::Space(const std::string& value) { return eng::NumberFormat::GroupDigits(value, " "); }
