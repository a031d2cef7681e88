#pragma once
// What photo mode asks of the tutorial runner above the city: switch it off and on. The tutorials install
// it; with none installed there is no runner to switch.
#include "engine/core/installable.h"

class TutorialSwitch : public eng::Installable<TutorialSwitch> {
 public:
  virtual ~TutorialSwitch() = default;

  virtual void SetActive(bool value) = 0;
};
