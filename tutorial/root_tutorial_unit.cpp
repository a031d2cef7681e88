/*
 * Runs, saves and ends the steps of a tutorial scenario and shows the pop-ups they need. Derived
 * units start their tasks through AddCoroutine and leave through Succeed or KillProcess, which
 * stop the listed tasks before a callback runs. Progress is kept by MainTutorialController under
 * the unit's scenario id, and SaveStep puts a limit on the wait for its answer. The overlay tasks
 * hand a window a callback that sets a shared flag, then wait on that flag.
 */
#include "tutorial/root_tutorial_unit.h"

#include <memory>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/bank_dialog.h"
#include "screens/mafia_dialog.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {
using Flag = std::shared_ptr<bool>;
// Held by shared pointer because a callback can arrive after the waiting task was stopped; its own
// copy keeps the bool alive.
Flag NewFlag() { return std::make_shared<bool>(false); }
Callback Raise(const Flag& flag) {
  return [flag] { *flag = true; };
}

// Shows the character dialog of the class with a message built in code and ends when none is open any more.
template <class T>
eng::Task CharacterMessage(std::string message) {
  auto created = NewFlag();
  PopUpLayerController::ShowWindowProtected<T>(WindowAction<T>([message, created](T* dialog) {
    dialog->Init(BankDialog::Case("", message, false, BankDialog::FaceType::positive, "Ok"), {}, 0);
    *created = true;
  }));
  // Both halves are needed: before the dialog has been created none is open either, and the wait
  // would end at once.
  eng::WaitUntil closed([created] { return *created && !AbstractWindow::ContainsType<T>(); });
  co_await closed;
}
}  // namespace

// Tasks stop first, so none of them runs on during the clean-up. The callback is moved to a local
// and both members are cleared before the call, so a callback that starts or kills this unit again
// meets no leftovers.
void RootTutorialUnit::KillProcess() {
  StopCoroutines();
  OnKillProcess();
  Callback failed = std::move(_onFailed);
  _onDone = {};
  _onFailed = {};
  Call(failed);
}

// The list is emptied before the first stop, so IsRunNow already answers false meanwhile. A
// moved-from vector has no guaranteed content, hence the clear. The list may hold the caller's own
// task, which is why scenarios return right after KillProcess.
void RootTutorialUnit::StopCoroutines() {
  std::vector<eng::TaskHandle> tasks = std::move(_tasks);
  _tasks.clear();
  for (const auto& task : tasks) StopCoroutine(task);
}

// A task can end the unit before its first wait, as RentOwnerTutorial does when CanStart fails.
// Listing such a finished task would keep IsRunNow true with nothing left to run.
void RootTutorialUnit::AddCoroutine(eng::Task routine) {
  eng::TaskHandle task = StartCoroutine(std::move(routine));
  // A task that ended the unit inside its start leaves nothing to run.
  if (task.IsRunning()) _tasks.push_back(task);
}

// OnKillProcess is not called on this path, so clean-up placed there serves killed runs only.
void RootTutorialUnit::Succeed() {
  StopCoroutines();
  Call(_onDone);
}

bool RootTutorialUnit::IsIComplete() {
  // Only a true answer is cached; a false one is asked for again on the next call. ResetSave drops
  // the cache.
  if (!_isIComplete) _isIComplete = MainTutorialController::GetScenarioCompleted(MyScenarioId());
  return _isIComplete;
}

bool RootTutorialUnit::IsScenarioComplete(int index) { return MainTutorialController::GetScenarioCompleted(index); }

bool RootTutorialUnit::TimeHasPassed() {
  // The comparison is strict: after a save at 1000, server time 1030 is still too early and 1031
  // passes. The save time is asked for without a scenario id.
  return MainTutorialController::GetScenarioLastSaveTime() + _minimalTimePassed < LoginController::GetServerEstimatedTime();
}

int RootTutorialUnit::GetStep() { return MainTutorialController::GetScenarioStep(MyScenarioId()); }

eng::Task RootTutorialUnit::WaitForReply(std::function<bool()> answered, std::string what) {
  const double timeout = eng::Settings::GetNumber(kReplyTimeoutSetting, kDefaultReplyTimeout);
  // Unscaled time keeps the limit running while the game's time scale is zero. With the default, a
  // wait begun at 100 gives up at 110.
  const double giveUpAt = eng::Time::unscaledTimeAsDouble() + timeout;
  auto gotAnswer = NewFlag();
  // Keeps an answer apart from a timeout, as either ends the wait. The answer is polled first, so
  // one that arrives in the very last frame still counts.
  eng::WaitUntil over([answered = std::move(answered), giveUpAt, gotAnswer] {
    *gotAnswer = answered();
    return *gotAnswer || eng::Time::unscaledTimeAsDouble() >= giveUpAt;
  });
  co_await over;
  if (!*gotAnswer) eng::Log::Warning("Tutorial: no answer to " + what + ", going on");
}

// The caller is not told whether the save was answered or given up on; one that must know reads
// GetStep afterwards. The save task is not in _tasks, so StopCoroutines does not stop it.
eng::Task RootTutorialUnit::SaveStep(int step) {
  auto ended = NewFlag();
  // Its own task, so that a save the wait gives up on is stopped and not left waiting.
  eng::TaskHandle save = StartCoroutine(SaveStepProcess(step, ended));
  // Named first: g++ 12 destroys a capturing temporary of a co_await expression twice.
  eng::Task wait = WaitForReply([ended] { return *ended; }, "the save of step " + std::to_string(step));
  co_await std::move(wait);
  StopCoroutine(save);
}

eng::Task RootTutorialUnit::SaveStepProcess(int step, std::shared_ptr<bool> ended) {
  // With a last step of 2, saving 1 leaves the scenario open and saving 2 completes it.
  co_await MainTutorialController::SetScenarioStep(MyScenarioId(), step, step >= MyScenarioLastStep());
  *ended = true;
}

void RootTutorialUnit::ResetSave() {
  // Cleared first, or IsIComplete would go on answering true from the cache. The save itself runs
  // on without the caller waiting for it.
  _isIComplete = false;
  StartCoroutine(SaveStep(0));
}

eng::Task RootTutorialUnit::BankMessage(std::string message) { return CharacterMessage<BankDialog>(std::move(message)); }

eng::Task RootTutorialUnit::MafiaMessage(std::string message) { return CharacterMessage<MafiaDialog>(std::move(message)); }

eng::Task RootTutorialUnit::CuratorMessage(std::string message, TutorPopUpCurator::CuratorType curatorType) {
  return CuratorMessage(std::move(message), {0, 0, 0}, curatorType, 0.5f, "");
}

eng::Task RootTutorialUnit::CuratorMessage(std::string message, eng::Vector3 offset,
                                           TutorPopUpCurator::CuratorType curatorType, float backgroundAlpha,
                                           std::string buttonLabel) {
  auto created = NewFlag();
  PopUpLayerController::ShowWindowProtected<TutorPopUpCurator>(WindowAction<TutorPopUpCurator>(
      [message, offset, curatorType, backgroundAlpha, buttonLabel, created](TutorPopUpCurator* curator) {
        curator->Init(message, curatorType, buttonLabel);
        curator->SetOffset(offset);
        if (eng::ui::Image* background = curator->GetBackground()) {
          eng::Color color = background->color();
          color.a = backgroundAlpha;
          background->SetColor(color);
        }
        *created = true;
      }));
  eng::WaitUntil closed([created] { return *created && !TutorPopUpCurator::Instance; });
  co_await closed;
}

eng::Task RootTutorialUnit::ShowGesture(std::string message) {
  return ShowGesture(std::move(message), TutorPopUpGesture::GestureType::None, {0, 0, 0});
}

eng::Task RootTutorialUnit::ShowGesture(std::string message, TutorPopUpGesture::GestureType gestureType,
                                        eng::Vector3 gesturePosition) {
  // An open gesture pop-up is closed and waited for first, so the Instance being hidden is not
  // confused with the new one.
  co_await HideGesture();
  auto shown = NewFlag();
  PopUpLayerController::ShowWindowProtected<TutorPopUpGesture>(
      WindowAction<TutorPopUpGesture>([message, gestureType, gesturePosition](TutorPopUpGesture* gesture) {
        gesture->Init(message, gestureType, gesturePosition);
      }),
      Raise(shown));
  eng::WaitUntil showing([shown] { return *shown; });
  co_await showing;
}

eng::Task RootTutorialUnit::HideGesture() {
  if (!TutorPopUpGesture::Instance) co_return;
  auto hidden = NewFlag();
  TutorPopUpGesture::Instance->Hide(Raise(hidden));
  eng::WaitUntil hiding([hidden] { return *hidden; });
  co_await hiding;
}

eng::Task RootTutorialUnit::ShowMask(eng::ui::RectTransform* area, bool block, bool hideOnClick) {
  // Callers may pass the result of a failed cast. The task then ends without a mask and the
  // scenario goes on.
  if (!area) {
    eng::Log::Warning("area == null");
    co_return;
  }
  eng::Handle<eng::ui::RectTransform> target(area);
  auto shown = NewFlag();
  // Carries the window from the callback back to this task. The handle inside is empty if the mask
  // is already gone, which the test at the end allows for.
  auto mask = std::make_shared<eng::Handle<TutorPopUpMask>>();
  PopUpLayerController::ShowWindowProtected<TutorPopUpMask>(
      WindowAction<TutorPopUpMask>([target, hideOnClick, mask](TutorPopUpMask* window) {
        window->Init(target.get(), hideOnClick);
        *mask = window;
      }),
      Raise(shown));
  eng::WaitUntil showing([shown] { return *shown; });
  co_await showing;
  if (*mask) (*mask)->SetInvisBlocker(block);
}

eng::Task RootTutorialUnit::HideMask() {
  TutorPopUpMask* mask = nullptr;
  // With no mask open there is nothing to call back, and waiting on the flag would not end.
  if (!AbstractWindow::GetWindowByType(mask)) co_return;
  auto hidden = NewFlag();
  mask->Hide(Raise(hidden));
  eng::WaitUntil hiding([hidden] { return *hidden; });
  co_await hiding;
}
