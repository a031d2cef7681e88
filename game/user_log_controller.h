#pragma once
// The player's event journal, the journal of one building and the daily money summaries, with their sums
// over a span of days. All calls go through the request queue.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

class UserLogController : public RequestController {
 public:
  struct LogRequest {
    eng::json::NullableString token;
    int32_t limit = 0;
    TARVOSA_RECORD(token, limit)
  };
  struct BuildLogRequest {
    eng::json::NullableString token;
    std::string buildId;
    int32_t limit = 0;
    TARVOSA_RECORD(token, buildId, limit)
  };
  struct SummariseRequest {
    eng::json::NullableString token;
    int32_t days = 0;
    TARVOSA_RECORD(token, days)
  };

  struct LogResponse {
    struct Data {
      struct Log {
        // Shapes of data by event name.
        struct BuildChangeData {  // "build_create", "build_cancel"
          std::string buildId;
          int32_t amount = 0;
          TARVOSA_RECORD(buildId, amount)
        };
        struct PerkBuySellData {  // "build_perksell", "perk_stop_positive"
          std::string buildId;
          std::string negativePerkId;
          std::string positivePerkId;
          int32_t amount = 0;
          TARVOSA_RECORD(buildId, negativePerkId, positivePerkId, amount)
        };
        struct PerkChangeData {  // "perk_start_positive", "perk_produced_negative"
          std::string buildId;
          std::string perkId;
          TARVOSA_RECORD(buildId, perkId)
        };
        struct PerkOverproducedData {  // "perk_produced_positive_all"
          std::string buildId;
          std::string perkId;
          int32_t count = 0;
          TARVOSA_RECORD(buildId, perkId, count)
        };
        struct BuildRewardData {  // "build_reward"
          std::string buildId;
          int32_t level = 0;
          TARVOSA_RECORD(buildId, level)
        };
        struct BuildConnectionLostData {  // "build_connectionlost"
          std::string buildId;
          TARVOSA_RECORD(buildId)
        };
        struct DwellersOutdoneData {  // "dwellers_outdone"
          std::string buildId;
          TARVOSA_RECORD(buildId)
        };

        std::string eventName;
        int64_t createdAt = 0;
        eng::json::RawValue data;
        TARVOSA_RECORD(eventName, createdAt, data)

        // data read as the shape T; false (out empty) when data is no object.
        template <class T>
        bool ReadData(T& out) const {
          return eng::json::ReadDocument(data.value, out).ok;
        }
      };
      std::vector<Log> logs;
      TARVOSA_RECORD(logs)
    };
    std::string status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  struct SummariseResponse {
    struct Data {
      struct DwellersRoles {
        int32_t newbies = 0;
        int32_t trainees = 0;
        int32_t employee = 0;
        int32_t staff = 0;
        TARVOSA_RECORD(newbies, trainees, employee, staff)
        int32_t All() const;
      };
      int64_t from = 0;
      int64_t to = 0;
      int32_t building = 0;
      int32_t landrent = 0;
      int32_t streetrent = 0;
      int32_t streetrentIncome = 0;
      int32_t perkbuy = 0;
      int32_t perksell = 0;
      int32_t dwellersrent = 0;
      int32_t dwellersrentIncome = 0;
      DwellersRoles dwellersRoles;
      DwellersRoles dwellersRolesChanges;
      int32_t ads = 0;
      int32_t rewards = 0;
      int32_t purchases = 0;
      int32_t deposits = 0;
      int32_t racket = 0;
      int32_t stolen = 0;
      int32_t total = 0;
      TARVOSA_RECORD(from, to, building, landrent, streetrent, streetrentIncome, perkbuy, perksell, dwellersrent,
                     dwellersrentIncome, dwellersRoles, dwellersRolesChanges, ads, rewards, purchases, deposits, racket,
                     stolen, total)
    };
    std::string status;
    std::vector<Data> data;  // the current day first
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)

    // Field-wise sum of the counters of the first days entries (all of them when there are fewer); from, to
    // and dwellersRoles stay 0. A sum that leaves the int range stops at its end.
    Data GetSum(int days) const;
    Data GetSum() const;
  };

  // The last summary reply; empty until the first load.
  static SummariseResponse UserSummarise;

  static constexpr int32_t kLogLimit = 500;

  static void GetLog(std::function<void(const LogResponse&)> onSuccess, Callback onFailure);
  static void GetBuildLogs(const std::string& buildId, int days, std::function<void(const LogResponse&)> onSuccess,
                           Callback onFailure);
  static void GetSummarise(std::function<void(const SummariseResponse&)> onSuccess, Callback onFailure, int days);

 private:
  static eng::Task GetLogProcess(std::function<void(const LogResponse&)> onSuccess, Callback onFailure);
  static eng::Task GetBuildLogsProcess(std::string buildId, int days, std::function<void(const LogResponse&)> onSuccess,
                                       Callback onFailure);
  static eng::Task GetSummariseProcess(std::function<void(const SummariseResponse&)> onSuccess, Callback onFailure,
                                       int days);
};
