#pragma once
// The security of every street of the region: how many active raid orders one attacker needs for a raid
// on a building of that street. Loaded once per game start, one street after the other.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/record.h"

class StreetSecurityController : public RequestController {
 public:
  struct StreetSecurityResponse {
    struct Data {
      int security = 0;
      TARVOSA_RECORD(security)
    };
    std::string status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  // A new empty cache (the start of the game).
  static void GameStarted();
  // The cached security; -1 with an error line when the street is not cached.
  static int GetStreetSecurity(const std::string& streetId);
  // Loads and caches the street's security, then calls onDone whatever the outcome.
  static void UpdateSecurity(const std::string& streetId, Callback onDone);
  // Stores a street's security as a load would (tests).
  static void StoreForTests(const std::string& streetId, int security) { _streetSecurity[streetId] = security; }
  // Loads a street that is not cached, one load per street at a time; onCached runs when it was stored.
  static void FetchMissing(const std::string& streetId, Callback onCached);
  // Queued request of "/street/" + id + "/security".
  static void StreetSecurity(const std::string& streetId, std::function<void(int)> onSuccess, Callback onFailure);

 private:
  static eng::Task UpdateSecurityProcess(std::string streetId, Callback onDone);
  static eng::Task StreetSecurityProcess(std::string streetId, std::function<void(int)> onSuccess, Callback onFailure);

  static std::map<std::string, int> _streetSecurity;
  static std::set<std::string> _fetching;
};
