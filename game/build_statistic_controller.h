#pragma once
// The region's financial figure of every building (income positive, expense negative), which the
// information map colours the buildings by. Queued; nothing is stored.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/record.h"

class BuildStatisticController : public RequestController {
 public:
  struct Response {
    std::string status;
    std::map<std::string, int32_t> data;  // building id to figure
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  static void GetStatistics(const std::string& regionId, std::function<void(const Response&)> onSuccess,
                            Callback onFailure);

 private:
  static eng::Task GetStatisticsProcess(std::string regionId, std::function<void(const Response&)> onSuccess,
                                        Callback onFailure);
};
