#include "tutorial/second_quest_ui.h"

#include "core/ui/main_layer_controller.h"
#include "engine/ui/button.h"

void SecondQuestUI::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  if (!_backButton) return;
  _backButton->onClick.RemoveAllListeners();
  _backButton->onClick.AddListener([] { MainLayerController::ShowWindow("MainHUD"); });
}
