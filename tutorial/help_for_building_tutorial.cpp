/*
 * Runs two tasks side by side. MainTask() moves the hand from the build button to the buy button,
 * while WatchTask() looks for reasons to stop. Whichever finishes first calls KillProcess(), which
 * stops both and reports failure, so the caller gets a single answer per run. The hand is placed
 * again on each frame because it hides itself shortly after the last placement.
 */
#include "tutorial/help_for_building_tutorial.h"

#include <algorithm>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/util/extentions.h"
#include "engine/ui/button.h"
#include "game/builds_catalog_controller.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "tutorial/helper_controller.h"
#include "tutorial/second_quest_ui.h"

namespace {
void TapAt(const eng::ui::Button* button) {
  HelperController::SetHandPosition(Extentions::TrueCenter(button), false, HelperController::Gesture::tap);
}
}  // namespace

void HelpForBuildingTutorial::StartTutorialProcess(Callback, Callback) {
  _mainTask = StartCoroutine(MainTask());
  _watchTask = StartCoroutine(WatchTask());
}

void HelpForBuildingTutorial::KillProcess() {
  StopCoroutine(_mainTask);
  StopCoroutine(_watchTask);
  _mainTask = {};
  _watchTask = {};
  // The callback is moved out and both members are emptied before the call, so anything the
  // callback stores in them is not wiped afterwards.
  Callback failed = std::move(_onFailed);
  _onDone = {};
  _onFailed = {};
  Call(failed);
}

int64_t HelpForBuildingTutorial::Cost() const {
  const auto& types = BuildsCatalogController::BuildsCatalogResponse.data.buildTypes;
  if (_goalBuildId) {
    for (const auto& type : types)
      if (type._id.Text() == *_goalBuildId) return type.price;
    // A goal missing from the catalogue costs 0, so a balance of 0 or more does not end the hint.
    return 0;
  }
  if (types.empty()) return 0;
  return std::ranges::min_element(types, {}, [](const auto& type) { return type.price; })->price;
}

eng::Task HelpForBuildingTutorial::WatchTask() {
  co_await eng::WaitFrames(2);
  // The price is read once, while the balance is compared on each frame, so spending money
  // elsewhere can end the hint.
  const int64_t cost = Cost();
  while (LoginController::LoginResponse.data.balance >= cost &&
         !AbstractWindow::ExtainsType<MainMainHUD, MainBuildingHUD, SecondQuestUI>())
    co_await eng::NextFrame();
  KillProcess();
}

eng::Task HelpForBuildingTutorial::MainTask() {
  co_await eng::WaitForSeconds(0.5f);
  // With a window other than these two already open, such as the store, the build button step is
  // skipped. Otherwise the hand first waits for the quest window to close.
  if (!AbstractWindow::ExtainsType<MainMainHUD, SecondQuestUI>()) {
    while (AbstractWindow::ExtainsType<MainMainHUD>()) co_await eng::NextFrame();
    while (MainMainHUD::Instance) {
      if (eng::ui::Button* build = MainMainHUD::Instance->GetBuildButton()) TapAt(build);
      co_await eng::NextFrame();
    }
  }
  while (!MainBuildingHUD::Instance) co_await eng::NextFrame();
  const std::string goal = _goalBuildId.value_or("");
  if (_goalBuildId) {
    // The goal is moved to the front once, and a frame passes before its buy button is looked up.
    MainBuildingHUD::Instance->SetFirstBuilds({goal}, false, false);
    co_await eng::NextFrame();
  }
  while (MainBuildingHUD::Instance) {
    if (eng::ui::Button* buy = MainBuildingHUD::Instance->GetBuyButton(goal)) TapAt(buy);
    co_await eng::NextFrame();
  }
  KillProcess();
}
