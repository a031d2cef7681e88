#include "hud/avatar_pictures.h"

AvatarPictures& AvatarPictures::Current() {
  static AvatarPictures standIn;
  AvatarPictures* installed = Installed();
  return installed ? *installed : standIn;
}

std::string AvatarPictures::ActualAvatarSprite() { return std::string(); }
