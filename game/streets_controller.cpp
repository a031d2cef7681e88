#include "game/streets_controller.h"

#include <set>

StreetsController::Response StreetsController::StreetsResponse;

namespace {

using Street = StreetsController::Street;

bool Is(const eng::json::NullableString& value, const std::string& text) { return value.IsSet() && value.Text() == text; }

const Street* FindByOwner(const std::string& ownerId) {
  for (const Street& street : StreetsController::StreetsResponse.data.streets)
    if (Is(street.owner, ownerId)) return &street;
  return nullptr;
}

}  // namespace

bool StreetsController::GetStreetByOwnerId(const std::string& ownerId, Street& street) {
  const Street* found = FindByOwner(ownerId);
  if (!found) return false;
  street = *found;
  return true;
}

bool StreetsController::GetStreetByOwnerIdOut(const std::string& ownerId, Street& street) {
  street = Street{};
  return GetStreetByOwnerId(ownerId, street);
}

bool StreetsController::GetStreetByPosition(Postion position, Street& street) {
  street = Street{};
  for (const Street& candidate : StreetsResponse.data.streets) {
    if (candidate.position == position) {
      street = candidate;
      return true;
    }
  }
  return false;
}

bool StreetsController::GetFreeCoords(int32_t playerLimit, Postion& result) {
  result = {0, 0};
  std::set<int32_t> taken;
  for (const Street& street : StreetsResponse.data.streets)
    if (street.position.y == 1) taken.insert(street.position.x);
  for (int64_t x = 1; x <= playerLimit; ++x) {
    if (!taken.count(static_cast<int32_t>(x))) {
      result = {static_cast<int32_t>(x), 1};
      return true;
    }
  }
  return false;
}

bool StreetsController::TryToGetRentPrice(const std::string& streetOwnerId, int32_t x, int32_t y, int32_t& price) {
  price = -1;
  const Street* street = FindByOwner(streetOwnerId);
  if (!street) return false;
  for (const auto& point : street->points) {
    if (point.x == x && point.y == y) {
      price = point.rent;
      return true;
    }
  }
  return false;
}

StreetsController::RentPointWrite StreetsController::WriteRentPrice(const std::string& streetId, int32_t x, int32_t y,
                                                                  int32_t newPrice) {
  for (Street& street : StreetsResponse.data.streets) {
    if (!Is(street._id, streetId)) continue;
    for (auto& point : street.points) {
      if (point.x == x && point.y == y) {
        point = {newPrice, point._id, point.x, point.y};
        OnRentPointUpdate.Raise(streetId, x, y);
        return RentPointWrite::Written;
      }
    }
    return RentPointWrite::NoPoint;
  }
  return RentPointWrite::NoStreet;
}
