#include "world/owner_colors.h"

OwnerColors& OwnerColors::Current() {
  static OwnerColors white;
  OwnerColors* installed = Installed();
  return installed ? *installed : white;
}

eng::Color OwnerColors::OfStreet(int) { return eng::Color::white(); }

eng::Color OwnerColors::OfOwner(const std::string&) { return eng::Color::white(); }
