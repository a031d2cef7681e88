#pragma once
// The city's answers to server events that concern the player: a raided, captured or lost building, a
// raid order on one, a racket, an accepted or removed rental, a finished deposit. Camera moves, effects,
// sounds and character messages; no game state changes and no request but a user-info lookup.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"

class BuildPoint;

class BuildReflexMessenger : public eng::Component {
 public:
  static constexpr int64_t _minimalTimeBetweenMessages = 600;
  static constexpr float kRentBuildWait = 3.0f;

  void OnEnable() override;
  void OnDisable() override;

  void CheckTranslateBuild(const BuildsController::Build& oldRecord, const BuildsController::Build& newRecord);
  void RaidEffect(const BuildsController::Build& record, const BuildsController::RaidOrder& order);
  void CheckDeposits();
  void YourRaidAttackWasDefend(const std::string& buildId);
  void YouAttacked();
  void RacketApplyReflex(const WebSocketController::RacketApplyEventResponse& response);
  void RacketListOpenReflex(const WebSocketController::RacketListOpenEventResponse& response);
  void RentApplyReflex(const std::string& streetId, int x, int y);
  void RentBuilRemovedReflex(const std::string& buildOwnerId, const std::string& streetId, int x, int y);

  int64_t LastRacketListOpenTime() const { return _lastRacketListOpenTime; }

 private:
  void YouCatchBuild(BuildPoint* point, const std::string& oldOwner);
  void YouLoseBuild(BuildPoint* point, const std::string& oldOwner, const BuildsController::Build& newRecord);
  void SomeoneCatchBuild(BuildPoint* point, const std::string& oldOwner);
  static eng::Task SetOwnerTemporaryLate(eng::Handle<BuildPoint> point, std::string oldOwner);
  static eng::Task RentApplyReflexProcess(eng::Handle<BuildPoint> point);
  static BuildPoint* PointOfStreet(const std::string& streetId, int x, int y);

  int64_t _lastRacketListOpenTime = 0;
};
