#pragma once
// Building actions sent to the game server. The replies carry only a status: the changed building arrives
// as a server push and goes through the building merge.
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class BuildController {
 public:
  struct DestroyRequest {
    eng::json::NullableString token;
    bool momentum = false;
    TARVOSA_RECORD(token, momentum)
  };
  struct CancelBuildingRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };

  // A demolition was accepted.
  static inline eng::Event<> OnBuildDestroyResponseGetted;

  static std::string DestroyPath(const std::string& buildId);
  static std::string CancelPath(const std::string& buildInstanceId);

  // Demolishes the building at once, unguarded (the removal of conflicting buildings).
  static void DestroyBuildMomentum(const std::string& buildId, Callback onSuccess, Callback onFailure);
  // Stops the construction of the building at once, unguarded.
  static void CancelBuildingMomentum(const std::string& buildInstanceId, Callback onSuccess, Callback onFailure);

 private:
  static eng::Task DestroyBuildProcess(std::string buildId, DestroyRequest request, Callback onSuccess, Callback onFailure);
  static eng::Task CancelBuildingProcess(std::string buildInstanceId, Callback onSuccess, Callback onFailure);
};
