#pragma once
// The racket: buying a list of possible victims and trying a heist on one of them; the prices and shares
// come from the racket block of the game settings.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/record.h"

class RacketController : public RequestController {
 public:
  struct RacketVictim {
    std::string _id;
    std::string name;
    int64_t balance = 0;
    int64_t theftAmount = 0;
    float chance = 0;
    bool operator==(const RacketVictim&) const = default;
    TARVOSA_RECORD(_id, name, balance, theftAmount, chance)
  };
  struct RacketVictimListResponse {
    std::string status;
    std::vector<RacketVictim> data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };
  struct RacketAttemptSuccess {
    std::string status;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, timestamp)
  };
  struct RacketAttemptFail {
    struct Error {
      std::string code;
      std::vector<RacketVictim> userList;
      TARVOSA_RECORD(code, userList)
    };
    std::string status;
    Error error;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, error, timestamp)
  };

  using VictimsCallback = std::function<void(std::vector<RacketVictim>)>;

  // Queued request of "/racket/list": onSucces gets the victims in server order, then the event
  // "RacketVictimListGet" is sent. Every failure ends in onFailure.
  static void GetRacketVictimList(VictimsCallback onSucces, Callback onFailure);
  // Queued request of "/racket/" + userID + "/apply". A heist that worked calls onSucces; a failed heist
  // calls onFail with the victims that may be tried next; a broken call (no connection, unreadable reply,
  // an error without a victim list) calls onError after its dialog or log line.
  static void RacketAttempt(const std::string& userID, Callback onSucces, VictimsCallback onFail, Callback onError);

  // The price of one attempt.
  static int64_t GetRacketPrice();
  // The price of a victim list.
  static int64_t GetListPrice();
  static int GetMafiaTaxPercent();
  // The mafia's share of sum: mafiaStolePercent percent of it, truncated toward zero.
  static int64_t GetMafiaPart(int64_t sum);
  // Whether the signed-in player himself has the money and level of a racket victim.
  static bool IsPalyerRacketable();

 private:
  static eng::Task GetRacketVictimListProcess(VictimsCallback onSucces, Callback onFailure);
  static eng::Task RacketAttemptProcess(std::string userID, Callback onSucces, VictimsCallback onFail,
                                        Callback onError);
};
