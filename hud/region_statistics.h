#pragma once
// The region's building statistics, which the information map shows. Not overridden, the game server is
// asked.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/installable.h"

class RegionStatistics : public eng::Installable<RegionStatistics> {
 public:
  // Balance by building id of the region's buildings.
  using BuildStatistics = std::map<std::string, int64_t>;

  virtual ~RegionStatistics() = default;

  virtual void RequestBuildStatistics(const std::string& regionId, std::function<void(const BuildStatistics&)> onSuccess,
                                      Callback onFailure);
};
