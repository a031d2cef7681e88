#pragma once
// The raid windows that the HUD's markers and building screens open by name and then fill with a building:
// the attacker window, the victim window and the claim pop-up. The screens install the fill; with none
// installed the opened window is left as it is.
#include <string>

#include "engine/core/installable.h"

class AbstractWindow;

class RaidWindows : public eng::Installable<RaidWindows> {
 public:
  virtual ~RaidWindows() = default;
  virtual void Init(AbstractWindow* window, const std::string& buildId);
};
