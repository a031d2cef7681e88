#pragma once
// The scene's skip-all-tutorials button ("SkipTutorial", top right, over the tutorial overlays): shown while a
// saved tutorial of the machine (not a hint) or the scripted main tutorial runs; a tap runs
// TutorialSkiper::SkipTutor.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

class TutorialSkipButton : public eng::Component {
 public:
  TutorialSkipButton() { _ticks = true; }
  // Builds the button's canvas with its skipper.
  static void Build();
  void Update() override;

  eng::Handle<eng::GameObject> _button;
};
