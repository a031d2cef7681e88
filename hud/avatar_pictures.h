#pragma once
// The player's avatar picture, which the main HUD shows. Not overridden, there is none.
#include <string>

#include "engine/core/event.h"
#include "engine/core/installable.h"

class AvatarPictures : public eng::Installable<AvatarPictures> {
 public:
  virtual ~AvatarPictures() = default;

  // Sprite name of the player's avatar picture; empty when there is none.
  virtual std::string ActualAvatarSprite();

  // Raised after the player's new avatar was saved.
  static inline eng::Event<> OnAvatarChanged;
};
