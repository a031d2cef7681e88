#include "game/regions_controller.h"

RegionsController::Response RegionsController::RegionsResponse;

namespace {

RegionsController::Region* FindRegion(const std::string& regionId) {
  for (auto& region : RegionsController::RegionsResponse.data.regions)
    if (region._id.IsSet() && region._id.Text() == regionId) return &region;
  return nullptr;
}

}  // namespace

bool RegionsController::GetRegionById(const std::string& regionId, Region& region) {
  const Region* found = FindRegion(regionId);
  if (!found) return false;
  region = *found;
  return true;
}

bool RegionsController::SetRegionTimeAndDuration(const std::string& regionId, int32_t time, int32_t duration) {
  Region* found = FindRegion(regionId);
  if (!found) return false;
  Region changed = *found;
  changed.day.duration = duration;
  changed.day.time = time;
  *found = std::move(changed);
  OnRegionTimeChanged.Raise(regionId);
  return true;
}
