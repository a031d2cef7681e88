#pragma once
// Puts a perk kind's picture on an image; without such a picture the image draws nothing.
#include <string>

#include "core/util/sprites.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

inline void ShowPerkPicture(const eng::Handle<eng::ui::Image>& image, const std::string& perkName, bool positive) {
  if (!image) return;
  const auto sprite = Sprites::GetPerkSprite(perkName, positive);
  image->SetSprite(sprite.value_or(""));
  image->SetEnabled(sprite.has_value());
}
