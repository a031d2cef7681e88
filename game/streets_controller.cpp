/*
 * Sends the requests for streets, rent prices and rental orders, keeps the last street list in
 * StreetsResponse and answers the lookups from that cache alone. UpdateStreets and
 * RentalOrdersList wait their turn in NetworkResponseQueue, while a price change and a rental
 * apply start at once and each refuse a second call while one is running. UpdateStreets replaces
 * the whole list, so a pointer into it must not be kept across a load. A pushed rent price is
 * written into the cached point, or triggers a reload when the street is known but the point is
 * not.
 */
#include "game/streets_controller.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/request_controller.h"
#include "core/net/url_path.h"
#include "engine/core/log.h"

StreetsController::Response StreetsController::StreetsResponse;

namespace {

using Street = StreetsController::Street;

// An unset value matches nothing, not even an empty text, so a street without an owner is never
// found by an empty owner id.
bool Is(const eng::json::NullableString& value, const std::string& text) { return value.IsSet() && value.Text() == text; }

// The first match wins when an owner has several streets. The pointer leads into StreetsResponse
// and dies when the list is replaced, so callers copy what they need right away.
const Street* FindByOwner(const std::string& ownerId) {
  for (const Street& street : StreetsController::StreetsResponse.data.streets)
    if (Is(street.owner, ownerId)) return &street;
  return nullptr;
}

}  // namespace

std::string StreetsController::Path() { return RequestController::ServerPath() + "/street/list"; }
std::string StreetsController::RentalOrdersPath() { return RequestController::ServerPath() + "/build/order/list"; }
std::optional<std::string> StreetsController::RentPricePath(const std::string& streetId) {
  std::optional<std::string> segment = UrlPath::Segment(streetId);
  if (!segment) return std::nullopt;
  return RequestController::ServerPath() + "/street/" + *segment + "/rentprice";
}
std::optional<std::string> StreetsController::RentalApplyPath(const std::string& orderId) {
  std::optional<std::string> segment = UrlPath::Segment(orderId);
  if (!segment) return std::nullopt;
  return RequestController::ServerPath() + "/build/order/" + *segment + "/apply";
}

void StreetsController::UpdateStreets(Callback onSuccess, Callback onFailure) {
  // onFailure is copied into the process because the queue receives it too; moving it could leave
  // the queue with an empty callback.
  NetworkResponseQueue::AddToQueue(StreetsProcess(std::move(onSuccess), onFailure), onFailure);
}

eng::Task StreetsController::StreetsProcess(Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  Request request{RequestController::Token(), LoginController::LoginResponse.data.regionId, StreetsLimit};
  co_await RequestController::Post(Path(), std::move(request), reply);
  // A verdict that is neither Success nor Failed runs no callback, so a caller cannot count on
  // hearing back.
  if (reply.verdict == RequestController::Verdict::Success) {
    // The list is stored before the event and the callback run, so both can read the new streets
    // from the cache. After a failure the old list stays.
    StreetsResponse = std::move(reply.response);
    OnStreetsResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void StreetsController::SetRentPrice(int64_t newPrice, const std::string& streetId, int32_t x, int32_t y,
                                     Callback onSuccess, Callback onFailure) {
  // A second price change is not queued: it fails at once, even for another street, since one
  // _setRentPriceProcess covers them all.
  if (_setRentPriceProcess.IsBusy()) {
    eng::Log::Error("SetRentPrice is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(SetRentPriceProcess(_setRentPriceProcess.Enter(), streetId,
                                                      RentPriceEditRequest{RequestController::Token(), newPrice, {x, y}},
                                                      std::move(onSuccess), std::move(onFailure)));
}

// The body never touches guard. As a parameter it lives in the coroutine frame and so is held
// through the request and the callback.
eng::Task StreetsController::SetRentPriceProcess([[maybe_unused]] SingleFlight::Guard guard, std::string streetId,
                                                 RentPriceEditRequest request, Callback onSuccess, Callback onFailure) {
  std::optional<std::string> path = RentPricePath(streetId);
  if (!path) {
    Call(onFailure);
    co_return;
  }
  RequestController::Reply<Status::SimpleStatus> reply;
  co_await RequestController::Post(*path, std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void StreetsController::RentalOrdersList(const std::string& streetOwnerId, int32_t x, int32_t y,
                                         std::function<void(const RentalOrderList&)> onSuccess, Callback onFailure) {
  RentalPointsRequest request{RequestController::Token(), {}, {x, y}};
  // The street id is looked up at the time of the call, not when the queue reaches the request. An
  // owner without a cached street leaves streetId unset, and the request is still sent.
  if (const Street* street = FindByOwner(streetOwnerId)) request.streetId = street->_id;
  NetworkResponseQueue::AddToQueue(RentalOrdersProcess(std::move(request), std::move(onSuccess), onFailure), onFailure);
}

eng::Task StreetsController::RentalOrdersProcess(RentalPointsRequest request,
                                                 std::function<void(const RentalOrderList&)> onSuccess,
                                                 Callback onFailure) {
  RequestController::Reply<RentalOrderList> reply;
  co_await RequestController::Post(RentalOrdersPath(), std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    // The list lives in this coroutine's reply, so onSuccess must copy what it wants to keep.
    if (onSuccess) onSuccess(reply.response);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void StreetsController::RentalApply(const std::string& orderId, Callback onSuccess, Callback onFailure) {
  if (_rentalApplyProcess.IsBusy()) {
    eng::Log::Error("Rental point apply is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(
      RentalApplyProcess(_rentalApplyProcess.Enter(), orderId, std::move(onSuccess), std::move(onFailure)));
}

eng::Task StreetsController::RentalApplyProcess([[maybe_unused]] SingleFlight::Guard guard, std::string orderId,
                                                Callback onSuccess, Callback onFailure) {
  std::optional<std::string> path = RentalApplyPath(orderId);
  if (!path) {
    Call(onFailure);
    co_return;
  }
  RequestController::Reply<Status::SimpleStatus> reply;
  RentalPointsApplyRequest request{RequestController::Token()};
  co_await RequestController::Post(*path, std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void StreetsController::SetRentPrice(const std::string& streetId, int32_t x, int32_t y, int64_t newPrice) {
  eng::Log::Info("renpPriceChangedstreetscontriller");
  // Written has already raised OnRentPointUpdate inside WriteRentPrice, and NoStreet has nothing
  // to update, so only NoPoint goes on to reload the list.
  if (WriteRentPrice(streetId, x, y, newPrice) != RentPointWrite::NoPoint) return;
  // The arguments are captured by value because the reload can end after this call has returned.
  // Listeners get OnStreetsResponseGetted first and OnRentPointUpdate after it; when the load
  // fails, neither is raised.
  UpdateStreets([streetId, x, y] { OnRentPointUpdate.Raise(streetId, x, y); }, {});
}

bool StreetsController::GetPlayerStreet([[maybe_unused]] const std::string& streetName, Street& street) {
  return GetStreetByOwnerId(LoginController::GetUserId(), street);
}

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

bool StreetsController::GetFreeCoords(Postion& result) {
  return GetFreeCoords(SettingsController::GetMaxPlayers(), result);
}

bool StreetsController::GetFreeCoords(int32_t playerLimit, Postion& result) {
  result = {0, 0};
  // Only the row y = 1 counts; streets in other rows block nothing. With x = 1, 2 and 4 taken and
  // a limit of 5, the loop stops at 3 and the result is (3, 1). A limit of 0 or less skips the
  // loop and gives false.
  std::set<int32_t> taken;
  for (const Street& street : StreetsResponse.data.streets)
    if (street.position.y == 1) taken.insert(street.position.x);
  // x is 64 bits wide so that the loop can end at a limit of 2147483647, where a 32-bit counter
  // would overflow.
  for (int64_t x = 1; x <= playerLimit; ++x) {
    if (!taken.count(static_cast<int32_t>(x))) {
      result = {static_cast<int32_t>(x), 1};
      return true;
    }
  }
  return false;
}

bool StreetsController::TryToGetRentPrice(const std::string& streetOwnerId, int32_t x, int32_t y, int64_t& price) {
  price = -1;
  // Only the owner's first cached street is searched; a point on a second street of the same owner
  // is not found and price stays -1.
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

bool StreetsController::AlreadyContainsClientRequest(const std::vector<Order>& orders,
                                                     std::vector<std::string>& contains) {
  contains.clear();
  const std::string player = LoginController::GetUserId();
  for (const Order& order : orders)
    if (Is(order.owner, player)) contains.push_back(order.typeId.Text());
  return !contains.empty();
}

StreetsController::RentPointWrite StreetsController::WriteRentPrice(const std::string& streetId, int32_t x, int32_t y,
                                                                  int64_t newPrice) {
  for (Street& street : StreetsResponse.data.streets) {
    if (!Is(street._id, streetId)) continue;
    for (auto& point : street.points) {
      if (point.x == x && point.y == y) {
        point = {newPrice, point._id, point.x, point.y};
        // Raised after the write, so a listener that calls TryToGetRentPrice reads the new price.
        // The return follows at once, so no loop runs on over the old list if a listener replaces
        // it.
        OnRentPointUpdate.Raise(streetId, x, y);
        return RentPointWrite::Written;
      }
    }
    return RentPointWrite::NoPoint;
  }
  return RentPointWrite::NoStreet;
}

void StreetsController::DebugMultyAccount(const Response& streetsResponse) {
  // A vector with a linear search keeps the order in which owners appear, which a sorted map would
  // lose. Streets owned by A, B, A log A as MultyStreet with count 2 and B as Normal user with
  // count 1, then 3 streets and 2 users.
  std::vector<std::pair<std::string, int>> owners;
  for (const Street& street : streetsResponse.data.streets) {
    const std::string owner = street.owner.Text();
    auto found = std::find_if(owners.begin(), owners.end(), [&owner](const auto& entry) { return entry.first == owner; });
    if (found == owners.end())
      owners.emplace_back(owner, 1);
    else
      ++found->second;
  }
  for (const auto& [owner, count] : owners)
    eng::Log::Info((count > 1 ? "MultyStreet " : "Normal user ") + owner + " Count " + std::to_string(count));
  eng::Log::Info("Streets count:" + std::to_string(streetsResponse.data.streets.size()));
  eng::Log::Info("unic users:" + std::to_string(owners.size()));
}
