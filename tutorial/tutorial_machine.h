#pragma once
// The tutorial runner of the scene. It is switched off and on as a whole (photo mode does so); while off,
// no tutorial runs.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class TutorialMachine : public eng::Component {
 public:
  // Switches the scene's runner on or off; without a runner in the scene nothing happens.
  static void SetActive(bool value);
  // The scene's runner, also while it is switched off; none without one.
  static TutorialMachine* Get() { return _instance.get(); }

  void Awake() override;

 private:
  static eng::Handle<TutorialMachine> _instance;
};
