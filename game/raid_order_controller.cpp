/*
 * Sends the raid requests and computes a building's raid state from cached data. Each request
 * method wraps a coroutine and hands it to NetworkResponseQueue together with the failure
 * callback; the coroutine posts and, on success, runs the caller's callback before the analytics
 * event. The raid state is computed without waiting: if the street's security is not cached, a
 * fetch is started and the state is still returned at once with the security unknown.
 */
#include "game/raid_order_controller.h"

#include <utility>

#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/status.h"
#include "core/net/url_path.h"
#include "core/services/analytics_manager.h"
#include "core/util/coroutine_holder.h"
#include "core/util/permissions.h"
#include "engine/core/log.h"
#include "game/street_security_controller.h"

namespace {
// Gives nullopt when UrlPath::Segment refuses the id, so callers must test the result before
// posting. A segment "b1" with the action "create" ends the path in "/raidorders/b1/create".
std::optional<std::string> RaidPath(const std::string& buildId, const char* action) {
  std::optional<std::string> segment = UrlPath::Segment(buildId);
  if (!segment) return std::nullopt;
  return RequestController::ServerPath() + "/raidorders/" + *segment + "/" + action;
}
}  // namespace

void RaidOrderController::RaidOrderCreate(const std::string& buildId, Callback onSuccess, Callback onFailure) {
  std::optional<std::string> path = RaidPath(buildId, "create");
  if (!path) {
    Call(onFailure);
    return;
  }
  // onFailure is copied into the coroutine, not moved, because the same call passes it to the
  // queue as well and C++ does not fix the order in which the two arguments are evaluated.
  NetworkResponseQueue::AddToQueue(StatusProcess(*path, Token(), std::move(onSuccess), onFailure, "RaidAttack"),
                                   onFailure);
}

// Parameters are taken by value so that the coroutine frame owns them: references to the caller's
// strings could dangle once Post suspends.
eng::Task RaidOrderController::StatusProcess(std::string path, eng::json::NullableString token, Callback onSuccess,
                                             Callback onFailure, std::string eventName) {
  Reply<Status::SimpleStatus> reply;
  TokenRequest request{std::move(token)};
  co_await Post(std::move(path), std::move(request), reply);
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  Call(onSuccess);
  AnalyticsManager::SendSimpleEvent(eventName);
}

void RaidOrderController::RaidCancel(const std::string& buildId, bool all, Callback onSuccess, Callback onFailure) {
  std::optional<std::string> path = RaidPath(buildId, "cancel");
  if (!path) {
    Call(onFailure);
    return;
  }
  RaidCancelRequest request{Token(), all};
  NetworkResponseQueue::AddToQueue(CancelProcess(*path, std::move(request), std::move(onSuccess), onFailure), onFailure);
}

eng::Task RaidOrderController::CancelProcess(std::string path, RaidCancelRequest request, Callback onSuccess,
                                             Callback onFailure) {
  // Read before request is moved into Post, because the event name is chosen only after the await.
  const bool all = request.all;
  Reply<Status::SimpleStatus> reply;
  co_await Post(std::move(path), std::move(request), reply);
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  Call(onSuccess);
  AnalyticsManager::SendSimpleEvent(all ? "RaidDefendAll" : "RaidDefend");
}

void RaidOrderController::RaidApply(const std::string& buildId, TargetPoint point,
                                    std::function<void(const RaidApplyResponse&)> onSuccess, Callback onFailure) {
  NetworkResponseQueue::AddToQueue(ApplyProcess(buildId, std::move(point), std::move(onSuccess), onFailure), onFailure);
}

eng::Task RaidOrderController::ApplyProcess(std::string buildId, TargetPoint point,
                                            std::function<void(const RaidApplyResponse&)> onSuccess,
                                            Callback onFailure) {
  // This pointer leads into AllBuilds and is used only before the co_await; during the wait the
  // map may change, so it must not be read afterwards.
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
  std::optional<std::string> path = RaidPath(buildId, "apply");
  if (!build || !path) {
    if (!build) eng::Log::Error("There is no build in AllBuilds");
    Call(onFailure);
    co_return;
  }
  // The target supplies the street and coordinates, while the angle stays that of the cached
  // building: a building at angle 90 moved to (3, 4) is sent as {3, 4, 90}.
  RaidApplyRequest request{Token(), point.streetId, {point.x, point.y, build->position.angle}};
  Reply<RaidApplyResponse> reply;
  co_await Post(std::move(*path), std::move(request), reply);
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  if (onSuccess) onSuccess(reply.response);
  AnalyticsManager::SendSimpleEvent("RaidBuild");
}

RaidOrderController::RaidInfo RaidOrderController::GetRaidInfo(const std::string& buildId) {
  const BuildsController::Build* stored = BuildsController::AllBuilds.Find(buildId);
  // The default state has CanAttack false, unlike a known building without orders, for which
  // CanAttack is true.
  if (!stored) return {};
  const std::string streetId(stored->location.streetId.Text());
  // A look-up, and a log line for an unknown street: the records stay as they are.
  const int security = StreetSecurityController::GetStreetSecurity(streetId);
  if (security < 0 && !streetId.empty()) {
    // The fetch may answer, and raise building changes, before it returns: the record is judged as it was.
    const BuildsController::Build build = *stored;
    StreetSecurityController::FetchMissing(streetId, [streetId] {
      // The ids are collected before anything is raised, since a handler that changes AllBuilds
      // during the loop could invalidate its iterators.
      std::vector<std::string> onStreet;
      for (const auto& [id, build] : BuildsController::AllBuilds)
        if (build.location.streetId.Text() == streetId) onStreet.push_back(id);
      for (const std::string& id : onStreet) BuildsController::OnBuildChanged.Raise(id);
    });
    // security still holds the negative value read before the fetch, so CanRaid is false here even
    // if the answer has already arrived; the raised building changes are the cue to ask again.
    return GetRaidInfo(build, LoginController::GetUserId(), LoginController::GetServerEstimatedTime(), security);
  }
  // Nothing runs between the look-up and the judgement, which only reads: the stored record itself.
  return GetRaidInfo(*stored, LoginController::LoginResponse.data._id, LoginController::GetServerEstimatedTime(),
                     security);
}

// Works from its arguments alone. With now = 100, security 2 and two orders of the player
// activated at 40 and 90, CanAttack stays true and 2 >= 2 makes CanRaid true. If the second order
// activates at 150, TimeToCanAttack becomes 150, and both flags are false.
RaidOrderController::RaidInfo RaidOrderController::GetRaidInfo(const BuildsController::Build& build,
                                                                const std::string& playerId, int64_t now,
                                                                int streetSecurity) {
  RaidInfo info;
  info.CanAttack = true;
  for (const BuildsController::RaidOrder& order : build.raids.list) {
    const std::string raider = order.raiderId.Text();
    // Counts orders per raider, including those not active yet; operator[] starts a new raider at
    // 0.
    ++info.Attackers[raider];
    if (raider != playerId) continue;
    // An order whose activation equals now still counts as waiting. A later match overwrites an
    // earlier one, so list order decides, not the greatest time.
    if (order.activation >= now) {
      info.TimeToCanAttack = order.activation;
      info.CanAttack = false;
    }
  }
  info.StreetSecurity = streetSecurity;
  // A player without orders has no entry, so he cannot raid even where the security is 0.
  auto mine = info.Attackers.find(playerId);
  // An unknown security never unlocks a raid.
  info.CanRaid = info.CanAttack && streetSecurity >= 0 && mine != info.Attackers.end() && mine->second >= streetSecurity;
  info.CanCancel = build.raids.canCancel;
  info.CanCancelTimestamp = build.raids.canCancelTimestamp;
  info.HaveAttackers = !build.raids.list.empty();
  return info;
}

void RaidOrderController::RaidOrderListInfo(const std::string& buildId, std::function<void(const RaidInfo&)> onSuccess,
                                            Callback) {
  CoroutineHolder::Holder()->StartCoroutine(ListInfoProcess(buildId, std::move(onSuccess)));
}

eng::Task RaidOrderController::ListInfoProcess(std::string buildId, std::function<void(const RaidInfo&)> onSuccess) {
  if (onSuccess) onSuccess(GetRaidInfo(buildId));
  // Nothing is awaited here; this statement is what makes the function a coroutine.
  co_return;
}

void RaidOrderController::IsPlayerRaidable(const std::string& playerId, std::function<void(bool)> result) {
  UserInfoController::GetUserInfo(
      playerId,
      [result = std::move(result)](const UserInfoController::Response& info) {
        if (result) result(info.data.level >= Permissions::RaidsLevel);
      },
      {});
}
