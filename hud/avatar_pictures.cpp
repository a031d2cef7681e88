/*
 * Answers with an empty sprite name, the default without an override.
 */
#include "hud/avatar_pictures.h"

std::string AvatarPictures::ActualAvatarSprite() { return std::string(); }
