/*
 * Gives every hook a harmless body instead of leaving it pure virtual, so the base class can
 * itself be the current instance and a subclass overrides only what it needs. Callers such as
 * ShowLockedActionNotice need no null test.
 */
#include "world/feature_windows.h"

void FeatureWindows::InitRentOwnerAsActiveRequest(AbstractWindow*, BuildPoint*) {}
void FeatureWindows::InitRentOwnerAsCatalog(AbstractWindow*, BuildPoint*) {}
void FeatureWindows::InitRentClient(AbstractWindow*, BuildPoint*) {}
void FeatureWindows::InitRaidVictimLosing(AbstractWindow*, const BuildsController::Build&) {}
void FeatureWindows::InitRaidAttackerLosing(AbstractWindow*, const std::string&) {}
void FeatureWindows::InitRentCongratulation(AbstractWindow*, BuildPoint*) {}
void FeatureWindows::InitRentDeconstruction(AbstractWindow*, const std::string&) {}
void FeatureWindows::InitLockedAction(AbstractWindow*, const std::string&, int) {}
bool FeatureWindows::SimpleOkOpen() { return false; }
