#pragma once
// Raid orders: placing one on another player's building, cancelling them on one's own, finishing a raid by
// moving the building onto one's own street, and the raid state of a building computed from its cached
// record and the street security.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"
#include "game/builds_controller.h"

class RaidOrderController : public RequestController {
 public:
  struct RaidInfo {
    bool CanCancel = false;
    int64_t CanCancelTimestamp = 0;
    bool HaveAttackers = false;
    // Every order of the player on the building is active (true when he has none).
    bool CanAttack = false;
    // Activation of the player's last listed order that is not active yet; -1 when none.
    int64_t TimeToCanAttack = -1;
    bool CanRaid = false;
    std::map<std::string, int> Attackers;
    // -1 while the street's security is not known.
    int StreetSecurity = -1;
  };

  struct RaidCancelRequest {
    eng::json::NullableString token;
    bool all = false;
    TARVOSA_RECORD(token, all)
  };
  struct RaidApplyRequest {
    struct Position {
      int32_t x = 0;
      int32_t y = 0;
      int32_t angle = 0;
      TARVOSA_RECORD(x, y, angle)
    };
    eng::json::NullableString token;
    std::string streetId;
    Position position;
    TARVOSA_RECORD(token, streetId, position)
  };
  struct RaidApplyResponse {
    std::string status;
    BuildsController::Build data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  // The attacker's own point that a raided building moves onto.
  struct TargetPoint {
    std::string streetId;
    int32_t x = 1;
    int32_t y = 0;
  };

  // Places one raid order of the player on the building; "RaidAttack" after onSuccess.
  static void RaidOrderCreate(const std::string& buildId, Callback onSuccess, Callback onFailure);
  // Moves the raided building onto the player's point; "RaidBuild" after onSuccess. A building that is not
  // in AllBuilds fails at once without a request.
  static void RaidApply(const std::string& buildId, TargetPoint point, std::function<void(const RaidApplyResponse&)> onSuccess,
                        Callback onFailure);
  // The owner cancels one or all raid orders on his building; "RaidDefendAll" or "RaidDefend" after onSuccess.
  static void RaidCancel(const std::string& buildId, bool all, Callback onSuccess, Callback onFailure);

  // The raid state of a building of AllBuilds for the signed-in player at the estimated server time; an
  // unknown building gives the state of no raid. A street whose security is not cached is fetched once,
  // and the buildings of that street are announced again when it arrives.
  static RaidInfo GetRaidInfo(const std::string& buildId);
  static RaidInfo GetRaidInfo(const BuildsController::Build& build, const std::string& playerId, int64_t now,
                              int streetSecurity);
  // Passes GetRaidInfo to onSuccess in a frame task on the shared host; onFailure is never called.
  static void RaidOrderListInfo(const std::string& buildId, std::function<void(const RaidInfo&)> onSuccess,
                                Callback onFailure);
  // Whether the player's level allows raids, from his public information; nothing when that fails.
  static void IsPlayerRaidable(const std::string& playerId, std::function<void(bool)> result);

 private:
  static eng::Task StatusProcess(std::string path, eng::json::NullableString token, Callback onSuccess,
                                 Callback onFailure, std::string eventName);
  static eng::Task CancelProcess(std::string path, RaidCancelRequest request, Callback onSuccess, Callback onFailure);
  static eng::Task ApplyProcess(std::string buildId, TargetPoint point,
                                std::function<void(const RaidApplyResponse&)> onSuccess, Callback onFailure);
  static eng::Task ListInfoProcess(std::string buildId, std::function<void(const RaidInfo&)> onSuccess);
};
