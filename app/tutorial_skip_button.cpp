/*
 * Puts a skip button on a canvas of its own and shows it only while a tutorial that can be skipped
 * is running. Build creates the canvas, the skipper and the hidden button, then adds the component
 * that holds the button. From then on Update polls the tutorial machine and the scripted runner,
 * either of which may be absent.
 */
#include "app/tutorial_skip_button.h"

#include "app/templates/ui_templates.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tutorial/root_tutorial_unit.h"
#include "tutorial/tutorial_machine.h"
#include "tutorial/tutorial_skiper.h"
#include "tutorial/tutorial_unit.h"
#include "tutorial_scripted/main_tutorial_runner.h"

void TutorialSkipButton::Build() {
  using eng::ui::UiNode;
  // Above the pop-ups and their dimmed backgrounds, below the dialogs; under the HUD's side buttons.
  UiNode canvas = UiNode::CreateCanvas("TutorialSkip", ui_sorting::kDialog - 10);
  auto* skiper = canvas.Add<TutorialSkiper>();
  UiNode button = canvas.Child("SkipTutorial").Anchors({1, 1}, {1, 1}).Pivot({1, 1}).Position({-24, -640}).Size({300, 96});
  button.AddImage("UI/Buttons/Grey", eng::Color(0.2f, 0.2f, 0.24f, 0.85f));
  // The listener keeps a plain pointer to the skipper, which lives on the same canvas as the
  // button.
  button.AddButton()->onClick.AddListener([skiper] { skiper->SkipTutor(); });
  button.Child("Label").Stretch().AddText(eng::Localization::Get("TutorialSkip_Label"), 40)
      ->SetAlignment(eng::ui::TextAnchor::MiddleCenter);
  button.object()->SetActive(false);
  // The component sits on the canvas, not on the button, so that it can still switch the button on
  // again after hiding it.
  canvas.Add<TutorialSkipButton>()->_button = button.object();
}

void TutorialSkipButton::Update() {
  if (!_button) return;
  const TutorialMachine* machine = TutorialMachine::Instance.get();
  TutorialUnit* current = machine ? machine->CurrentTutorial() : nullptr;
  // Only a saved tutorial is skipped; a hint, which the skip leaves running, shows no button.
  const MainTutorialRunner* scripted = MainTutorialRunner::Instance.get();
  // A dynamic_cast of null gives null, so having no current tutorial counts as not running.
  const bool running =
      (dynamic_cast<RootTutorialUnit*>(current) && current->IsRunNow()) || (scripted && scripted->IsRunning());
  if (_button->activeSelf() != running) _button->SetActive(running);
}
