/*
 * Forwards the request to BuildStatisticController and copies the reply's entries into a map for
 * the caller. An empty onSuccess is allowed, and onFailure is passed on unchanged.
 */
#include "hud/region_statistics.h"

#include "game/build_statistic_controller.h"

void RegionStatistics::RequestBuildStatistics(const std::string& regionId,
                                              std::function<void(const BuildStatistics&)> onSuccess, Callback onFailure) {
  BuildStatisticController::GetStatistics(
      regionId,
      [onSuccess = std::move(onSuccess)](const BuildStatisticController::Response& reply) {
        if (onSuccess) onSuccess(BuildStatistics(reply.data.begin(), reply.data.end()));
      },
      std::move(onFailure));
}
