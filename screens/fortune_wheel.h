#pragma once
// The fortune wheel ("FortuneWheel", main layer): sends the heist on one victim, spins for a fixed time
// with the outcome's animation and then tells the outcome in the mafia's message, whose OK brings the racket
// window back. It has no closing control; an attempt that breaks (no connection, unreadable reply) closes it
// and brings the racket window back at once.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "game/racket_controller.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

class FortuneWheel : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "FortuneWheel";
  using Victims = std::vector<RacketController::RacketVictim>;

  // Sends the attempt once per wheel; a second call while it is answered or the wheel spins sends nothing.
  void Init(const RacketController::RacketVictim& victim);
  // Starts the spin unless one runs or ran; response is the refusal's fresh list (none after a success).
  void StartRotation(bool success, const RacketController::RacketVictim& victim, std::optional<Victims> response);
  bool Rotating() const { return _rotating; }

  // Set by the template.
  eng::Handle<eng::Animator> _animator;
  std::string _successTrigger = "Success";
  std::string _failedTrigger = "Failed";
  float _animationTime = 3.5f;
  eng::Handle<eng::Transform> _effectAncor;

 private:
  eng::Task RotationProcess(bool success, RacketController::RacketVictim victim, std::optional<Victims> response);
  // The outcome's message; its OK shows the racket window with the list to show.
  static void ShowOutcome(bool success, const RacketController::RacketVictim& victim, std::optional<Victims> response,
                          eng::Vector3 effectPosition);

  bool _attemptSent = false;
  bool _rotating = false;
  eng::TaskHandle _rotationProcess;
};
