#pragma once
// A street-extension arrow at an end of a segment: a tap on it opens the neighbouring segment of its street.
#include "engine/core/component.h"

class StreetLonger : public eng::Component {
 public:
  // While the pointer is over the arrow and the primary button went down this frame.
  void Update() override;

  // Set by the scene: the arrow at the street's front end opens the next segment, the other the previous.
  bool _isForward = true;

 private:
  bool PointerIsOver() const;
};
