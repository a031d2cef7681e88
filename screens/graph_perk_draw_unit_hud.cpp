/*
 * Sets the icon and passes both fills on unchanged, so the caller must scale them beforehand.
 */
#include "screens/graph_perk_draw_unit_hud.h"

#include "engine/ui/image.h"

void GraphPerkDrawUnitHUD::Init(float inCome, float outCome, const std::string& sprite) {
  if (_icon) _icon->SetSprite(sprite);
  if (_increaseFiller) _increaseFiller->SetFillAmount(inCome);
  if (_decreaseFiller) _decreaseFiller->SetFillAmount(outCome);
}
