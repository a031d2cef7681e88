/*
 * Runs one heist from request to message. Init sends the attempt, and its success or refusal
 * callback starts RotationProcess, which waits out the animation and hides the wheel. ShowOutcome
 * then opens the dialog, and the dialog's callback opens the racket window. The victim list from a
 * refusal is carried through all these steps by value, since the wheel may be gone before the last
 * one.
 */
#include "screens/fortune_wheel.h"

#include "ambience/shared_sound_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene3d/animator.h"
#include "screens/mafia_dialog.h"
#include "screens/mafia_main_hud.h"
#include "world/dynamic_canvas_effect.h"

namespace {
// An empty optional means that no fresh list came with the answer; it is handed to InitAsActive as
// it is.
void ShowRacketWindow(std::optional<FortuneWheel::Victims> response) {
  MainLayerController::ShowWindow<MafiaMainHUD>([response = std::move(response)](MafiaMainHUD* window) {
    if (window) window->InitAsActive(response);
  });
}
}  // namespace

void FortuneWheel::Init(const RacketController::RacketVictim& victim) {
  // The flag is set before the request goes out and is not reset, so one wheel object makes at
  // most one attempt.
  if (_attemptSent) return;
  _attemptSent = true;
  // The reply may come after the wheel is destroyed, so the callbacks test this handle before
  // using it.
  eng::Handle<FortuneWheel> self(this);
  RacketController::RacketAttempt(
      victim._id,
      [self, victim] {
        eng::Log::Info("SUCC!");
        if (self) self->StartRotation(true, victim, std::nullopt);
      },
      [self, victim](Victims next) {
        eng::Log::Info("No succ :((");
        if (self) self->StartRotation(false, victim, std::move(next));
      },
      [self] {
        if (!self) return;
        eng::Log::Warning("FortuneWheel: the heist got no answer, back to the racket window");
        ShowRacketWindow(std::nullopt);
      });
}

void FortuneWheel::StartRotation(bool success, const RacketController::RacketVictim& victim,
                                 std::optional<Victims> response) {
  if (_rotating) return;
  _rotating = true;
  _rotationProcess = StartCoroutine(RotationProcess(success, victim, std::move(response)));
}

// The victim and the list are taken by value because the coroutine outlives the caller's arguments
// across its wait.
eng::Task FortuneWheel::RotationProcess(bool success, RacketController::RacketVictim victim,
                                        std::optional<Victims> response) {
  eng::Log::Info("RotationProcess");
  SharedSoundController::Play("RotationProcess");
  if (_animator) _animator->SetTrigger(success ? _successTrigger : _failedTrigger);
  co_await eng::WaitForSeconds(_animationTime);
  SharedSoundController::Play(success ? "RacketSuccess" : "RacketFailed");
  // The position is read before Hide, while the anchor can still be reached; without an anchor it
  // is the zero vector.
  const eng::Vector3 effectPosition = _effectAncor ? _effectAncor->position() : eng::Vector3{};
  _rotationProcess = {};
  // The callback captures values and calls a static method, so it does not depend on the wheel
  // still existing.
  Hide([success, victim, response = std::move(response), effectPosition] {
    ShowOutcome(success, victim, response, effectPosition);
  });
}

void FortuneWheel::ShowOutcome(bool success, const RacketController::RacketVictim& victim,
                               std::optional<Victims> response, eng::Vector3 effectPosition) {
  PopUpLayerController::ShowWindow<MafiaDialog>([success, victim, response, effectPosition](MafiaDialog* dialog) {
    if (!dialog) return;
    if (success) DynamicCanvasEffect::PlayInScreenSpace("ConfettiBoom", effectPosition, false);
    dialog->Init(success ? "NewProfit" : "HeistIsFailed", victim.theftAmount,
                 [response] { ShowRacketWindow(response); });
  });
}
