#pragma once
// Inline glyph tags of texts.
#include <map>
#include <string>

#include "engine/math/color.h"

class Symbols {
 public:
  enum class SymbolType { tarv = 0, dweller = 1, ad = 2 };
  // "<sprite=N tint=1>"; the tag is the same for every colour.
  static std::string Get(SymbolType symbolType, eng::Color color);
  static std::string Get(SymbolType symbolType);

 private:
  static const std::map<SymbolType, std::string> _symbols;
};
