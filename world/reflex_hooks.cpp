#include "world/reflex_hooks.h"

void ReflexHooks::Clear() {
  RecolorEffect = {};
  AttackEffect = {};
  PlayCanvasEffectInScreenSpace = {};
  IsPlayerRacketable = {};
  HaveReadyDeposits = {};
  GetFinishedDepositSum = {};
  ShowBankMessage = {};
  SimpleOkOpen = {};
  InitRaidVictimLosing = {};
  InitRaidAttackerLosing = {};
  InitRentCongratulation = {};
  InitRentDeconstruction = {};
}
