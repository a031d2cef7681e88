/*
 * Builds inline glyph tags from a fixed table, for example "<sprite=48 tint=1>" for dweller; a
 * type outside the table still gives a tag, "< tint=1>".
 */
#include "core/util/symbols.h"

const std::map<Symbols::SymbolType, std::string> Symbols::_symbols = {
    {SymbolType::tarv, "sprite=4"},
    {SymbolType::dweller, "sprite=48"},
    {SymbolType::ad, "sprite=34"},
};

std::string Symbols::Get(SymbolType symbolType, eng::Color) {
  auto it = _symbols.find(symbolType);
  return "<" + (it == _symbols.end() ? std::string() : it->second) + " tint=1>";
}

std::string Symbols::Get(SymbolType symbolType) { return Get(symbolType, eng::Color::white()); }
