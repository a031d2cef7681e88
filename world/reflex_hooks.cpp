#include "world/reflex_hooks.h"

void ReflexHooks::Clear() {
  HasTeamColorSetter = {};
  SetOwnerTemporary = {};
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
