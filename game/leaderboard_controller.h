#pragma once
// The rating board of the player's region, best first (single flight; never cached: every screen fetches it).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class LeaderboardController {
 public:
  struct Request {
    eng::json::NullableString token;
    int32_t limit = 0;
    TARVOSA_RECORD(token, limit)
  };
  struct Response {
    struct Data {
      struct User {
        std::string userId;
        std::string user;  // the player's login: a screen finds the signed-in player's row by it
        std::string name;
        float scores = 0;
        int32_t level = 0;
        float rating = 0;
        int64_t createdAt = 0;
        TARVOSA_RECORD(userId, user, name, scores, level, rating, createdAt)
      };
      std::vector<User> users;
      int64_t nextCalc = 0;  // server time of the board's next recalculation
      TARVOSA_RECORD(users, nextCalc)

      // 1-based place of the first row whose user is login; 0 when there is none.
      int PlaceOf(const std::string& login) const;
    };
    std::string status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  static constexpr int32_t kLimit = 150;

  static void GetLeaderboard(std::function<void(const Response&)> onSuccess, Callback onFailure);

 private:
  static eng::Task GetLeaderboardProcess(SingleFlight::Guard guard, Request request,
                                         std::function<void(const Response&)> onSuccess, Callback onFailure);

  static inline SingleFlight _getLeaderboardProcess;
};
