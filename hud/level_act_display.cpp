/*
 * Fills one unlock row, skipping a picture or label that is not set.
 */
#include "hud/level_act_display.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

void LevelActDisplay::SetInfo(const std::string& sprite, const std::string& name) {
  if (_image) _image->SetSprite(sprite);
  if (_label) _label->SetText(name);
}
