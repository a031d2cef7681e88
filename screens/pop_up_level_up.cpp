/*
 * Opens the level-up pop-up after a delay and writes the level into it once it exists. ShowLate
 * queues the window and starts a coroutine on the shared holder, which looks for a new pop-up
 * every frame and fills it.
 */
#include "screens/pop_up_level_up.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/coroutine_holder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

eng::TaskHandle PopUpLevelUp::_initCoroutine;

namespace {
// The open level-up pop-ups.
std::vector<PopUpLevelUp*> OpenPopUps() {
  std::vector<PopUpLevelUp*> open;
  for (AbstractWindow* window : AbstractWindow::GetCurrentWindows())
    if (auto* popUp = dynamic_cast<PopUpLevelUp*>(window)) open.push_back(popUp);
  return open;
}
}  // namespace

void PopUpLevelUp::ShowLate() {
  PopUpLayerController::ShowWindowLate(kWindowName, {}, {}, kDelay);
  InitLate();
}

void PopUpLevelUp::InitLate() {
  CoroutineHolder::Holder()->StopCoroutine(_initCoroutine);
  // A pop-up already open shows the level it was opened for; the fill is for the one opened next.
  std::vector<int> openBefore;
  // Instance ids are remembered instead of pointers, as the address of a destroyed pop-up could be
  // reused by the new one.
  for (PopUpLevelUp* popUp : OpenPopUps()) openBefore.push_back(popUp->GetInstanceID());
  _initCoroutine = CoroutineHolder::Holder()->StartCoroutine(FillLate(std::move(openBefore)));
}

// The list is taken by value because the coroutine outlives its caller. The level is read only at
// the fill: changes at 0 s and 1 s give one pop-up at about 3 s with the second level. Without a
// new pop-up the loop runs until the next InitLate stops it.
eng::Task PopUpLevelUp::FillLate(std::vector<int> openBefore) {
  while (true) {
    for (PopUpLevelUp* popUp : OpenPopUps()) {
      if (std::find(openBefore.begin(), openBefore.end(), popUp->GetInstanceID()) != openBefore.end()) continue;
      popUp->Init();
      co_return;
    }
    co_await eng::NextFrame();
  }
}

void PopUpLevelUp::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void PopUpLevelUp::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpLevelUp::Init() { Init(LoginController::LoginResponse.data.level); }

void PopUpLevelUp::Init(int levelReached) {
  if (_levelReachedTextArea) _levelReachedTextArea->SetText(std::to_string(levelReached));
}
