#pragma once
// What the city's reactions to server events ask of parts built beside or above the city: the effects, the racket and bank rules and the feature screens. An empty slot is skipped with an info
// line; the part that provides the service fills its slot.
#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/window_action.h"
#include "engine/math/vector.h"
#include "game/builds_controller.h"

class AbstractWindow;
class BuildPoint;

struct ReflexHooks {
  // Effects: the recolouring in the new owner's colour, the raider's attack, a canvas effect at a screen point.
  static inline std::function<void(eng::Vector3 point, const std::string& ownerId)> RecolorEffect;
  static inline std::function<void(eng::Vector3 point, const std::string& raiderId)> AttackEffect;
  static inline std::function<void(const std::string& effect, eng::Vector3 screenPoint)> PlayCanvasEffectInScreenSpace;
  // Racket and bank rules.
  static inline std::function<bool()> IsPlayerRacketable;
  static inline std::function<bool()> HaveReadyDeposits;
  static inline std::function<int64_t()> GetFinishedDepositSum;
  // The character message of a case on the pop-up layer; onClick joins its OK button (after the closing),
  // addToOk true adds it after the case is written, false passes it to the case's Init.
  static inline std::function<void(const std::string& caseName, int64_t amount, Callback onClick, bool addToOk)>
      ShowBankMessage;
  // A simple OK pop-up is open.
  static inline std::function<bool()> SimpleOkOpen;
  // Start actions of the feature windows the reactions open by name.
  static inline std::function<void(AbstractWindow*, const BuildsController::Build& record)> InitRaidVictimLosing;
  static inline std::function<void(AbstractWindow*, const std::string& text)> InitRaidAttackerLosing;
  static inline std::function<void(AbstractWindow*, BuildPoint* point)> InitRentCongratulation;
  static inline std::function<void(AbstractWindow*, const std::string& typeId)> InitRentDeconstruction;

  // The effect slots play the city's own effects.
  static void UseCityEffects();
  // Every slot empty again (tests).
  static void Clear();
};
