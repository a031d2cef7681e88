/*
 * Formats a perk's amounts and shows the income parts only for a positive perk.
 */
#include "screens/graph_perk_unit_hud.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/graph_texts.h"

void GraphPerkUnitHUD::Init(bool isPositive, const std::string& name, float inCome, float outCome, const std::string& sprite) {
  if (_perkName) _perkName->SetText(name);
  // Amounts count by size, whatever their sign: an income of 120 with an expense of 50 or -50
  // gives a net of 70.
  if (_perkTotalValue) _perkTotalValue->SetText(graph_texts::Number(std::fabs(inCome) - std::fabs(outCome)));
  if (_perkInComeValue) _perkInComeValue->SetText(graph_texts::Number(std::fabs(inCome)));
  if (_perkOutComeValue) _perkOutComeValue->SetText(graph_texts::Number(std::fabs(outCome)));
  if (_image) _image->SetSprite(sprite);
  if (_incomeLabelRoot) _incomeLabelRoot->SetActive(isPositive);
  if (_incomeValueRoot) _incomeValueRoot->SetActive(isPositive);
}
